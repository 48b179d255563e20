#pragma once

#include <string>

struct SDL_Window;
using SDL_GLContext = void*;

namespace platform
{
// The SDL window with its OpenGL 3.3 core context (functions through libepoxy). A hidden
// window serves off-screen rendering (screenshots, tests): it still needs a display, real
// or virtual.
class Window
{
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // False with the reason in `error` when there is no display or no suitable OpenGL.
    bool Open(const std::string& title, int width, int height, bool hidden, std::string& error);
    bool IsOpen() const { return window != nullptr; }

    void ToggleFullscreen();
    void DrawableSize(int& width, int& height) const;
    void Swap();
    SDL_Window* Handle() const { return window; }

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullscreen = false;
};
}
