#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{
class GameObject;
}

namespace platform
{
class ModelIcon;

// Finds the template of a name, or answers null; the application passes the game's template
// library through it, so the platform never reads game content itself.
using TemplateLookup = std::function<const engine::GameObject*(const std::string&)>;

// Icon textures by name, each made at its first use and kept: a template with a visible model
// shows a small render of it in the blue team colour on a dark tile; any other name gets an
// icon drawn in code (ProceduralIcon), the symbol of a word of its name, or for a template
// with particles but no model (a spell) a burst in the particles' colour. Names that match
// neither answer 0, once: the caller draws something else.
class IconAtlas
{
public:
    static constexpr int size = 128;

    IconAtlas();
    IconAtlas(const IconAtlas&) = delete;
    IconAtlas& operator=(const IconAtlas&) = delete;
    ~IconAtlas();

    // Forgets every icon made so far, since names may now mean other templates.
    void SetTemplates(TemplateLookup lookup);
    // The icon made for the name before; false when there is none yet.
    bool Known(const std::string& name, unsigned& texture) const;
    // Draws the name's icon (0 when it has none) and keeps it. Needs the current OpenGL
    // context; the framebuffer and viewport stay as they were, the program, the blending and
    // the bound texture change.
    unsigned Make(const std::string& name);
    // The corner and size of an icon in its texture: rows are stored from the top down.
    static glm::vec4 TextureRect() { return glm::vec4(0.0f, 1.0f, 1.0f, -1.0f); }

private:
    bool Paint(const std::string& name, std::vector<std::uint8_t>& rgba);
    bool PaintModel(const engine::GameObject& found, std::vector<std::uint8_t>& rgba);
    unsigned Upload(const std::vector<std::uint8_t>& rgba) const;
    void Clear();

    TemplateLookup templates;
    std::unique_ptr<ModelIcon> models; // made at the first model icon; empty when it cannot be drawn
    bool modelsTried = false;
    std::unordered_map<std::string, unsigned> textures; // 0: the name has no icon
    std::vector<std::uint8_t> picture; // reused while painting
    std::vector<std::uint8_t> model;
};
}
