/*
 * Drives the battle HUD and the menu buttons' hover highlight as the game would, then reads the
 * widgets back. Where a HUD is wanted, a battle is made first and the widgets are laid out on its
 * UI. Commands, resources and group slots are checked right after the call, while the message fade
 * and the training belt need the battle to run. Hover state, input and time scale are reached
 * through static calls, so a test has to put them back to rest for the next one.
 */
#include "control/Interface.h"
#include "control/PopupMenu.h"
#include "control/UI.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/ICapability.h"
#include "core/InformationCommon.h"
#include "core/Price.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "support/EconomyBattle.h"
#include "support/HudWidgets.h"
#include "support/SmallBattle.h"
#include "units/Fabrication.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using engine::GameObject;

namespace
{
// A command entry that the selected entity may use or not, as the test says.
class Command : public ICapability
{
public:
    Command(int index, bool allowed) : allowed(allowed)
    {
        information.Name = "Command " + std::to_string(index);
        information.iconName = "Icon" + std::to_string(index);
    }
    const InformationCommon& GetInformation() const override { return information; }
    void CapabilityStart(AbilitiesMethod&, Contender&) override {}
    // The flag is read at each call, so changing `allowed` in a test takes effect at the next
    // CapabilityUpdate.
    bool Check(Data&) const override { return allowed; }

    InformationCommon information;
    bool allowed;
};

// The user's side with the laid-out HUD and one selected footman whose type lists the commands.
struct CommandPanel
{
    explicit CommandPanel(const std::vector<bool>& allowed)
    {
        for (std::size_t i = 0; i < allowed.size(); ++i)
            commands.emplace_back(static_cast<int>(i), allowed[i]);
        for (Command& command : commands)
            battle.race.unit[SmallBattle::footman].capability.push_back(&command);
        Data& footman = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(5, 0, 5));
        battle.user.ArmySelection(SmallBattle::Pick({&footman}));
    }

    std::deque<Command> commands; // entries never move once the type lists them
    // Declared after `commands`, so it is destroyed first and the race's raw pointers never
    // outlive the entries they point to.
    SmallBattle battle;
    HudWidgets hud{battle.ui};
};

float Alpha(const HudWidgets& hud) { return hud.message.colour.w; }

// Steps the battle frame by frame, checking the message line's alpha after each one.
template <class Check>
void RunChecking(SmallBattle& battle, float seconds, Check check)
{
    // Adding 0.5 rounds to the nearest frame count, since a product such as 1.9f * 10.0f may fall
    // just below 19 and the cast would then drop a frame. So 1.9 s gives 19 checks and 0.7 s gives
    // 7.
    for (int frame = 0; frame < static_cast<int>(seconds * 10.0f + 0.5f); ++frame) {
        battle.Run(0.1f);
        check();
    }
}
}

TEST(UITest, ANineEntryPanelShowsTheFirstEightInTwoRowsOfFourGrowingLeftAndUp)
{
    CommandPanel panel(std::vector<bool>(9, true));
    panel.battle.ui.CapabilityUpdate(panel.battle.user, 0, false);

    GameObject& buttons = panel.hud.capabilityPanel;
    EXPECT_TRUE(buttons.activeSelf());
    // The cut to eight concerns the buttons alone: the user's list keeps the ninth entry.
    EXPECT_EQ(panel.battle.user.capability.size(), 9u);
    ASSERT_EQ(buttons.childCount(), 8);
    for (int k = 0; k < 8; ++k) {
        const GameObject& button = buttons.GetChild(k);
        SCOPED_TRACE(k);
        EXPECT_EQ(button.name, "Command " + std::to_string(k));
        EXPECT_EQ(button.GetComponent<engine::UIImage>()->sprite, "Icon" + std::to_string(k));
        EXPECT_EQ(button.GetComponentInChildren<engine::UIText>()->text, std::to_string(k + 1)); // its key
        EXPECT_TRUE(button.activeSelf());
        // Entry 5 has column 5 % 4 = 1 and row 5 / 4 = 1, so it sits at (-110, 110).
        EXPECT_EQ(button.localPosition, Vector3(-110.0f * static_cast<float>(k % 4), 110.0f * static_cast<float>(k / 4), 0.0f));
    }
    EXPECT_FALSE(panel.hud.capabilityButton.activeSelf()); // the template stays as it was
}

// A button's index among the panel's children is the index of its entry, also when the panel
// is rebuilt during the press of one of the old buttons (those are freed after the frame).
TEST(UITest, EntriesTheEntityMayNotUseAreLeftOutAndARebuildReplacesTheButtonsAtOnce)
{
    // Entries 0, 2 and 3 pass the check, so the child at index 2 must be "Command 3": child
    // indices count usable entries, not positions in the type's list.
    CommandPanel panel({true, false, true, true, false});
    Contender& user = panel.battle.user;
    panel.battle.ui.CapabilityUpdate(user, 0, false);
    // No frame runs between the two calls, so the first call's buttons must already have left the
    // panel, or the count below would be 6 instead of 3.
    panel.battle.ui.CapabilityUpdate(user, 0, false);

    GameObject& buttons = panel.hud.capabilityPanel;
    ASSERT_EQ(buttons.childCount(), 3);
    ASSERT_EQ(user.capability.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(buttons.GetChild(k).name, user.capability[static_cast<std::size_t>(k)]->GetInformation().Name);
    EXPECT_EQ(buttons.GetChild(2).name, "Command 3");

    for (Command& command : panel.commands)
        command.allowed = false;
    panel.battle.ui.CapabilityUpdate(user, 0, false);
    EXPECT_FALSE(buttons.activeSelf());
    EXPECT_EQ(buttons.childCount(), 0);

    // Nothing selected: a refresh of the active group hides the panel instead of reading past the groups.
    user.ArmySelection({});
    panel.battle.ui.CapabilityUpdate(user, 0, false);
    EXPECT_FALSE(buttons.activeSelf());
    EXPECT_TRUE(user.capability.empty());
}

TEST(UITest, TheApplyButtonShowsOnlyForAPlacement)
{
    SmallBattle battle;
    HudWidgets hud(battle.ui);
    // The third pass needs the button back after the second hid it, so the call has to set its
    // state both ways.
    for (const bool build : {true, false, true}) {
        battle.ui.CapabilityOptionsStart(build);
        EXPECT_TRUE(hud.options.activeSelf());
        EXPECT_EQ(hud.options.GetChild(0).activeSelf(), build);
        EXPECT_TRUE(hud.options.GetChild(1).activeSelf());
    }
    battle.ui.CapabilityOptionsEnd();
    EXPECT_FALSE(hud.options.activeSelf());
}

TEST(UITest, AMessageHoldsTwoSecondsThenFadesOverOneAndANewerOneIsNeverFadedByAnOlder)
{
    SmallBattle battle;
    HudWidgets hud(battle.ui);
    // Taking this as t = 0, the first message would hold until 2 and be gone by 3. The second
    // starts at 1, holds until 3 and is gone at 4. The checks up to t = 2.9 cover nearly the whole
    // fade the first would have had, and alpha must stay exactly 1.
    battle.ui.CommuniqueStart("Not enough gold");
    EXPECT_EQ(Alpha(hud), 1.0f);
    battle.Run(1.0f);
    battle.ui.CommuniqueStart("Queue is full");
    EXPECT_EQ(hud.message.text, "Queue is full");
    EXPECT_EQ(battle.ui.lastMessage, "Queue is full");

    RunChecking(battle, 1.9f, [&] { EXPECT_EQ(Alpha(hud), 1.0f); }); // the first's hold ended meanwhile
    battle.Run(0.6f);
    EXPECT_NEAR(Alpha(hud), 0.5f, 0.15f);
    // Carried from step to step, so alpha may stay or fall but not rise. Seven steps lead from t =
    // 3.5 to 4.2, past the end of the fade.
    float previous = Alpha(hud);
    RunChecking(battle, 0.7f, [&] {
        EXPECT_LE(Alpha(hud), previous);
        previous = Alpha(hud);
    });
    EXPECT_EQ(Alpha(hud), 0.0f); // gone, not left faint
    EXPECT_EQ(hud.message.text, "Queue is full");
}

TEST(UITest, PauseHoldsTheMessageBothBeforeAndDuringTheFade)
{
    SmallBattle battle;
    HudWidgets hud(battle.ui);
    battle.ui.CommuniqueStart("Can't build here");
    battle.Run(1.5f);
    // Half a second of the hold is left here. The 5 s pause is longer than hold and fade together,
    // so a countdown on unscaled time would show as a lower alpha.
    engine::Time::SetTimeScale(0.0f);
    battle.Run(5.0f);
    EXPECT_EQ(Alpha(hud), 1.0f);
    engine::Time::SetTimeScale(1.0f);
    battle.Run(1.0f); // half a second into the fade
    const float fading = Alpha(hud);
    EXPECT_NEAR(fading, 0.5f, 0.15f);
    engine::Time::SetTimeScale(0.0f);
    battle.Run(3.0f);
    EXPECT_EQ(Alpha(hud), fading);
    engine::Time::SetTimeScale(1.0f);
    battle.Run(0.8f);
    EXPECT_EQ(Alpha(hud), 0.0f);
}

TEST(UITest, TheResourceLineReadsGoldWoodAndFoodInUseOverTheLimit)
{
    struct Case
    {
        Price price;
        int limit;
        const char* food;
    };
    Price used(240, 50);
    // Food is set apart from the constructor's gold and wood; the other cases leave it out and
    // expect 0 in use.
    used.food = 12;
    const Case cases[] = {{used, 20, "12/20"}, {Price(0, 0), 0, "0/0"}, {Price(1234, 5), 80, "0/80"}};
    SmallBattle battle;
    HudWidgets hud(battle.ui);
    for (const Case& test : cases) {
        battle.ui.ResourcesUpdate(test.price, test.limit);
        EXPECT_EQ(battle.ui.resources[0]->text, std::to_string(test.price.gold));
        EXPECT_EQ(battle.ui.resources[1]->text, std::to_string(test.price.wood));
        EXPECT_EQ(battle.ui.resources[2]->text, test.food);
    }
}

TEST(UITest, AHudWithoutWidgetsTakesEveryCallQuietly)
{
    SmallBattle battle;
    Data& hall = battle.MakeBuilding(battle.user, SmallBattle::hall, Vector3(10, 0, 10));
    battle.user.ArmySelection(SmallBattle::Pick({&hall}));
    UI& ui = battle.ui;
    ui.ResourcesUpdate(Price(1, 2), 3);
    ui.CapabilityUpdate(battle.user, 0, true);
    ui.CapabilityOptionsStart(true);
    ui.GroupStart(battle.user);
    ui.TrainingStart(&hall, battle.user);
    ui.CommuniqueStart("Queue is full");
    // Four seconds outlast the message's two of hold and one of fade, so its whole course is run
    // with no HudWidgets laid out.
    battle.Run(4.0f);
    ui.TrainingEnd();
    EXPECT_EQ(ui.lastMessage, "Queue is full");
    EXPECT_FALSE(ui.IsGroupActive());
}

TEST(UITest, GroupSlotsShowTheGroupsIconsAndHideTheRest)
{
    SmallBattle battle;
    HudWidgets hud(battle.ui);
    battle.race.unit[SmallBattle::footman].iconName = "Footman";
    battle.race.unit[SmallBattle::archer].iconName = "Archer";
    Data& footman = battle.MakeUnit(battle.user, SmallBattle::footman, Vector3(5, 0, 5));
    Data& archer = battle.MakeUnit(battle.user, SmallBattle::archer, Vector3(6, 0, 5));
    battle.user.ArmySelection(SmallBattle::Pick({&footman, &archer}));
    battle.ui.GroupStart(battle.user);
    EXPECT_TRUE(battle.ui.IsGroupActive());
    const std::vector<engine::Ref<engine::UIImage>>& slots = battle.ui.groupImage;
    EXPECT_EQ(slots[0]->sprite, "Footman");
    EXPECT_EQ(slots[1]->sprite, "Archer");
    // Slots follow the selection order, footman then archer, and from index 2 on each must be
    // hidden.
    for (int i = 0; i < HudWidgets::groupSlots; ++i)
        EXPECT_EQ(slots[static_cast<std::size_t>(i)]->gameObject().activeSelf(), i < 2) << i;
    battle.ui.GroupEnd();
    EXPECT_FALSE(battle.ui.IsGroupActive());
}

namespace
{
// Two finished halls of the user, rich enough to train; the HUD laid out.
struct TrainingYard
{
    TrainingYard()
    {
        user.resources = Price(5000, 1000);
        user.FoodLimit(50);
        footman.iconName = "Footman";
    }
    void Choose(std::initializer_list<Data*> buildings)
    {
        // The selection comes first because TrainingStart goes by it as well as by the building
        // passed in: with two halls selected the panel stays closed. The list must not be empty,
        // as its first element is dereferenced.
        EconomyBattle::Select(user, buildings);
        economy.battle.ui.TrainingStart(*buildings.begin(), user);
    }
    bool BeltShown() const { return hud.belt.gameObject().activeSelf(); }

    // Must stay first: members are initialised in declaration order, `user`, `ui` and `footman`
    // are references into this object, and the HUD and both halls are built from them.
    EconomyBattle economy;
    Contender& user = economy.battle.user;
    UI& ui = economy.battle.ui;
    HudWidgets hud{ui};
    Unit& footman = economy.battle.race.unit[SmallBattle::footman]; // 15 s to train
    Data& first = economy.MakeBuilding(user, SmallBattle::hall, Vector3(10, 0, 10));
    Data& second = economy.MakeBuilding(user, SmallBattle::hall, Vector3(20, 0, 10));
};
}

TEST(UITest, OneSelectedBuildingShowsItsQueueWithAGrowingBeltAndTwoOfAKindShowNone)
{
    TrainingYard yard;
    yard.Choose({&yard.first});
    EXPECT_TRUE(yard.hud.trainingPanel.activeSelf());
    EXPECT_FALSE(yard.BeltShown()); // nothing queued yet

    yard.economy.Order(yard.user, yard.footman);
    yard.economy.Order(yard.user, yard.footman);
    yard.economy.battle.Run(7.5f);
    const std::vector<engine::Ref<engine::UIImage>>& slots = yard.ui.trainingImage;
    EXPECT_TRUE(slots[0]->gameObject().activeSelf());
    EXPECT_TRUE(slots[1]->gameObject().activeSelf());
    EXPECT_FALSE(slots[2]->gameObject().activeSelf());
    EXPECT_EQ(slots[0]->sprite, "Footman");
    EXPECT_TRUE(yard.BeltShown());
    // 7.5 s is half of the 15 s training, so a width near 370 means a full belt of about 740. The
    // margin of 10 is worth about 0.2 s. Only the width grows; the height stays at 80.
    EXPECT_NEAR(yard.hud.belt.sizeDelta.x, 370.0f, 10.0f);
    EXPECT_EQ(yard.hud.belt.sizeDelta.y, 80.0f);
    EXPECT_EQ(yard.ui.fabricationQueueAmount, 2);

    // With two halls chosen the panel closes and the UI drops its reference to the queue, although
    // the first hall still has entries in it.
    yard.Choose({&yard.first, &yard.second});
    EXPECT_FALSE(yard.hud.trainingPanel.activeSelf());
    EXPECT_FALSE(yard.ui.fabrication);
    yard.Choose({&yard.second});
    EXPECT_TRUE(yard.hud.trainingPanel.activeSelf());
    EXPECT_FALSE(yard.BeltShown()); // the second hall's own, empty queue
    EXPECT_EQ(yard.ui.fabrication.Get(), yard.second.fabrication.Get());
}

TEST(UITest, TheBeltLeavesWithTheLastEntryWhileThePanelStays)
{
    TrainingYard yard;
    yard.Choose({&yard.first});
    yard.economy.Order(yard.user, yard.footman);
    // 14 s of 15 put the belt near 690 of 740, and 1.5 s more carry the lone entry past its end.
    // The hall is still selected, so the panel stays open on an empty queue.
    yard.economy.battle.Run(14.0f);
    EXPECT_GT(yard.hud.belt.sizeDelta.x, 600.0f);
    yard.economy.battle.Run(1.5f);
    EXPECT_TRUE(yard.hud.trainingPanel.activeSelf());
    EXPECT_FALSE(yard.BeltShown());
    EXPECT_FALSE(yard.ui.trainingImage[0]->gameObject().activeSelf());
    EXPECT_EQ(yard.ui.fabricationQueueAmount, 0);
}

TEST(UITest, TheTrainingPanelClosesWhenItsBuildingIsRemoved)
{
    TrainingYard yard;
    yard.Choose({&yard.first});
    yard.economy.Order(yard.user, yard.footman);
    yard.economy.battle.Run(1.0f);
    // No TrainingEnd call follows, just 0.2 s of frames: the panel has to notice the loss by
    // itself, drop its reference and let its routine end.
    GameObject::Destroy(yard.first.gameObject());
    yard.economy.battle.Run(0.2f);
    EXPECT_FALSE(yard.hud.trainingPanel.activeSelf());
    EXPECT_FALSE(yard.ui.fabrication);
    EXPECT_FALSE(yard.ui.IsRoutineRunning("TrainingControlState"));
}

namespace
{
// Two menu buttons with a label each and, on the first, a control of its own (a text that takes
// pointer events), hovered with the mouse through the event system and the pause menu.
struct HoverMenu
{
    HoverMenu()
    {
        // Input state is static, so it is cleared here and again in the destructor; otherwise one
        // test's mouse position would carry into the next.
        engine::Input::Reset();
        canvas.AddComponent<engine::Canvas>();
        scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        menu.AddComponent<PopupMenu>();
        Interface::colorEnter = engine::Colour(0.8f, 0.8f, 0.8f, 1.0f);
        Interface::colorEnterText = engine::Colour(1.0f);
    }
    ~HoverMenu() { engine::Input::Reset(); }

    GameObject& Button(const char* name, Vector2 position, engine::Colour colour)
    {
        GameObject& object = scene.CreateObject(name, &menu);
        object.AddComponent<engine::RectTransform>().sizeDelta = Vector2(300.0f, 100.0f);
        object.localPosition = Vector3(position, 0.0f);
        object.AddComponent<engine::UIImage>().colour = colour;
        engine::UIButton& button = object.AddComponent<engine::UIButton>();
        // The enter and exit events go to the menu object by method name, so the two strings must
        // match what its PopupMenu answers to.
        button.target = menu;
        button.onPointerEnter = "PointerEnter";
        button.onPointerExit = "PointerExit";
        engine::UIText& label = scene.CreateObject("Label", &object).AddComponent<engine::UIText>();
        // A text that takes no pointer events counts as the button's label and is highlighted with
        // it. The "Toggle" text of the hover test is left at the default and must keep its colour.
        label.raycastTarget = false;
        label.colour = labelColour;
        return object;
    }
    void HoverAt(Vector2 point)
    {
        // The position is set between BeginFrame and the scene's frame, so that this same frame
        // already handles the new hover.
        engine::Input::BeginFrame();
        engine::Input::SetMousePosition(point);
        scene.Frame(0.016f);
    }
    static engine::Colour Of(const GameObject& object) { return object.GetComponent<engine::UIImage>()->colour; }
    static engine::Colour LabelOf(const GameObject& object) { return object.Find("Label")->GetComponent<engine::UIText>()->colour; }

    engine::Scene scene;
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& menu = scene.CreateObject("PauseMenu", &canvas);
    // The colours and `menu` must stay above the buttons, because Button reads them while `resume`
    // and `quit` are being initialised.
    const engine::Colour labelColour{0.6f, 0.7f, 0.8f, 1.0f};
    const engine::Colour resumeColour{0.2f, 0.3f, 0.4f, 1.0f};
    const engine::Colour quitColour{0.5f, 0.1f, 0.1f, 0.9f};
    GameObject& resume = Button("Resume", Vector2(0.0f, 100.0f), resumeColour);
    GameObject& quit = Button("Quit", Vector2(0.0f, -100.0f), quitColour);
    // The buttons' local y of 100 and -100 puts their centres at 540 + 100 = 640 and 540 - 100 =
    // 440. Being 100 high, they leave a gap from 490 to 590.
    const Vector2 overResume{960.0f, 640.0f}; // screen points run upward from the bottom
    const Vector2 overQuit{960.0f, 440.0f};
    const Vector2 outside{100.0f, 100.0f};
};
}

TEST(UITest, HoverHighlightsAMenuButtonAndItsLabelsAndGivesTheirColoursBack)
{
    HoverMenu hover;
    engine::UIText& control = hover.scene.CreateObject("Toggle", &hover.resume).AddComponent<engine::UIText>();
    const engine::Colour controlColour(0.1f, 0.9f, 0.1f, 1.0f);
    control.colour = controlColour;

    hover.HoverAt(hover.overResume);
    EXPECT_EQ(HoverMenu::Of(hover.resume), Interface::colorEnter);
    EXPECT_EQ(HoverMenu::LabelOf(hover.resume), Interface::colorEnterText);
    EXPECT_EQ(control.colour, controlColour);

    // The pointer goes straight from one button to the other, so a single frame has to give the
    // first its colours back and highlight the second.
    hover.HoverAt(hover.overQuit);
    EXPECT_EQ(HoverMenu::Of(hover.resume), hover.resumeColour);
    EXPECT_EQ(HoverMenu::LabelOf(hover.resume), hover.labelColour);
    EXPECT_EQ(HoverMenu::Of(hover.quit), Interface::colorEnter);

    hover.HoverAt(hover.outside);
    EXPECT_EQ(HoverMenu::Of(hover.quit), hover.quitColour);
    EXPECT_EQ(HoverMenu::LabelOf(hover.quit), hover.labelColour);
    EXPECT_FALSE(Interface::imageOld);
    EXPECT_TRUE(Interface::textOld.empty());

    // Leaving again with nothing highlighted touches nothing.
    Interface::PointerExit();
    EXPECT_EQ(HoverMenu::Of(hover.quit), hover.quitColour);
}

TEST(UITest, AHoveredButtonThatIsRemovedLeavesNoHighlightBehind)
{
    HoverMenu hover;
    hover.HoverAt(hover.overQuit);
    // The button goes while highlighted and without an exit event, so the PointerExit below has to
    // forget an image that no longer exists. The next enter must then store the resume button's
    // own colour, or the last check would fail.
    GameObject::DestroyImmediate(hover.quit);
    Interface::PointerExit();
    EXPECT_FALSE(Interface::imageOld);
    Interface::PointerEnter(&hover.resume);
    EXPECT_EQ(HoverMenu::Of(hover.resume), Interface::colorEnter);
    Interface::PointerExit();
    EXPECT_EQ(HoverMenu::Of(hover.resume), hover.resumeColour);
}
