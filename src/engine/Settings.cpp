#include "engine/Settings.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace engine
{
namespace
{
using Values = std::map<std::string, int>;

std::filesystem::path HomeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return ".";
}

bool FitsInt(const nlohmann::json& value)
{
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }
    return false;
}

// Fills `values` from the file's text, or answers what is wrong with it.
std::optional<std::string> Parse(const std::string& text, Values& values)
{
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        const std::string message = error.what();
        const auto detail = message.find("] ");
        return "not valid JSON (" + (detail == std::string::npos ? message : message.substr(detail + 2)) + ")";
    }
    if (!document.is_object())
        return std::string("not a JSON object of settings");
    for (const auto& [key, value] : document.items()) {
        if (!FitsInt(value))
            return "\"" + key + "\": not an integer";
        values[key] = value.get<int>();
    }
    return std::nullopt;
}

void Warn(const std::filesystem::path& file, const std::string& problem)
{
    std::cerr << file.string() << ": " << problem << "; using default settings\n";
}

std::string SystemError()
{
    return std::strerror(errno);
}

bool WriteAll(int descriptor, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}
}

std::filesystem::path Settings::DefaultDirectory()
{
    // A relative XDG_CONFIG_HOME is to be ignored, so the folder never depends on where the
    // game was started.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && std::filesystem::path(config).is_absolute())
        return std::filesystem::path(config) / "rotsoil";
    return HomeDirectory() / ".config" / "rotsoil";
}

Settings::Settings(std::filesystem::path directory) : directory(std::move(directory))
{
    Load();
}

int Settings::GetInt(const std::string& key, int defaultValue) const
{
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

bool Settings::HasKey(const std::string& key) const
{
    return values.contains(key);
}

bool Settings::SetInt(const std::string& key, int value)
{
    values[key] = value;
    return Save();
}

void Settings::Load()
{
    const std::filesystem::path file = FilePath();
    std::error_code error;
    const auto type = std::filesystem::status(file, error).type();
    if (type == std::filesystem::file_type::not_found)
        return;
    if (type != std::filesystem::file_type::regular) {
        Warn(file, "not a regular file");
        return;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) {
        Warn(file, "cannot be read");
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    Values read;
    if (const auto problem = Parse(text, read)) {
        Warn(file, *problem);
        return;
    }
    values = std::move(read);
}

// Written beside the file and renamed over it, so a crash or a full disk leaves either the
// old settings or the new ones, never half a file.
bool Settings::Save() const
{
    const std::filesystem::path file = FilePath();
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    std::string temporary = (directory / (std::string(fileName) + ".XXXXXX")).string();
    const int descriptor = error ? -1 : mkstemp(temporary.data());
    if (descriptor < 0) {
        std::cerr << file.string() << ": cannot be saved: " << (error ? error.message() : SystemError()) << "\n";
        return false;
    }
    const bool written = WriteAll(descriptor, nlohmann::json(values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n") && fsync(descriptor) == 0;
    const bool closed = close(descriptor) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::cerr << file.string() << ": cannot be saved: " << SystemError() << "\n";
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

Settings& Settings::Shared()
{
    if (!shared)
        shared = std::make_unique<Settings>();
    return *shared;
}
}
