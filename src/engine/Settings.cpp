/*
 * Reads integer settings from one JSON file at construction and serves lookups from memory. Load
 * parses into a separate map and adopts it only when the whole file is good, so a single bad value
 * leaves every default in force. A failed parse sets `corrupt`, which makes the next Save copy the
 * old file aside before replacing it. SetInt changes the map first and then saves.
 */
#include "engine/Settings.h"

#include "engine/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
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
    // An empty HOME counts as unset. The user database comes next, and the working directory is
    // the last resort.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return ".";
}

bool FitsInt(const nlohmann::json& value)
{
    // Unsigned values are tested first because is_number_integer is true for them as well:
    // 18446744073709551615 read as a signed 64-bit number would become -1 and pass. 2147483647
    // fits, 2147483648 does not, and 1.0 is refused as a floating-point number.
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
        // The library puts a bracketed exception id before its text; only what follows the bracket
        // is shown to the user.
        const auto detail = message.find("] ");
        return "not valid JSON (" + (detail == std::string::npos ? message : message.substr(detail + 2)) + ")";
    }
    if (!document.is_object())
        return std::string("not a JSON object of settings");
    for (const auto& [key, value] : document.items()) {
        // Stops at the first bad value, with earlier keys already in `values`, so the caller must
        // discard the map on failure.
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

}

std::filesystem::path Settings::DefaultDirectory()
{
    // A relative XDG_CONFIG_HOME is to be ignored, so the folder never depends on where the
    // game was started.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty value is not absolute either, so it also falls through to the home folder.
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
    // With an error code, status reports trouble without throwing. It follows symbolic links, so a
    // link to nothing counts as a missing file and gives no warning.
    const auto type = std::filesystem::status(file, error).type();
    if (type == std::filesystem::file_type::not_found)
        return;
    // Checked before opening, because opening a named pipe for reading could block until something
    // writes to it.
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
        corrupt = true;
        return;
    }
    values = std::move(read);
}

// Written beside the file and renamed over it, so a crash or a full disk leaves either the
// old settings or the new ones, never half a file. A corrupt file is kept aside first: the
// keys it still holds may matter to whoever wrote it.
bool Settings::Save()
{
    const std::filesystem::path file = FilePath();
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (corrupt) {
        const std::filesystem::path target = AtomicFile::Target(file);
        // An older kept copy is overwritten. If the copy fails, Save returns with `corrupt` still
        // set, so the original stays in place and the next change tries again.
        std::filesystem::copy_file(target, target.string() + badSuffix, std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            std::cerr << file.string() << ": cannot be saved, the corrupt file could not be kept aside: " << error.message() << "\n";
            return false;
        }
        corrupt = false;
    }
    std::string problem;
    // The `replace` handler substitutes invalid UTF-8 in a key, where the default handler would
    // throw.
    if (!AtomicFile::Write(file, nlohmann::json(values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", problem)) {
        std::cerr << file.string() << ": cannot be saved: " << problem << "\n";
        return false;
    }
    return true;
}

Settings& Settings::Shared()
{
    // Built only if nothing was put in place before. A later SetShared destroys this object, so
    // references obtained here must not be kept across it.
    if (!shared)
        shared = std::make_unique<Settings>();
    return *shared;
}
}
