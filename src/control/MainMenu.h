#pragma once

#include "core/Sounds.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace engine { class UIText; }

// The menu scene's driver: a stack of windows with a back action, the skirmish setup (race of
// each side, the computer's difficulty, the map) written into Info for the battle, the options
// kept in the stored settings, the rewarded video and the supporter page.
class MainMenu : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<MainMenu>& c);

    void Start() override;
    void Update() override;

    // Bound to the menu's buttons.
    void GameStart();
    void Quit();
    void AIType(int type);
    void MapaName(int id);
    void RaceChange(engine::GameObject* button);
    void OptionSet(engine::GameObject* button);
    void RewardVideo();
    void Patreon();
    void Help();
    void PointerEnter(engine::GameObject* image);
    void PointerExit();
    void WindowShow(engine::GameObject& window);
    void WindowShow(int id);
    void WindowShow(const std::string& name);
    void Return();

    static constexpr float rewardWaitLimit = 10.0f; // real seconds before giving up on a video

    std::vector<engine::Ref<engine::GameObject>> activity; // back stack of windows
    std::vector<engine::Ref<engine::UIText>> aiTypeText;    // labels of the difficulty buttons
    engine::Ref<engine::GameObject> contenderWindow;        // a row per side: "Rasa", and "Typ" on row 1
    engine::Ref<engine::GameObject> canvas;                 // its children are the windows
    std::vector<engine::Ref<engine::UIText>> mapText;       // labels of the map buttons
    engine::Ref<engine::UIText> mapNameText;
    engine::Ref<engine::GameObject> optionWindow; // a row per option, its value text under it
    std::vector<std::string> aiTypeString{"Passive", "Normal", "Aggressive", "Random"};
    std::vector<std::string> mapString{"Wasteland", "Forest"};
    // Shadows, then the master, effects and music volumes (Sounds).
    std::vector<std::vector<std::string>> optionText{{"On", "Off"}, Sounds::VolumeNames(), Sounds::VolumeNames(), Sounds::VolumeNames()};
    bool block = false; // while true the back key is ignored
    engine::Ref<engine::GameObject> windowOld; // the window shown now

private:
    void WindowLoading() { WindowShow(1); }
    void SkirmishUpdate();
    void RaceUpdate(engine::GameObject& button, int id);
    void MapNameUpdate(int id);
    void OptionUpdateAll();
    void OptionUpdate(engine::UIText& text, int id, int value);
    static int OptionValue(int id);
    static engine::Routine RewardWait(MainMenu* menu);
};
