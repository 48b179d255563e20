#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The loaders read files by name, so each fuzz input is written to a file of this process's
// own, which the next input overwrites.
class FuzzFile
{
public:
    FuzzFile() = delete;

    // Writes the input to NAME in the process's fuzzing folder and answers its path.
    static std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size);
    // The process's fuzzing folder, made on first use.
    static std::string Folder();
};
