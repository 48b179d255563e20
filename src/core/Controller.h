#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

class Contender;
class Corpse;

// Match flow: holds the sides and the corpses lying on the map, pauses on the Escape key,
// decides victory or defeat at the first elimination, shows the result, freezes the game
// and returns to the main menu 3 seconds of real time later.
class Controller : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Controller>& c);

    void Update() override;

    void Pause();
    void SpeedToggle(); // 1x <-> 2x, taking effect on resume
    // A side lost its last building.
    void ContenderDefeat(Contender& eliminated);
    // After `delay` seconds of real time, calls the operation named `message` on this controller.
    void DelayMessage(std::string message, float delay);
    void End();

    std::vector<engine::Ref<Contender>> contender; // the sides of the match
    std::vector<engine::Ref<Corpse>> corpse;       // in order of creation, so the oldest first
    std::uint8_t teamLeft = 1;                     // the match ends when an elimination takes it below 1
    engine::Ref<engine::GameObject> endText;       // template of the result text
    engine::Ref<engine::GameObject> gameUI;        // the battle HUD
    engine::Ref<engine::GameObject> popupMenu;     // the pause menu
    bool pause = false;
    float gameSpeed = 1.0f;    // the time scale resuming gives back: 1x or 2x, chosen in the pause menu
    bool playerDefeat = false; // the user's side has been eliminated

    // What the result text said, for headless matches and tests: "Victory", "Defeat" or empty.
    std::string result;

private:
    void ShowResult();
    static engine::Routine DelayMessageRoutine(Controller* controller, std::string message, float delay);
};
