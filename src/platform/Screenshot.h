#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{
// Writes pictures to PNG files.
class Screenshot
{
public:
    // `rgba` holds rows from the top down. False with the reason in `error`.
    static bool SavePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error);
};
}
