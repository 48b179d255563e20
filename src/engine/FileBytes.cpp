#include "engine/FileBytes.h"

#include <fstream>
#include <iterator>

namespace engine
{
bool FileBytes::Read(const std::filesystem::path& file, std::string& bytes, std::string& error)
{
    std::error_code failure;
    if (!std::filesystem::exists(file, failure)) {
        error = "cannot be opened";
        return false;
    }
    // Only a regular file: a folder or a device would fail the reading or never end it.
    if (!std::filesystem::is_regular_file(file, failure)) {
        error = "is not a file";
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    try {
        bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        stream.setstate(std::ios::badbit);
    }
    if (!stream.is_open() || stream.bad()) {
        error = "cannot be read";
        return false;
    }
    return true;
}
}
