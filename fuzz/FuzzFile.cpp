/*
 * Puts fuzz input on disk in a folder named after the process id, so that fuzzers running side by
 * side do not overwrite each other's files.
 */
#include "FuzzFile.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

std::string FuzzFile::Folder()
{
    static const std::string folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / ("rotsoil-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

std::string FuzzFile::Write(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string file = Folder() + "/" + name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a loader opens the path.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}
