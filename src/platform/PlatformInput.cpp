/*
 * Drains SDL's event queue once a frame and turns the events into calls on engine::Input. Pump
 * starts the input frame and passes each event to Handle, which translates keys, buttons and
 * positions through the helpers above it and leaves touches to Finger. Two things outlive a frame:
 * the quit flag, which stays set once raised, and the map that gives a finger its small number
 * until it lifts.
 */
#include "platform/PlatformInput.h"

#include "platform/Window.h"

#include "engine/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform
{
namespace
{
bool KeyOf(SDL_Keycode key, engine::KeyCode& code)
{
    switch (key) {
    case SDLK_ESCAPE: code = engine::KeyCode::Escape; return true;
    case SDLK_r: code = engine::KeyCode::R; return true;
    case SDLK_UP: code = engine::KeyCode::UpArrow; return true;
    case SDLK_DOWN: code = engine::KeyCode::DownArrow; return true;
    case SDLK_LEFT: code = engine::KeyCode::LeftArrow; return true;
    case SDLK_RIGHT: code = engine::KeyCode::RightArrow; return true;
    case SDLK_w: code = engine::KeyCode::W; return true;
    case SDLK_a: code = engine::KeyCode::A; return true;
    case SDLK_s: code = engine::KeyCode::S; return true;
    case SDLK_d: code = engine::KeyCode::D; return true;
    case SDLK_q: code = engine::KeyCode::Q; return true;
    case SDLK_e: code = engine::KeyCode::E; return true;
    case SDLK_b: code = engine::KeyCode::B; return true;
    case SDLK_x: code = engine::KeyCode::X; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: code = engine::KeyCode::Return; return true;
    case SDLK_BACKSPACE: code = engine::KeyCode::Backspace; return true;
    case SDLK_SPACE: code = engine::KeyCode::Space; return true;
    case SDLK_n: code = engine::KeyCode::N; return true;
    default: break;
    }
    // SDL's digit keycodes follow one another, so the distance from SDLK_1 carries over: SDLK_3
    // gives Alpha1 + 2. This relies on the eight digit codes in engine::KeyCode being consecutive
    // as well.
    if (key >= SDLK_1 && key <= SDLK_8) {
        code = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + (key - SDLK_1));
        return true;
    }
    return false;
}

// SDL mirrors touches as mouse events and, when asked to, the mouse as touches; each gesture
// is taken from its own device only, so a tap is never also a click.
bool FromTouch(Uint32 mouseWhich) { return mouseWhich == SDL_TOUCH_MOUSEID; }
bool FromMouse(SDL_TouchID touch) { return touch == SDL_MOUSE_TOUCHID; }

int ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Window coordinates (top left, in points) to screen points (lower left, in pixels).
Vector2 ScreenPoint(const Window& window, int x, int y)
{
    // On a dense display a window has more pixels than points. With 800 x 600 points on 1600 x
    // 1200 pixels both scales are 2, and (100, 50) becomes (200, 1100). A window of no size gets a
    // scale of 1 instead of a division by zero.
    int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window.Handle(), &pointsWide, &pointsHigh);
    window.DrawableSize(pixelsWide, pixelsHigh);
    const float sx = pointsWide > 0 ? static_cast<float>(pixelsWide) / pointsWide : 1.0f;
    const float sy = pointsHigh > 0 ? static_cast<float>(pixelsHigh) / pointsHigh : 1.0f;
    return Vector2(static_cast<float>(x) * sx, static_cast<float>(pixelsHigh) - static_cast<float>(y) * sy);
}

// Fingers come in 0..1 of the window, from the top left.
Vector2 FingerPoint(const Window& window, float x, float y)
{
    int pixelsWide = 0, pixelsHigh = 0;
    window.DrawableSize(pixelsWide, pixelsHigh);
    // No scale from points is needed here: on 1600 x 1200 pixels a finger at (0.25, 0.25) lands on
    // (400, 900).
    return Vector2(x * static_cast<float>(pixelsWide), (1.0f - y) * static_cast<float>(pixelsHigh));
}
}

bool PlatformInput::Pump(Window& window)
{
    engine::Input::BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event, window);
    return !quit;
}

void PlatformInput::Handle(const SDL_Event& event, Window& window)
{
    // KeyOf writes this only when it returns true, so it may be read only after such a result.
    engine::KeyCode key;
    switch (event.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_KEYDOWN:
        // The full screen keys are tested before KeyOf, so the Enter of Alt+Enter is not also
        // pressed in the game. Repeats end in this branch too: holding the keys toggles once.
        if (event.key.keysym.sym == SDLK_F11 || (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))) {
            if (!event.key.repeat)
                window.ToggleFullscreen();
        } else if (KeyOf(event.key.keysym.sym, key))
            engine::Input::SetKey(key, true);
        break;
    case SDL_KEYUP:
        if (KeyOf(event.key.keysym.sym, key))
            engine::Input::SetKey(key, false);
        break;
    case SDL_MOUSEMOTION:
        if (!FromTouch(event.motion.which))
            engine::Input::SetMousePosition(ScreenPoint(window, event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (FromTouch(event.button.which))
            break;
        // The position goes in before the button, so a press counts where it happened even without
        // a motion event just before it.
        engine::Input::SetMousePosition(ScreenPoint(window, event.button.x, event.button.y));
        engine::Input::SetMouseButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL:
        if (!FromTouch(event.wheel.which)) {
            // SDL reports reversed signs when the direction is flipped; the factor turns them
            // back, so both settings scroll alike.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            engine::Input::AddMouseScroll(Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (!FromMouse(event.tfinger.touchId))
            Finger(event, window);
        break;
    case SDL_WINDOWEVENT:
        // A window that loses focus never sees its keys come up: let go of everything.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            for (int i = 0; i < static_cast<int>(engine::KeyCode::Count); ++i)
                engine::Input::SetKey(static_cast<engine::KeyCode>(i), false);
        break;
    default:
        break;
    }
}

void PlatformInput::Finger(const SDL_Event& event, const Window& window)
{
    const Vector2 point = FingerPoint(window, event.tfinger.x, event.tfinger.y);
    // SDL stamps events in milliseconds and this makes seconds of them: 2500 becomes 2.5.
    const double now = event.tfinger.timestamp / 1000.0;
    const int id = FingerId(event.tfinger.fingerId);
    if (event.type == SDL_FINGERDOWN)
        engine::Input::TouchDown(id, point, now);
    else if (event.type == SDL_FINGERMOTION)
        engine::Input::TouchMove(id, point, now);
    else {
        engine::Input::TouchUp(id, point, now);
        // Erased only after the id has been used for TouchUp; from here on a new finger may take
        // the number.
        fingers.erase(event.tfinger.fingerId);
    }
}

int PlatformInput::FingerId(std::int64_t finger)
{
    auto found = fingers.find(finger);
    if (found != fingers.end())
        return found->second;
    // Small numbers, reused once free, as touch screens report them.
    int id = 0;
    // Finds the lowest number not in use. With 0, 1 and 2 down, lifting 1 leaves a gap, and the
    // next finger passes over 0 and gets 1.
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers[finger] = id;
    return id;
}
}
