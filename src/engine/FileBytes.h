#pragma once

#include <filesystem>
#include <string>

namespace engine
{
// Reads a whole regular file. A folder, a device or a read error gives false and a short
// reason, never an exception: callers hand the reason on as one line.
class FileBytes
{
public:
    FileBytes() = delete;

    static bool Read(const std::filesystem::path& file, std::string& bytes, std::string& error);
};
}
