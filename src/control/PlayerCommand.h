#pragma once

#include "engine/Vectors.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine
{
class GameObject;
struct RaycastHit;
}
class Steerage;

// The user's commands as the input component interprets them, as short text records such as
// "march 12.5 0 30 1": what Steerage hands to Player, to its side or to the HUD. A recorded
// match keeps them with their frame numbers; played on the same battle in the same frames
// they give the same match. Entities are named by their number in the battle (`Data.entityId`,
// 0 for a hit on the ground), points by the shortest decimals that read back to the same float.
class PlayerCommand
{
public:
    PlayerCommand() = delete;

    // Where the commands go while the match is recorded; empty otherwise.
    inline static std::function<void(std::string)> recorder;
    static void Record(std::string text);

    // The records, one per kind of command.
    static std::string Area(Vector3 point1, Vector3 point2, std::uint32_t layer); // area selection
    static std::string March(Vector3 point, bool attack);
    static std::string Tap(const engine::GameObject& object); // an entity tapped
    static std::string Aim(const engine::RaycastHit& hit);    // a capability's target tap
    static std::string Rally(const engine::RaycastHit& hit);  // the rally point's tap
    static std::string Entry(int entry);                      // an entry of the capability panel
    static std::string Group(int id);
    static std::string Dequeue(int id); // a queue entry cancelled
    // The commands without arguments: "end" (aiming given up), "units", "buildings", "apply",
    // "cancel" and "construction" (the HUD's buttons).
    static std::string Plain(std::string_view verb);

    // Whether the text is a command this program knows, with well-formed arguments.
    static bool IsKnown(std::string_view text);
    // Gives the command to the input component's player as the user once did; false when the
    // text is no known command. An entity no longer there leaves a tap without its target.
    static bool Apply(std::string_view text, Steerage& steerage);
};
