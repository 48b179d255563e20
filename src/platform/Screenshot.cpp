/*
 * Checks that a pixel buffer fits its stated size, has stb encode it as PNG into a string through
 * a callback, and hands the finished string to AtomicFile.
 */
#include "platform/Screenshot.h"

#include "engine/AtomicFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform
{
namespace
{
void Append(void* context, void* data, int size)
{
    const auto* bytes = static_cast<const char*>(data);
    static_cast<std::string*>(context)->append(bytes, bytes + size);
}
}

// The picture is encoded in memory first, so the file is replaced only by a whole PNG.
bool Screenshot::SavePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error)
{
    // Four bytes a pixel, so a 2 x 3 picture must hold exactly 24; sizes are widened before this
    // product is taken.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no picture to save";
        return false;
    }
    std::string png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "cannot encode the picture for " + file;
        return false;
    }
    return engine::AtomicFile::Write(file, png, error);
}
}
