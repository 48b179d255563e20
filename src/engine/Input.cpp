/*
 * Keeps what is held across frames and derives the one-frame flags from changes against it, so a
 * repeated down or up event raises nothing. Touches live in one list and move through phases:
 * survivors fall back to Stationary when a frame begins, and finished ones stay readable until
 * then. All state is static and shared by every caller, so it persists until Reset.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine
{
float Input::GetAxis(std::string_view name)
{
    // Opposite keys held together cancel to 0, and holding both keys of one side still counts as
    // 1.
    const auto axis = [](KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) {
        const float low = GetKey(negative) || GetKey(negativeAlt) ? 1.0f : 0.0f;
        const float high = GetKey(positive) || GetKey(positiveAlt) ? 1.0f : 0.0f;
        return high - low;
    };
    if (name == "Horizontal")
        return axis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (name == "Vertical")
        return axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    return 0.0f;
}

void Input::BeginFrame()
{
    pressed.fill(false);
    released.fill(false);
    keysPressed.fill(false);
    keysReleased.fill(false);
    scroll = Vector2(0.0f);
    // Finished touches must go before the loop below, which would otherwise turn them back into
    // Stationary ones.
    std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2(0.0f);
    }
}

void Input::SetMouseButton(int button, bool down)
{
    if (button < 0 || button >= mouseButtons)
        return;
    const auto index = static_cast<std::size_t>(button);
    // The old held state is compared before it is overwritten. A press and release within one
    // frame leaves both flags set and the button not held.
    if (down && !held[index])
        pressed[index] = true;
    if (!down && held[index])
        released[index] = true;
    held[index] = down;
}

void Input::SetKey(KeyCode key, bool down)
{
    const std::size_t index = Index(key);
    if (down && !keysHeld[index])
        keysPressed[index] = true;
    if (!down && keysHeld[index])
        keysReleased[index] = true;
    keysHeld[index] = down;
}

Touch* Input::FindTouch(int fingerId)
{
    // Skipping finished touches lets the same finger come down again in the frame it lifted, as a
    // second entry.
    const auto found = std::find_if(touches.begin(), touches.end(), [fingerId](const Touch& touch) {
        return touch.fingerId == fingerId && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    });
    return found == touches.end() ? nullptr : &*found;
}

void Input::Change(Touch& touch, Vector2 position, double now)
{
    // Movement adds up over a frame: x going from 10 to 13 to 18 gives 8, while deltaTime covers
    // only the last step.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    touch.deltaTime = static_cast<float>(now - touch.changed);
    touch.changed = now;
}

void Input::TouchDown(int fingerId, Vector2 position, double now)
{
    if (FindTouch(fingerId))
        return;
    touches.push_back(Touch{fingerId, TouchPhase::Began, position, Vector2(0.0f), 0.0f, now});
}

void Input::TouchMove(int fingerId, Vector2 position, double now)
{
    Touch* touch = FindTouch(fingerId);
    if (!touch)
        return;
    Change(*touch, position, now);
    // Began outlasts moves in its first frame, so the game still sees the start.
    if (touch->phase != TouchPhase::Began)
        touch->phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, Vector2 position, double now, bool canceled)
{
    Touch* touch = FindTouch(fingerId);
    if (!touch)
        return;
    Change(*touch, position, now);
    touch->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void Input::Reset()
{
    touches.clear();
    mouse = Vector2(0.0f);
    mouseFed = false;
    scroll = Vector2(0.0f);
    held.fill(false);
    pressed.fill(false);
    released.fill(false);
    keysHeld.fill(false);
    keysPressed.fill(false);
    keysReleased.fill(false);
}
}
