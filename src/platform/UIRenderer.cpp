/*
 * Walks the object tree of each active canvas and turns images and texts into triangles in window
 * pixels, with y pointing up. The triangles queue in `vertices` as long as they share
 * `boundTexture`; Use sends the queue off when the texture changes, and Render sends the rest at
 * the end. There is no depth test, so the order of queueing alone decides what covers what.
 * Initialise must have succeeded before Render is called.
 */
#include "platform/UIRenderer.h"

#include "platform/SpriteAtlas.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace platform
{
namespace
{
// The three locations match the attributes set up in Initialise.
const char* uiVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 projection;
out vec2 texel;
out vec4 tint;
void main()
{
    texel = uv;
    tint = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

const char* uiFragment = R"(#version 330 core
in vec2 texel;
in vec4 tint;
uniform sampler2D picture;
out vec4 result;
void main() { result = tint * texture(picture, texel); }
)";

// Triangles in a pie, whatever its fill. A full turn takes 7.5 degrees a step, so steps 6, 18, 30
// and 42 land exactly on the rectangle's corners.
constexpr int radialSteps = 48;

// Up to two capitals of a name: "Guard Tower" -> "GT", "Swordsman" -> "Sw".
std::string Initials(std::string_view name)
{
    std::string result;
    bool wordStart = true;
    for (const char letter : name) {
        if (letter == ' ')
            wordStart = true;
        else if (wordStart && result.size() < 2) {
            result += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            wordStart = false;
        } else
            wordStart = false;
    }
    // A single word borrows its second character, if that is a letter; "A1" stays "A".
    if (result.size() == 1 && name.size() > 1 && std::isalpha(static_cast<unsigned char>(name[1])))
        result += static_cast<char>(std::tolower(static_cast<unsigned char>(name[1])));
    return result;
}
}

UIRenderer::~UIRenderer()
{
    if (vertexBuffer)
        glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray)
        glDeleteVertexArrays(1, &vertexArray);
}

bool UIRenderer::Initialise(const SpriteAtlas& spriteAtlas, std::string& error)
{
    // Only the address is kept, so the atlas must outlive this renderer's drawing.
    atlas = &spriteAtlas;
    if (!program.Build(uiVertex, uiFragment, error) || !texts.Initialise(error))
        return false;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void UIRenderer::Render(int width, int height)
{
    frameWidth = width;
    frameHeight = height;
    // The queue is empty here, and no sprite, icon or text texture has the name 0, so the first
    // Use of the frame takes effect.
    boundTexture = 0;
    BeginDrawing();

    engine::Canvas::InDrawOrder(canvases);
    for (const engine::Canvas* canvas : canvases)
        if (canvas->IsActiveAndEnabled())
            DrawTree(canvas->gameObject(), engine::UIPlacement::OfCanvas(*canvas));
    // The last run of triangles is still queued when the walk ends, and would be missing from the
    // picture without this.
    Flush();
    texts.EndFrame();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void UIRenderer::BeginDrawing()
{
    glViewport(0, 0, frameWidth, frameHeight);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage adds up: 0.5 drawn over an opaque 1 leaves 1,
    // where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    program.Set("projection", glm::ortho(0.0f, static_cast<float>(frameWidth), 0.0f, static_cast<float>(frameHeight)));
    program.Set("picture", 0);
    glActiveTexture(GL_TEXTURE0);
}

void UIRenderer::DrawTree(const engine::GameObject& object, const engine::UIPlacement& placement)
{
    const engine::Rect area = placement.ScreenRect();
    // The object's own widgets are queued before its children, which puts them underneath.
    for (const auto& component : object.Components()) {
        if (!component->enabled)
            continue;
        if (const auto* image = dynamic_cast<const engine::UIImage*>(component.get()))
            DrawImage(*image, area);
        else if (const auto* text = dynamic_cast<const engine::UIText*>(component.get()))
            DrawText(*text, area, placement.scale.y);
    }
    for (int i = 0; i < object.childCount(); ++i) {
        const engine::GameObject& child = object.GetChild(i);
        // An inactive child takes its whole subtree with it, so activeSelf is enough further down.
        if (child.activeSelf())
            DrawTree(child, placement.Child(child));
    }
}

void UIRenderer::DrawImage(const engine::UIImage& image, const engine::Rect& area)
{
    glm::vec4 uv;
    unsigned texture = atlas->Texture();
    // On failure Find has still filled `uv` with the square's cell, so an icon needs the
    // replacement below.
    if (!atlas->Find(image.sprite, uv)) {
        texture = IconOf(image.sprite);
        if (!texture) {
            DrawInitials(image.sprite, image.colour, area);
            return;
        }
        uv = IconAtlas::TextureRect();
    }
    // The rectangle and its texture coordinates are cut by the same share, so the picture is
    // cropped and not squeezed. At 0.25 from origin 1, a 200 wide image becomes 50 wide, starting
    // 150 in, and its texture starts three quarters along.
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    engine::Rect part = area;
    switch (image.fillMethod) {
    case engine::FillMethod::Horizontal:
        part.width = area.width * amount;
        if (image.fillOrigin == 1) {
            part.x = area.x + area.width - part.width;
            // Must come before `uv.z` is cut, as it needs the full width.
            uv.x += uv.z * (1.0f - amount);
        }
        uv.z *= amount;
        break;
    case engine::FillMethod::Vertical:
        part.height = area.height * amount;
        // Origin 1 keeps the upper part, since y points up.
        if (image.fillOrigin == 1) {
            part.y = area.y + area.height - part.height;
            uv.y += uv.w * (1.0f - amount);
        }
        uv.w *= amount;
        break;
    case engine::FillMethod::Radial360:
        DrawRadial(image, area, uv, texture);
        return;
    default:
        break;
    }
    Rectangle(part, uv, image.colour, texture);
}

// Making an icon draws off-screen: the queued quads go out first, and this renderer's state
// comes back after.
unsigned UIRenderer::IconOf(const std::string& name)
{
    unsigned texture = 0;
    if (icons.Known(name, texture))
        return texture;
    Flush();
    texture = icons.Make(name);
    // `boundTexture` can stay as it was: Flush binds it itself before drawing.
    BeginDrawing();
    return texture;
}

void UIRenderer::DrawInitials(const std::string& name, const engine::Colour& colour, const engine::Rect& area)
{
    glm::vec4 uv;
    atlas->Find("rounded", uv);
    // The tile is the same colour at 30% brightness, which lets the initials stand out from it.
    Rectangle(area, uv, engine::Colour(glm::vec3(colour) * 0.3f, colour.w * 0.9f), atlas->Texture());
    const int pixels = static_cast<int>(std::min(area.width, area.height) * 0.45f);
    DrawLine(Initials(name), pixels, colour, area.x, area.y + (area.height + static_cast<float>(pixels) * 1.15f) * 0.5f, area.width, 0.5f);
}

void UIRenderer::DrawRadial(const engine::UIImage& image, const engine::Rect& area, const glm::vec4& uv, unsigned texture)
{
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return;
    // Before any vertex is added, because Use may flush the queue with the former texture.
    Use(texture);
    const glm::vec2 centre = area.center();
    const glm::vec2 half = area.size() * 0.5f;
    // Origins: 0 bottom, 1 right, 2 top, 3 left.
    const float start = -glm::half_pi<float>() + static_cast<float>(image.fillOrigin % 4) * glm::half_pi<float>();
    // Angles grow anticlockwise with y up, so a clockwise fill sweeps through negative ones.
    const float sweep = glm::two_pi<float>() * amount * (image.fillClockwise ? -1.0f : 1.0f);
    // Points of the pie's rim lie on the rectangle's border.
    const auto rim = [&](int step) {
        const float angle = start + sweep * static_cast<float>(step) / radialSteps;
        const glm::vec2 direction(std::cos(angle), std::sin(angle));
        // Stretches the direction until its larger component is 1: at 45 degrees (0.707, 0.707)
        // becomes (1, 1), the corner.
        const float reach = 1.0f / std::max(std::abs(direction.x), std::abs(direction.y));
        return direction * reach; // -1..1 over the rectangle
    };
    const auto vertex = [&](glm::vec2 unit) {
        const glm::vec2 at = centre + unit * half;
        const glm::vec2 t = unit * 0.5f + 0.5f;
        return Vertex{at.x, at.y, uv.x + t.x * uv.z, uv.y + t.y * uv.w, image.colour};
    };
    for (int step = 0; step < radialSteps; ++step) {
        vertices.push_back(vertex(glm::vec2(0.0f)));
        vertices.push_back(vertex(rim(step)));
        vertices.push_back(vertex(rim(step + 1)));
    }
}

void UIRenderer::DrawText(const engine::UIText& text, const engine::Rect& area, float scale)
{
    if (text.text.empty())
        return;
    // The font is rendered at its size on screen, not stretched afterwards, which keeps it sharp
    // when the canvas is scaled.
    const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    const std::string_view all(text.text);
    const auto lines = static_cast<float>(std::count(all.begin(), all.end(), '\n') + 1);
    const float lineHeight = static_cast<float>(pixels) * 1.17f;
    const glm::vec2 align = text.AlignmentFraction();
    const float block = lineHeight * lines;
    // The top of the first line. With a block 40 high in an area of 100, an `align.y` of 0 gives
    // 40, 0.5 gives 70 and 1 gives 100 above the bottom edge. A block taller than the area spills
    // over by the same rule.
    float top = area.y + block + (area.height - block) * align.y;
    for (std::size_t start = 0; start <= all.size();) {
        // Without a further newline this becomes the text's length, and the `start` after it ends
        // the loop. An empty line draws nothing but still takes up its height.
        const std::size_t end = std::min(all.find('\n', start), all.size());
        DrawLine(all.substr(start, end - start), pixels, text.colour, area.x, top, area.width, align.x);
        top -= lineHeight;
        start = end + 1;
    }
}

void UIRenderer::DrawLine(std::string_view line, int pixelSize, const engine::Colour& colour, float left, float top, float width, float alignX)
{
    const TextCache::Line* drawn = texts.Get(line, pixelSize);
    if (!drawn)
        return;
    const float w = static_cast<float>(drawn->width), h = static_cast<float>(drawn->height);
    // Whole pixels line texels up with the screen; a fraction would blur the letters through
    // linear filtering. A line wider than `width` spills over, on both sides when centred.
    const float x = std::round(left + (width - w) * alignX);
    const float y = std::round(top - h);
    // Text textures hold rows from the top down.
    Rectangle(engine::Rect{x, y, w, h}, glm::vec4(0.0f, 1.0f, 1.0f, -1.0f), colour, drawn->texture);
}

void UIRenderer::Rectangle(const engine::Rect& area, const glm::vec4& uv, const engine::Colour& colour, unsigned texture)
{
    // Leaving before Use also spares a flush for something that would not show.
    if (area.width <= 0.0f || area.height <= 0.0f || colour.w <= 0.0f)
        return;
    Use(texture);
    const Vertex a{area.x, area.y, uv.x, uv.y, colour};
    const Vertex b{area.x + area.width, area.y, uv.x + uv.z, uv.y, colour};
    const Vertex c{area.x + area.width, area.y + area.height, uv.x + uv.z, uv.y + uv.w, colour};
    const Vertex d{area.x, area.y + area.height, uv.x, uv.y + uv.w, colour};
    // Two triangles sharing the diagonal from a to c.
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
}

void UIRenderer::Use(unsigned texture)
{
    if (texture == boundTexture)
        return;
    // The queued triangles belong to the former texture and must be drawn before `boundTexture`
    // changes.
    Flush();
    boundTexture = texture;
}

void UIRenderer::Flush()
{
    if (vertices.empty())
        return;
    // Bound only now: making a text or an icon binds textures of its own in between.
    glBindTexture(GL_TEXTURE_2D, boundTexture);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    vertices.clear();
}
}
