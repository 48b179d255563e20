/*
 * Turns a name into an OpenGL texture and remembers the answer. Known only looks in the map, while
 * Make paints anew whenever it is called, so a caller asks Known first and calls Make on a miss.
 * Make has Paint fill `picture` in main memory, first trying a render of the template's model and
 * then a symbol drawn in code, and Upload copies that picture into a texture. The map owns the
 * textures until Clear deletes them.
 */
#include "platform/IconAtlas.h"

#include "platform/ModelIcon.h"
#include "platform/ProceduralIcon.h"

#include "engine/GameObject.h"
#include "engine/MaterialLibrary.h"
#include "engine/ParticleSystem.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>

#include <algorithm>

namespace platform
{
namespace
{
// The user's side is blue, and buttons show the user's own things.
engine::Colour TeamColour()
{
    constexpr const char* material = "TeamBlue";
    return engine::MaterialLibrary::Has(material) ? engine::MaterialLibrary::ColourOf(material) : engine::Colour(0.18f, 0.36f, 0.92f, 1.0f);
}

// Some spells glow in dark colours that would vanish on the dark tile.
engine::Colour Vivid(engine::Colour colour)
{
    const float brightest = std::max({colour.x, colour.y, colour.z});
    // Scales the colour up until its brightest channel is 0.8, keeping the hue: (0.1, 0.2, 0.4) is
    // doubled to (0.2, 0.4, 0.8). A colour already that bright keeps a factor of 1. Black has no
    // hue to scale and becomes light grey.
    const glm::vec3 shown = brightest > 0.0f ? glm::vec3(colour) * std::max(1.0f, 0.8f / brightest) : glm::vec3(0.8f);
    return engine::Colour(glm::min(shown, glm::vec3(1.0f)), 1.0f);
}
}

IconAtlas::IconAtlas() = default;

// Deleting textures needs their OpenGL context current, so the atlas must go before the context
// does.
IconAtlas::~IconAtlas() { Clear(); }

void IconAtlas::SetTemplates(TemplateLookup lookup)
{
    // Texture numbers handed out earlier are deleted here and must not be used afterwards.
    Clear();
    templates = std::move(lookup);
}

bool IconAtlas::Known(const std::string& name, unsigned& texture) const
{
    const auto found = textures.find(name);
    if (found == textures.end())
        return false;
    texture = found->second;
    return true;
}

unsigned IconAtlas::Make(const std::string& name)
{
    // Painting a model binds another framebuffer and sets its viewport, so both are noted first
    // and put back below.
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const unsigned texture = Paint(name, picture) ? Upload(picture) : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // A 0 is stored too: Known then answers true for that name, and it is not tried again.
    textures[name] = texture;
    return texture;
}

bool IconAtlas::Paint(const std::string& name, std::vector<std::uint8_t>& rgba)
{
    const engine::GameObject* found = templates ? templates(name) : nullptr;
    if (found && PaintModel(*found, rgba))
        return true;
    ProceduralIcon::Look look = ProceduralIcon::LookOf(name);
    if (const auto* particles = found ? found->GetComponentInChildren<engine::ParticleSystem>() : nullptr) {
        // Particles replace the tint of any symbol, but a symbol found from the name is kept; the
        // burst only fills a gap.
        look.tint = Vivid(particles->startColour);
        if (look.symbol == ProceduralIcon::Symbol::None)
            look.symbol = ProceduralIcon::Symbol::Burst;
    }
    if (look.symbol == ProceduralIcon::Symbol::None)
        return false;
    ProceduralIcon::Paint(look, ProceduralIcon::LevelOf(name), size, rgba);
    return true;
}

bool IconAtlas::PaintModel(const engine::GameObject& found, std::vector<std::uint8_t>& rgba)
{
    // The flag is set before the attempt, so a failed set-up is not repeated for every later icon.
    if (!modelsTried) {
        modelsTried = true;
        std::string error;
        models = std::make_unique<ModelIcon>();
        if (!models->Initialise(size, error))
            models.reset(); // the icons drawn in code stand in
    }
    if (!models || !models->Draw(found, TeamColour(), model))
        return false;
    // The tile goes first because the model's picture has a clear background and is laid over it.
    ProceduralIcon::Tile(size, rgba);
    ProceduralIcon::Over(model, rgba);
    return true;
}

unsigned IconAtlas::Upload(const std::vector<std::uint8_t>& rgba) const
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D); // small buttons stay smooth
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void IconAtlas::Clear()
{
    for (const auto& [name, texture] : textures)
        if (texture)
            glDeleteTextures(1, &texture);
    textures.clear();
}
}
