#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>

class Contender;
class UI;

// The user's commands. So far it holds the targeting state that a chosen ability or a
// building placement opens; selection, the HUD refreshes and the placement ghost come with
// the player commands.
class Player : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Player>& c);

    engine::Ref<Contender> contender; // the side commanded
    engine::Ref<UI> ui;               // the HUD of this side
    engine::Ref<engine::GameObject> waypointTransform; // the rally marker

    std::uint32_t layerCapability = 0; // what the next targeting tap is cast against
    bool capabilityUse = false;        // the next tap aims the chosen command
    bool build = false;                // that command is a building placement
    bool waypointSet = false;          // the next tap sets the rally point

    // Enters targeting mode with the target masks of entry `id` of General.layer.
    void CapabilityStart(int id, bool build);
    void ResourcesUpdate();   // the resource display
    void GroupUpdateTry();    // a group of the selection became empty
    void TrainingTryUpdate(); // the training panel of the active group
};
