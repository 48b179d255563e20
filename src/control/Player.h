#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Contender;
class UI;

// Selection, targeting and the HUD refreshes come with the player commands.
class Player : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Player>& c);

    engine::Ref<Contender> contender; // the side commanded
    engine::Ref<UI> ui;               // the HUD of this side
    engine::Ref<engine::GameObject> waypointTransform; // the rally marker

    void ResourcesUpdate();   // the resource display
    void GroupUpdateTry();    // a group of the selection became empty
    void TrainingTryUpdate(); // the training panel of the active group
};
