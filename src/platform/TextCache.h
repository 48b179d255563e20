#pragma once

#include <map>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace platform
{
// Lines of text rendered by SDL_ttf into textures, white on transparent so that a draw can
// tint them. A line unused for a while is let go, so changing texts do not pile up.
class TextCache
{
public:
    struct Line
    {
        unsigned texture = 0;
        int width = 0;  // pixels
        int height = 0;
        long lastUsed = 0;
    };

    TextCache() = default;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    static constexpr const char* fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    bool Initialise(std::string& error);
    // The line at `pixelSize`, or null when it cannot be drawn (empty text, no font).
    const Line* Get(std::string_view text, int pixelSize);
    // Ends a frame: lines unused for `keepFrames` frames are deleted.
    void EndFrame();

private:
    TTF_Font* Font(int pixelSize);

    static constexpr long keepFrames = 120;
    std::map<int, TTF_Font*> fonts;
    std::map<int, std::map<std::string, Line, std::less<>>> lines; // by pixel size, then text
    long frame = 0;
};
}
