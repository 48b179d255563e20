#pragma once

#include "platform/IconAtlas.h"
#include "platform/ShaderProgram.h"
#include "platform/TextCache.h"

#include "engine/Colour.h"
#include "engine/Rect.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Canvas;
class GameObject;
class UIImage;
class UIText;
struct UIPlacement;
}

namespace platform
{
class SpriteAtlas;

// Draws every canvas over the scene, widgets in tree order (a parent under its children,
// later siblings over earlier ones), laid out at the canvas's reference size and scaled to
// the window. Images are sprites of the atlas tinted by their colour, cut by their fill;
// an image whose sprite is not built in shows the name's icon (IconAtlas), or when the name
// has none a rounded tile with its initials.
// Texts are DejaVu Sans at the pixel size they come to on screen.
class UIRenderer
{
public:
    UIRenderer() = default;
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;
    ~UIRenderer();

    bool Initialise(const SpriteAtlas& atlas, std::string& error);
    // Where icons find the templates whose models they show.
    void SetTemplates(TemplateLookup lookup) { icons.SetTemplates(std::move(lookup)); }
    // Draws into the framebuffer bound now, `width` x `height` pixels (the Screen size).
    void Render(int width, int height);

private:
    struct Vertex
    {
        float x, y, u, v;
        glm::vec4 colour;
    };

    void BeginDrawing(); // the state every draw of this renderer expects
    void DrawTree(const engine::GameObject& object, const engine::UIPlacement& placement);
    void DrawImage(const engine::UIImage& image, const engine::Rect& area);
    unsigned IconOf(const std::string& name);
    void DrawInitials(const std::string& name, const engine::Colour& colour, const engine::Rect& area);
    void DrawText(const engine::UIText& text, const engine::Rect& area, float scale);
    void DrawLine(std::string_view line, int pixelSize, const engine::Colour& colour, float left, float baseTop, float width, float alignX);
    void DrawRadial(const engine::UIImage& image, const engine::Rect& area, const glm::vec4& uv, unsigned texture);
    void Rectangle(const engine::Rect& area, const glm::vec4& uv, const engine::Colour& colour, unsigned texture);
    void Use(unsigned texture);
    void Flush();

    const SpriteAtlas* atlas = nullptr;
    TextCache texts;
    IconAtlas icons;
    ShaderProgram program;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    std::vector<Vertex> vertices;
    std::vector<engine::Canvas*> canvases; // reused every frame
    unsigned boundTexture = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};
}
