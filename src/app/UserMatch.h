#pragma once

#include <cstdint>
#include <string_view>

class Initializer;
class MatchLog;

// A battle of the user against the computer as its replay knows it: the random numbers are
// seeded as the bootstrap begins, with the seed the replay keeps, and a recording played back
// takes the place of the user's input.
class UserMatch
{
public:
    UserMatch() = delete;

    // The replay's profile of side 0 when the user played it.
    static constexpr std::string_view side = "user";

    // A seed for a new battle, drawn from the numbers so far: each battle of a session differs,
    // and `rotsoil battle --seed N` begins with the same one each time.
    static std::uint32_t NewSeed();
    // Runs as the bootstrap's setup of a replayed battle: the numbers seeded as they were and
    // the recorded commands given to the input component in their frames (with `InputOff`).
    static void PlayBack(Initializer& initializer, MatchLog& log, std::uint32_t seed);
    // Any replayed battle takes no input but its recording's: the HUD's buttons take no clicks,
    // and no other scene loads (a restart, the menu after the end), so a replay ends where its
    // recording ends.
    static void InputOff(Initializer& initializer);
};
