/*
 * Drives the UI event system through whole frames: simulated mouse and touch input goes in, and
 * the operations called on a Receiver come out as lines in its log. The buttons hold a reference
 * to the receiver's object and the names of operations registered in Describe, so the tests can
 * compare the log with the exact order of enter, click and exit. Input is static state, so the
 * fixture resets it before and after each test.
 */
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::Input;
using engine::UIButton;

namespace
{
// Receives button events by operation name, as the HUD's components do.
class Receiver : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Receiver>& c)
    {
        c.Name("TestReceiver")
            .Operation("Choose", &Receiver::Choose)
            .Operation("Pressed", &Receiver::Pressed)
            .Operation("Enter", &Receiver::Enter)
            .Operation("Exit", &Receiver::Exit);
    }
    void Choose(int id) { log.push_back("Choose " + std::to_string(id)); }
    void Pressed(GameObject* button) { log.push_back("Pressed " + button->name); }
    void Enter(GameObject* button) { log.push_back("Enter " + button->name); }
    void Exit() { log.push_back("Exit"); }
    std::vector<std::string> log;
};

class EventSystemTest : public ::testing::Test
{
protected:
    EventSystemTest()
    {
        Input::Reset();
        canvas.AddComponent<engine::Canvas>();
        scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        receiver = &scene.CreateObject("Hud").AddComponent<Receiver>();
        // Two 200 x 200 buttons overlapping between x 960 and 1000.
        first = &Button("First", Vector2(-60.0f, 0.0f));
        second = &Button("Second", Vector2(100.0f, 0.0f));
        second->GetComponent<UIButton>()->clickArgument = engine::ClickArgument::Number;
        second->GetComponent<UIButton>()->number = 3;
        // A label inside the first button passes its presses on.
        GameObject& label = scene.CreateObject("Label", first);
        label.AddComponent<engine::UIText>().text = "Go";
    }
    ~EventSystemTest() override { Input::Reset(); }

    // Positions count from the canvas centre, (960, 540) on a 1920 x 1080 screen: First at -60
    // spans x 800 to 1000 and Second at 100 spans 960 to 1160. The receiver must exist before the
    // first call, because its object becomes the button's target.
    GameObject& Button(const std::string& name, Vector2 position)
    {
        GameObject& object = scene.CreateObject(name, &canvas);
        object.AddComponent<engine::RectTransform>().sizeDelta = Vector2(200.0f);
        object.localPosition = Vector3(position, 0.0f);
        object.AddComponent<engine::UIImage>();
        UIButton& button = object.AddComponent<UIButton>();
        button.target = engine::Ref<GameObject>(&receiver->gameObject());
        button.onClick = name == "First" ? "Pressed" : "Choose";
        button.onPointerEnter = "Enter";
        button.onPointerExit = "Exit";
        return object;
    }

    void Click(Vector2 point)
    {
        // Press and release go into separate frames, so the event system sees the button held once
        // before it sees it released.
        Frame([&] {
            Input::SetMousePosition(point);
            Input::SetMouseButton(0, true);
        });
        Frame([&] { Input::SetMouseButton(0, false); });
    }

    // BeginFrame must come first: it ends the one-frame states of the previous frame, so input fed
    // before it would lose its down edge before scene.Frame runs.
    template <class Feed>
    void Frame(Feed feed)
    {
        Input::BeginFrame();
        feed();
        scene.Frame(0.016f);
    }

    engine::Scene scene;
    // Created through scene, so scene has to stay declared above it.
    GameObject& canvas = scene.CreateObject("Canvas");
    Receiver* receiver = nullptr;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    const Vector2 overlap{980.0f, 540.0f};
    const Vector2 firstOnly{860.0f, 540.0f};
};

TEST_F(EventSystemTest, TheLaterSiblingIsOnTopAndHiddenWidgetsAreNeverHit)
{
    Click(overlap);
    Click(firstOnly);
    // The first click enters Second and passes its number 3. Moving on to x 860 leaves Second
    // before First is entered, and the label lying there does not keep First from being pressed.
    EXPECT_EQ(receiver->log, (std::vector<std::string>{"Enter Second", "Choose 3", "Exit", "Enter First", "Pressed First"}));

    receiver->log.clear();
    second->SetActive(false);
    Click(overlap);
    second->SetActive(true);
    second->GetComponent<engine::UIImage>()->enabled = false;
    Click(overlap);
    // There are no Enter or Exit lines, because the pointer was already over First and stays over
    // it while Second is hidden.
    EXPECT_EQ(receiver->log, (std::vector<std::string>{"Pressed First", "Pressed First"}));
}

TEST_F(EventSystemTest, PointerOverUIAndTopmostFirstHits)
{
    std::vector<GameObject*> hits;
    engine::EventSystem::RaycastAll(firstOnly, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->name, "Label"); // a child draws over its parent
    EXPECT_EQ(hits[1], first);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI(overlap));
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI(Vector2(100.0f, 100.0f)));
    first->GetComponentInChildren<engine::UIText>()->raycastTarget = false;
    engine::EventSystem::RaycastAll(firstOnly, hits);
    // The second call replaces the list instead of adding to it: the label is gone and only First
    // is left.
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(EventSystemTest, ATapClicksOnlyWhenTheFingerLiftsOverTheSameButton)
{
    Frame([&] { Input::TouchDown(4, firstOnly, 0.0); });
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());
    Frame([&] { Input::TouchUp(4, firstOnly, 0.1); });
    Frame([&] { Input::TouchDown(5, firstOnly, 0.2); });
    // x 1300 lies beyond both buttons, so finger 5 lifts over neither. Only finger 4 clicks, and
    // the log shows that touches send no Enter or Exit.
    Frame([&] { Input::TouchMove(5, Vector2(1300.0f, 540.0f), 0.3); });
    Frame([&] { Input::TouchUp(5, Vector2(1300.0f, 540.0f), 0.4); });
    EXPECT_EQ(receiver->log, (std::vector<std::string>{"Pressed First"}));
}

TEST_F(EventSystemTest, AButtonThatIsNotInteractableTakesNoClicks)
{
    first->GetComponent<UIButton>()->interactable = false;
    Click(firstOnly);
    // An empty log rules out the hover operations as well as the click.
    EXPECT_TRUE(receiver->log.empty());
}
}
