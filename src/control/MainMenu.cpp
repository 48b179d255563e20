/*
 * Drives the menu scene, showing one window at a time and writing the player's choices into Info
 * and the stored settings. Start fills the labels from those values before it shows a window.
 * WindowShow pushes the window it replaces onto a stack, and Return steps back through it;
 * choosing a difficulty or a map ends with such a step. A rewarded video blocks the back key until
 * a Return lifts the block, at the latest the one RewardWait makes when its time is up.
 */
#include "control/MainMenu.h"

#include "control/Interface.h"
#include "control/Plug.h"
#include "core/Engine.h"
#include "core/GameConfig.h"
#include "core/Info.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/UIText.h"

#include <algorithm>

namespace
{
const char* const raceName[] = {"Humans", "Undead"};

engine::UIText* TextUnder(engine::GameObject& object) { return object.GetComponentInChildren<engine::UIText>(); }

void SetText(const engine::Ref<engine::UIText>& text, const std::string& value)
{
    if (text)
        text->SetText(value);
}

std::string OptionKey(int id) { return "option" + std::to_string(id); }
}

void MainMenu::Describe(engine::ClassBuilder<MainMenu>& c)
{
    // The cast at WindowShow picks the overload that takes an index, as the name alone would be
    // ambiguous.
    c.Name("MainMenu")
        .Field("aiTypeText", &MainMenu::aiTypeText)
        .Field("contenderWindow", &MainMenu::contenderWindow)
        .Field("canvas", &MainMenu::canvas)
        .Field("mapText", &MainMenu::mapText)
        .Field("mapNameText", &MainMenu::mapNameText)
        .Field("optionWindow", &MainMenu::optionWindow)
        .Operation("GameStart", &MainMenu::GameStart)
        .Operation("Quit", &MainMenu::Quit)
        .Operation("AIType", &MainMenu::AIType)
        .Operation("MapaName", &MainMenu::MapaName)
        .Operation("RaceChange", &MainMenu::RaceChange)
        .Operation("OptionSet", &MainMenu::OptionSet)
        .Operation("RewardVideo", &MainMenu::RewardVideo)
        .Operation("Patreon", &MainMenu::Patreon)
        .Operation("Help", &MainMenu::Help)
        .Operation("PointerEnter", &MainMenu::PointerEnter)
        .Operation("PointerExit", &MainMenu::PointerExit)
        .Operation("WindowShow", static_cast<void (MainMenu::*)(int)>(&MainMenu::WindowShow))
        .Operation("Return", &MainMenu::Return);
}

void MainMenu::Start()
{
    if (Engine::firstRun) {
        Interface::colorEnter = engine::Colour(0.8f, 0.8f, 0.8f, 1.0f);
        Interface::colorEnterText = engine::Colour(1.0f, 1.0f, 1.0f, 1.0f);
    }
    SkirmishUpdate();
    OptionUpdateAll();
    Sounds::MenuMusic();
    // No window is current yet, so this one is shown without pushing anything. It then becomes the
    // entry that "Gra" pushes, which is where the back key leads from there.
    WindowShow(0);
    // Back from a battle: the game setup, with the main window behind it.
    if (!Engine::firstRun)
        WindowShow("Gra");
    Info::menu = this;
    // Cleared last, because the colours and the choice of window above depend on it.
    Engine::firstRun = false;
}

void MainMenu::Update()
{
    if (!block && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Return();
}

void MainMenu::GameStart()
{
    WindowLoading();
    Engine::SceneLoad(1);
}

void MainMenu::Quit() { Engine::Quit(); }

void MainMenu::SkirmishUpdate()
{
    // The labels are filled in from outside and the names are fixed here, so the loop stops at the
    // shorter of the two lists.
    for (std::size_t i = 0; i < aiTypeText.size() && i < aiTypeString.size(); ++i)
        SetText(aiTypeText[i], aiTypeString[i]);
    for (std::size_t i = 0; i < mapText.size() && i < mapString.size(); ++i)
        SetText(mapText[i], mapString[i]);
    AIType(Info::aiType); // its back step finds an empty stack at start-up
    if (contenderWindow)
        for (int side = 0; side < contenderWindow->childCount() && side < 2; ++side)
            if (engine::GameObject* race = contenderWindow->GetChild(side).Find("Rasa"))
                RaceUpdate(*race, Info::contenderRace[static_cast<std::size_t>(side)]);
    MapNameUpdate(Info::mapId);
}

void MainMenu::AIType(int type)
{
    // A type outside the list is clamped to its ends: 7 becomes 3, "Random".
    type = std::clamp(type, 0, static_cast<int>(aiTypeString.size()) - 1);
    if (contenderWindow && contenderWindow->childCount() > 1)
        if (engine::GameObject* label = contenderWindow->GetChild(1).Find("Typ"))
            if (engine::UIText* text = TextUnder(*label))
                text->SetText(aiTypeString[static_cast<std::size_t>(type)] + " AI");
    // The label is already written, so choosing Random shows "Random AI" while Info receives the
    // number drawn here.
    if (type > 2)
        type = engine::Random::Range(0, 3);
    Info::aiType = type;
    Return();
}

void MainMenu::MapaName(int id)
{
    MapNameUpdate(id);
    Return();
}

void MainMenu::MapNameUpdate(int id)
{
    // The clamped id is both stored and shown, so the battle and the label agree: with two maps an
    // id of 5 becomes 1, "Forest".
    id = std::clamp(id, 0, static_cast<int>(mapString.size()) - 1);
    Info::mapId = id;
    SetText(mapNameText, mapString[static_cast<std::size_t>(id)]);
}

void MainMenu::RaceChange(engine::GameObject* button)
{
    // The button's row must sit directly in contenderWindow, because the row's place among its
    // siblings is taken as the side.
    if (!button || !button->parent() || button->parent()->parent() != contenderWindow.Get())
        return;
    const auto side = static_cast<std::size_t>(button->parent()->GetSiblingIndex());
    if (side >= Info::contenderRace.size())
        return;
    // With two races each click toggles: 0 becomes 1, and 1 becomes 0.
    Info::contenderRace[side] = (Info::contenderRace[side] + 1) % 2;
    RaceUpdate(*button, Info::contenderRace[side]);
}

void MainMenu::RaceUpdate(engine::GameObject& button, int id)
{
    if (engine::UIText* text = TextUnder(button))
        text->SetText(raceName[std::clamp(id, 0, 1)]);
}

int MainMenu::OptionValue(int id) { return engine::Settings::Shared().GetInt(OptionKey(id), 0); }

// The option rows' value buttons are named "Value"; the row may also hold a label.
void MainMenu::OptionSet(engine::GameObject* button)
{
    engine::GameObject* row = button ? button->parent() : nullptr;
    // As with the races, the row's place in its window is the option's id. It selects both the
    // list of texts and the settings key, so reordering the rows would change what each one sets.
    if (!row || !optionWindow || row->parent() != optionWindow.Get())
        return;
    const int id = row->GetSiblingIndex();
    engine::UIText* text = TextUnder(*button);
    if (!text || id >= static_cast<int>(optionText.size()))
        return;
    const int count = static_cast<int>(optionText[static_cast<std::size_t>(id)].size());
    // Steps to the next text and wraps at the end. The shadows option starts at 0, "On", when
    // nothing is stored; one click stores 1, "Off", and the next stores 0 again.
    const int value = (OptionValue(id) + 1) % count;
    engine::Settings::Shared().SetInt(OptionKey(id), value);
    Sounds::VolumesApply();
    OptionUpdate(*text, id, value);
}

void MainMenu::OptionUpdateAll()
{
    if (!optionWindow)
        return;
    for (int i = 0; i < optionWindow->childCount() && i < static_cast<int>(optionText.size()); ++i)
        if (engine::GameObject* value = optionWindow->GetChild(i).Find("Value"))
            if (engine::UIText* text = TextUnder(*value))
                OptionUpdate(*text, i, OptionValue(i));
}

void MainMenu::OptionUpdate(engine::UIText& text, int id, int value)
{
    const std::vector<std::string>& names = optionText[static_cast<std::size_t>(id)];
    // A stored value past the end of the list shows the last text, so 5 for the shadows reads
    // "Off" instead of indexing outside the list.
    text.SetText(names[static_cast<std::size_t>(std::clamp(value, 0, static_cast<int>(names.size()) - 1))]);
}

void MainMenu::RewardVideo()
{
    // Without a network or an advertising component no video can start: stay where we are.
    if (!Engine::RewardVideShow())
        return;
    // Stepping back first closes the current window, so the loading window is stacked over the one
    // before it. The Return in RewardWait then leads there and not to the window with the video
    // button.
    Return();
    WindowLoading();
    // Set after the Return above, which would clear it again.
    block = true;
    StartRoutine("RewardWait", RewardWait(this));
}

// A video that never loads would leave the loading window up with the back key blocked. The
// request is dropped too, so a video loading late cannot pop a window the user has moved on to.
engine::Routine MainMenu::RewardWait(MainMenu* menu)
{
    co_await engine::WaitRealSeconds{rewardWaitLimit};
    // A cleared block means that a Return has already happened during the wait, and another one
    // would step back a window too far.
    if (!menu->block)
        co_return;
    if (Engine::plug)
        Engine::plug->StopRoutine("CheckingReward");
    menu->Return();
}

void MainMenu::Patreon() { engine::AppServices::OpenURL(GameConfig::Shared().supporterPageAddress); }

void MainMenu::Help() { engine::AppServices::OpenURL(GameConfig::Shared().helpVideoAddress); }

void MainMenu::PointerEnter(engine::GameObject* image)
{
    Interface::PointerEnter(image);
}

void MainMenu::PointerExit() { Interface::PointerExit(); }

void MainMenu::WindowShow(engine::GameObject& window)
{
    window.SetActive(true);
    // Showing the current window again neither hides it nor touches the stack.
    if (windowOld && windowOld.Get() != &window) {
        windowOld->SetActive(false);
        // A window already on the stack is being returned to, so the one it replaces is not
        // remembered. Going from window 0 to "Gra" pushes window 0; showing window 0 again pushes
        // nothing and leaves the entry for Return to pop.
        const bool stacked = std::any_of(activity.begin(), activity.end(), [&](const auto& entry) { return entry.Get() == &window; });
        if (!stacked)
            activity.push_back(windowOld);
    }
    windowOld = &window;
    // The pointer may still rest on a button of the window just hidden, so its highlight is undone
    // here without waiting for the pointer to leave.
    Interface::PointerExit();
}

void MainMenu::WindowShow(int id)
{
    // An index without a window is ignored, and the current window stays.
    if (canvas && id >= 0 && id < canvas->childCount())
        WindowShow(canvas->GetChild(id));
}

void MainMenu::WindowShow(const std::string& name)
{
    if (canvas)
        if (engine::GameObject* window = canvas->Find(name))
            WindowShow(*window);
}

void MainMenu::Return()
{
    // The first window has nothing behind it, so a back step there does nothing.
    if (activity.empty())
        return;
    // Shown while still on the stack, so the window it replaces is not pushed.
    if (engine::GameObject* previous = activity.back().Get())
        WindowShow(*previous);
    // The entry goes even when its reference is empty and no window was shown for it, so a dead
    // entry cannot hold up the next back step.
    activity.pop_back();
    block = false;
}
