/*
 * Finds the folder for replays, writes a new one into it and then trims the folder. The order in
 * Keep matters: the folder is made first, a free name is found, and old replays go only after the
 * new one is written, so a failed write costs no older replay. Age is judged by file name alone,
 * not by file times.
 */
#include "app/ReplayFolder.h"

#include "app/ReplayFile.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

fs::path ReplayFolder::Path()
{
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data) / "rotsoil" / "replays";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "rotsoil" / "replays";
    return {};
}

bool ReplayFolder::Keep(const fs::path& folder, const ReplayFile& replay, std::time_t began, std::string& error)
{
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) {
        error = folder.string() + ": " + made.message();
        return false;
    }
    if (!replay.Write(FreeName(folder, began).string(), error))
        return false;
    RemoveOldest(folder);
    return true;
}

// Names sort as the matches began; two in one second get a number after the time.
fs::path ReplayFolder::FreeName(const fs::path& folder, std::time_t began)
{
    std::tm local{};
    localtime_r(&began, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    fs::path name = folder / (std::string(stamp) + extension);
    // With "..._18-05-09.replay" taken, this tries "..._18-05-09_2.replay", then "_3". Since '.'
    // sorts before '_', the unnumbered file stays ahead of its copies.
    for (int copy = 2; fs::exists(name); ++copy)
        name = folder / (std::string(stamp) + "_" + std::to_string(copy) + extension);
    return name;
}

void ReplayFolder::RemoveOldest(const fs::path& folder)
{
    std::vector<fs::path> replays;
    std::error_code listed;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, listed))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            replays.push_back(entry.path());
    if (replays.size() <= kept)
        return;
    std::sort(replays.begin(), replays.end());
    std::error_code removed; // a replay that will not go stays; the next match tries again
    // With 52 replays and `kept` at 50, this removes indexes 0 and 1, the oldest by name.
    for (std::size_t i = 0; i + kept < replays.size(); ++i)
        fs::remove(replays[i], removed);
}
