/*
 * Keeps one texture for each pair of pixel size and text, so a line that is drawn again costs a
 * lookup. On a miss Get opens the font at that size if need be, renders the line, uploads it and
 * stamps it with the current frame. EndFrame advances that frame count and drops lines by their
 * stamp. The OpenGL context must be current for Get, EndFrame and the destructor.
 */
#include "platform/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>

namespace platform
{
TextCache::~TextCache()
{
    for (auto& [size, ofSize] : lines)
        for (auto& [text, line] : ofSize)
            glDeleteTextures(1, &line.texture);
    for (auto& [size, font] : fonts)
        TTF_CloseFont(font);
}

bool TextCache::Initialise(std::string& error)
{
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    // Opening one size here reports a missing font file at the start; the font stays in `fonts`
    // for later use.
    if (!Font(24)) {
        error = std::string("cannot open the font ") + fontFile + ": " + TTF_GetError() + " (package fonts-dejavu-core)";
        return false;
    }
    return true;
}

TTF_Font* TextCache::Font(int pixelSize)
{
    auto found = fonts.find(pixelSize);
    if (found != fonts.end())
        return found->second;
    TTF_Font* font = TTF_OpenFont(fontFile, pixelSize);
    if (font)
        fonts[pixelSize] = font;
    return font;
}

const TextCache::Line* TextCache::Get(std::string_view text, int pixelSize)
{
    if (text.empty())
        return nullptr;
    // Sizes outside the range share the lines of the nearest limit: 300 gives the 256 texture,
    // with that texture's width and height.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& ofSize = lines[pixelSize];
    auto found = ofSize.find(text);
    if (found != ofSize.end()) {
        found->second.lastUsed = frame;
        return &found->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font)
        return nullptr;
    // SDL_ttf reads up to a terminating zero, which a view into a longer text does not have.
    const std::string owned(text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
        return nullptr;
    Line line;
    line.width = rgba->w;
    line.height = rgba->h;
    line.lastUsed = frame;
    glGenTextures(1, &line.texture);
    glBindTexture(GL_TEXTURE_2D, line.texture);
    // The pitch is in bytes and may include padding, while OpenGL counts the row length in pixels
    // of 4 bytes. It is set back to 0 below, since it would skew later uploads elsewhere.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    SDL_FreeSurface(rgba);
    // Map entries do not move when others are added, so the pointer holds until EndFrame drops the
    // line.
    return &(ofSize[owned] = line);
}

void TextCache::EndFrame()
{
    ++frame;
    for (auto& [size, ofSize] : lines)
        std::erase_if(ofSize, [this](auto& entry) {
            // A line last used in frame 10 survives until the count reaches 131, where 121 exceeds
            // 120.
            const bool stale = frame - entry.second.lastUsed > keepFrames;
            if (stale)
                glDeleteTextures(1, &entry.second.texture);
            return stale;
        });
}
}
