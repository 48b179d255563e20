/*
 * Hand-made SDL events are fed to PlatformInput, and the tests read the result from the static
 * engine Input. They arrive by two routes: Push queues them for Pump, which handles a whole frame,
 * while FrameWith begins a frame and handles one event directly. Input is shared by all tests, so
 * the fixture resets it before and after each one. The last test leaves input aside and lets a
 * WindowDriver run and draw a small scene in the same window.
 */
#include "platform/PlatformInput.h"
#include "platform/Window.h"
#include "platform/WindowDriver.h"
#include "support/DisplayNeeded.h"

#include "engine/Input.h"
#include "engine/SceneManager.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using engine::Input;

namespace
{
constexpr int width = 200;
constexpr int height = 100;

class PlatformInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        if (!window.Open("input test", width, height, true, error))
            GTEST_SKIP() << DisplayNeeded::SkipReason(error);
        // Opening a window queues events of its own; they are dropped so that Pump meets only
        // those a test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }

    // Taken by value because SDL_PushEvent wants a pointer to a mutable event; SDL copies it into
    // its queue, so the parameter may die on return.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    // One frame with one event, keeping the event's own time (the queue would restamp it).
    void FrameWith(const SDL_Event& event)
    {
        // BeginFrame must come first: it ends the previous frame's presses, releases and wheel
        // movement before the new event is recorded.
        Input::BeginFrame();
        input.Handle(event, window);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, and the
    // time in milliseconds.
    static SDL_Event Finger(Uint32 type, float x, float y, Uint32 milliseconds)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = 9001;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.timestamp = milliseconds;
        return event;
    }

    platform::Window window;
    platform::PlatformInput input;
};

TEST_F(PlatformInputTest, TheMouseIsMeasuredFromTheLowerLeftInPixels)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 50;
    motion.motion.y = 20;
    Push(motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 50;
    press.button.y = 20;
    Push(press);
    ASSERT_TRUE(input.Pump(window));
    int pixelsWide = 0, pixelsHigh = 0;
    window.DrawableSize(pixelsWide, pixelsHigh);
    // On a high-density display the drawable has more pixels than the window has units. With 400 x
    // 200 pixels the scale is 2, and the event at (50, 20) becomes (100, 200 - 40 = 160).
    const float scale = static_cast<float>(pixelsWide) / width;
    EXPECT_EQ(Input::mousePosition(), Vector2(50.0f * scale, pixelsHigh - 20.0f * scale));
    // SDL numbers the right button 3, while Input calls it 1.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Nothing new is queued, so this pump only starts another frame: the button is still held, but
    // its press is over.
    ASSERT_TRUE(input.Pump(window));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(PlatformInputTest, KeysDriveTheAxesAndQuittingEndsThePump)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    Push(key);
    // The event can be reused because the queue already holds a copy. A is never released, so both
    // keys are down in the same frame.
    key.key.keysym.sym = SDLK_UP;
    Push(key);
    ASSERT_TRUE(input.Pump(window));
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    // The symbol is still the up arrow, so only that key is released.
    key.type = SDL_KEYUP;
    Push(key);
    ASSERT_TRUE(input.Pump(window));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::UpArrow));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(input.Pump(window));
}

TEST_F(PlatformInputTest, AFingerBecomesATouchWithItsPhasesAndMovement)
{
    FrameWith(Finger(SDL_FINGERDOWN, 0.25f, 0.25f, 1000));
    ASSERT_EQ(Input::touchCount(), 1);
    int pixelsWide = 0, pixelsHigh = 0;
    window.DrawableSize(pixelsWide, pixelsHigh);
    // SDL's finger id 9001 is not passed on; the first touch gets id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    // The height is turned over: a quarter from the top is three quarters from the bottom, so 200
    // x 100 pixels give (50, 75).
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(0.25f * pixelsWide, 0.75f * pixelsHigh));

    FrameWith(Finger(SDL_FINGERMOTION, 0.5f, 0.25f, 1050));
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0.25f * pixelsWide, 0.0f));
    // 1050 - 1000 = 50 ms between the two events, which is why they bypass the queue and its
    // restamping.
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.05f, 1e-4f);

    FrameWith(Finger(SDL_FINGERUP, 0.5f, 0.25f, 1100));
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    // An ended touch stays readable for its own frame and goes with the next one.
    ASSERT_TRUE(input.Pump(window));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PlatformInputTest, TheShortcutKeysReachTheGame)
{
    // Return and keypad Enter share one code, so the loop releases each key before pressing the
    // next; otherwise the second press would find the code already down.
    const std::vector<std::pair<SDL_Keycode, engine::KeyCode>> keys{
        {SDLK_1, engine::KeyCode::Alpha1}, {SDLK_5, engine::KeyCode::Alpha5}, {SDLK_8, engine::KeyCode::Alpha8},
        {SDLK_q, engine::KeyCode::Q}, {SDLK_e, engine::KeyCode::E}, {SDLK_b, engine::KeyCode::B},
        {SDLK_x, engine::KeyCode::X}, {SDLK_RETURN, engine::KeyCode::Return}, {SDLK_KP_ENTER, engine::KeyCode::Return},
        {SDLK_BACKSPACE, engine::KeyCode::Backspace}, {SDLK_SPACE, engine::KeyCode::Space}, {SDLK_n, engine::KeyCode::N},
    };
    for (const auto& [sym, code] : keys) {
        SCOPED_TRACE(SDL_GetKeyName(sym));
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = sym;
        FrameWith(key);
        EXPECT_TRUE(Input::GetKeyDown(code));
        key.type = SDL_KEYUP;
        FrameWith(key);
        EXPECT_TRUE(Input::GetKeyUp(code));
    }
    // The digits stop at the eighth button.
    SDL_Event nine{};
    nine.type = SDL_KEYDOWN;
    nine.key.keysym.sym = SDLK_9;
    FrameWith(nine);
    // Every code is checked, so the key must not land on a wrong one either; this relies on the
    // loop having released its keys.
    for (int i = 0; i < static_cast<int>(engine::KeyCode::Count); ++i)
        EXPECT_FALSE(Input::GetKey(static_cast<engine::KeyCode>(i)));
}

TEST_F(PlatformInputTest, TheWheelCountsNotchesAwayFromTheUser)
{
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    FrameWith(wheel);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f, 2.0f));
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED; // "natural" scrolling reports the fingers' way
    // The same 2 notches now count as -2. A result of 0 would mean the earlier frame's movement
    // had been carried over.
    FrameWith(wheel);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f, -2.0f));
}

// SDL mirrors each touch as the mouse and, on request, the mouse as a touch: a tap must not
// also be a click, nor a click a tap.
TEST_F(PlatformInputTest, EventsMirroredFromTheOtherDeviceAreIgnored)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    motion.motion.x = 50;
    motion.motion.y = 20;
    FrameWith(motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.which = SDL_TOUCH_MOUSEID;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 50;
    press.button.y = 20;
    FrameWith(press);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    wheel.wheel.y = 1;
    FrameWith(wheel);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Still the zero left by Input::Reset, so the mirrored motion moved nothing.
    EXPECT_EQ(Input::mousePosition(), Vector2(0.0f));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f));

    SDL_Event finger = Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1000);
    finger.tfinger.touchId = SDL_MOUSE_TOUCHID;
    FrameWith(finger);
    EXPECT_EQ(Input::touchCount(), 0);
    // Only the touch device's id changes, so it alone decides whether the finger counts.
    finger.tfinger.touchId = 1; // a real screen
    FrameWith(finger);
    EXPECT_EQ(Input::touchCount(), 1);
}

// Counts the frames it is given.
class FrameCounter : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<FrameCounter>& c) { c.Name("TestFrameCounter"); }
    void Update() override { ++frames; }
    // Static, so the test can read it without finding the component; it must be zeroed before
    // counting.
    static inline int frames = 0;
};

TEST_F(PlatformInputTest, TheWindowDriverRunsFramesOfTheCurrentSceneAndDrawsThem)
{
    constexpr int testScene = 90;
    engine::SceneManager::Register(testScene, [](engine::Scene& scene) { scene.CreateObject("Counter").AddComponent<FrameCounter>(); });
    engine::SceneManager scenes;
    ASSERT_TRUE(scenes.LoadNow(testScene));
    platform::WindowDriver driver(scenes, window);
    std::string error;
    ASSERT_TRUE(driver.Initialise(error)) << error;
    // Cleared after loading and initialising, so that only the three driver frames below count.
    FrameCounter::frames = 0;
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(driver.Frame(1.0f / 60.0f));
    EXPECT_EQ(FrameCounter::frames, 3);
    EXPECT_EQ(driver.Timings().frames, 3);
    EXPECT_GT(driver.Timings().renderSeconds, 0.0);
}
}
