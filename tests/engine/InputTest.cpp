/*
 * Checks the static Input state as frames roll over. Setters such as TouchDown and SetKey change
 * the current frame at once, and BeginFrame then ends what lasts a single frame: down and up
 * edges, touch movement and wheel travel. Held buttons survive BeginFrame, while Reset clears the
 * state between tests.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

namespace
{
class InputTest : public ::testing::Test
{
protected:
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }
};

TEST_F(InputTest, TouchPhasesRollFromFrameToFrame)
{
    Input::BeginFrame();
    Input::TouchDown(7, Vector2(100.0f, 50.0f), 1.0);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::BeginFrame();
    Input::TouchMove(7, Vector2(110.0f, 40.0f), 1.25);
    Input::TouchMove(7, Vector2(130.0f, 40.0f), 1.5);
    const engine::Touch& moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    // Both moves count from the position at the start of the frame: (100, 50) to (130, 40) gives
    // (30, -10). The time is taken from the last move only, 1.5 - 1.25.
    EXPECT_EQ(moved.deltaPosition, Vector2(30.0f, -10.0f)); // the whole frame's movement
    EXPECT_FLOAT_EQ(moved.deltaTime, 0.25f);               // since the last change

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0.0f));
    Input::TouchUp(7, Vector2(130.0f, 40.0f), 2.0);
    // An ended touch can still be read in the frame of its release; the next BeginFrame removes
    // it.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ButtonsAndKeysAreDownAndUpForOneFrame)
{
    Input::BeginFrame();
    Input::SetMouseButton(1, true);
    Input::SetKey(KeyCode::Escape, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::SetMouseButton(1, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // A button number that was not set reads as released.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, AxesCombineArrowsAndLetters)
{
    Input::SetKey(KeyCode::D, true);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Input::SetKey(KeyCode::LeftArrow, true);
    // Opposite keys cancel: D gives +1 and the left arrow -1, so the sum is 0.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Input::SetKey(KeyCode::S, true);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
}

TEST_F(InputTest, TheWheelAddsUpOverAFrameAndRestsAtTheNext)
{
    Input::BeginFrame();
    Input::AddMouseScroll(Vector2(0.0f, 1.0f));
    Input::AddMouseScroll(Vector2(-1.0f, 2.0f));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(-1.0f, 3.0f));
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f));
    Input::AddMouseScroll(Vector2(0.0f, -1.0f));
    Input::Reset();
    // Reset clears the wheel without waiting for a new frame.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f));
}
}
