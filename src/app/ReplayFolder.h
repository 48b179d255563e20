#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>

class ReplayFile;

// Where the matches played in the window are kept: $XDG_DATA_HOME/rotsoil/replays, else
// ~/.local/share/rotsoil/replays; a file per match named by the local date and time it began
// ("2025-03-14_18-05-09.replay"), the newest `kept` of them.
class ReplayFolder
{
public:
    ReplayFolder() = delete;

    static constexpr std::size_t kept = 50;
    static constexpr const char* extension = ".replay";

    // Empty when neither variable names a home for it.
    static std::filesystem::path Path();
    // Writes the replay into `folder` (made when missing) and removes the oldest replays beyond
    // `kept`; false with `error` when it could not be written.
    static bool Keep(const std::filesystem::path& folder, const ReplayFile& replay, std::time_t began, std::string& error);

private:
    static std::filesystem::path FreeName(const std::filesystem::path& folder, std::time_t began);
    static void RemoveOldest(const std::filesystem::path& folder);
};
