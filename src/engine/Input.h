#pragma once

#include "engine/Vectors.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine
{
enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch
{
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};      // screen pixels, origin lower left
    Vector2 deltaPosition{0.0f}; // movement since the last frame
    float deltaTime = 0.0f;      // seconds between the last two changes of the touch
    double changed = 0.0;        // moment of the last change, seconds
};

enum class KeyCode
{
    Escape,
    R,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    W,
    A,
    S,
    D,
    Alpha1, // the digit keys above the letters, 1 to 8
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Q,
    E,
    B,
    X,
    Return,
    Backspace,
    Space,
    N,
    Count,
};

// Input state of the current frame, fed by the platform (or by tests) and read by the game.
// The driver calls BeginFrame, then feeds the events that arrived since the last frame; the
// frame reads what they left. "Down" and "Up" last one frame; touches that ended or were
// canceled are gone at the next BeginFrame.
class Input
{
public:
    static constexpr int mouseButtons = 3; // 0 left, 1 right, 2 middle

    // Frame state read by the game.
    static int touchCount() { return static_cast<int>(touches.size()); }
    static const Touch& GetTouch(int index) { return touches[static_cast<std::size_t>(index)]; }
    static Vector2 mousePosition() { return mouse; }
    // Whether a mouse position was fed since the last Reset: without one nothing is under it.
    static bool mousePresent() { return mouseFed; }
    // The wheel's turn this frame in notches: y > 0 away from the user, x > 0 to the right.
    static Vector2 mouseScrollDelta() { return scroll; }
    static bool GetMouseButton(int button) { return ButtonState(button, held); }
    static bool GetMouseButtonDown(int button) { return ButtonState(button, pressed); }
    static bool GetMouseButtonUp(int button) { return ButtonState(button, released); }
    static bool GetKey(KeyCode key) { return keysHeld[Index(key)]; }
    static bool GetKeyDown(KeyCode key) { return keysPressed[Index(key)]; }
    static bool GetKeyUp(KeyCode key) { return keysReleased[Index(key)]; }
    // "Horizontal" (left/right arrows, A/D) and "Vertical" (up/down arrows, W/S) in [-1, 1];
    // 0 for other names.
    static float GetAxis(std::string_view name);

    // Feeding, by the platform.
    static void BeginFrame();
    static void SetMousePosition(Vector2 position)
    {
        mouse = position;
        mouseFed = true;
    }
    static void SetMouseButton(int button, bool down);
    static void AddMouseScroll(Vector2 notches) { scroll += notches; }
    static void SetKey(KeyCode key, bool down);
    static void TouchDown(int fingerId, Vector2 position, double now);
    static void TouchMove(int fingerId, Vector2 position, double now);
    static void TouchUp(int fingerId, Vector2 position, double now, bool canceled = false);
    static void Reset(); // forget everything: no touches, nothing held

private:
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    static bool ButtonState(int button, const std::array<bool, mouseButtons>& state)
    {
        return button >= 0 && button < mouseButtons && state[static_cast<std::size_t>(button)];
    }
    static Touch* FindTouch(int fingerId);
    static void Change(Touch& touch, Vector2 position, double now);

    static constexpr std::size_t keyCount = static_cast<std::size_t>(KeyCode::Count);
    static inline std::vector<Touch> touches;
    static inline Vector2 mouse{0.0f};
    static inline bool mouseFed = false;
    static inline Vector2 scroll{0.0f};
    static inline std::array<bool, mouseButtons> held{}, pressed{}, released{};
    static inline std::array<bool, keyCount> keysHeld{}, keysPressed{}, keysReleased{};
};
}
