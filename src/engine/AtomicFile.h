#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine
{
// Writes whole files so that a reader finds the old content or the new, never a part: the
// bytes go to a temporary file in the same folder, every write, the flush and the close are
// checked, and the temporary is renamed into place. On any failure the old file is untouched
// and the temporary removed. A symbolic link is written through to the file it names.
class AtomicFile
{
public:
    AtomicFile() = delete;

    // False, with `error` saying why, when the file could not be written; only a regular
    // file (or none yet) is ever replaced, never a device, a pipe or a folder.
    static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& error);
    // Where a write to `file` lands: the end of its chain of symbolic links, or `file` itself.
    static std::filesystem::path Target(const std::filesystem::path& file);
};
}
