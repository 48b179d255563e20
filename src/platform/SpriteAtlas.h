#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace platform
{
// The built-in sprites, drawn procedurally into one texture: "square" (also the empty
// name), "circle", "ring", "soft" (a blurred dot for particles), "rounded", "frame"
// (a rectangle outline) and "diamond". Every model part samples the middle of "square",
// which is plain white.
class SpriteAtlas
{
public:
    SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;
    ~SpriteAtlas();

    unsigned Texture() const { return texture; }
    // The sprite's corner and size in texture coordinates; false (and "square") for a name
    // that is not built in.
    bool Find(const std::string& name, glm::vec4& uvRect) const;
    static glm::vec4 White();

private:
    unsigned texture = 0;
};
}
