#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine
{
// Stored settings: key to integer, kept in settings.json in one folder. The file is read
// once, when the settings are made; every change rewrites it whole. A missing file is a
// first start; an unreadable or corrupt one gives defaults and one warning on stderr, and
// stays as it is until a setting is changed; a corrupt one is then kept as settings.json.bad.
// A settings file that is a symbolic link is written through to its target. Nothing here throws.
class Settings
{
public:
    static constexpr const char* fileName = "settings.json";
    static constexpr const char* badSuffix = ".bad"; // the corrupt file, kept aside

    // $XDG_CONFIG_HOME/rotsoil, else ~/.config/rotsoil.
    static std::filesystem::path DefaultDirectory();

    explicit Settings(std::filesystem::path directory = DefaultDirectory());

    int GetInt(const std::string& key, int defaultValue) const;
    bool HasKey(const std::string& key) const;
    // The value holds for this run either way; false when the file could not be written.
    bool SetInt(const std::string& key, int value);

    std::filesystem::path FilePath() const { return directory / fileName; }

    // The program's settings, read from the default folder on first use; tests and tools
    // put their own in place first.
    static Settings& Shared();
    static void SetShared(std::unique_ptr<Settings> settings) { shared = std::move(settings); }

private:
    void Load();
    bool Save();

    std::filesystem::path directory;
    std::map<std::string, int> values;
    bool corrupt = false; // the file holds something other than settings, not yet kept aside
    static inline std::unique_ptr<Settings> shared;
};
}
