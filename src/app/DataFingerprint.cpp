/*
 * Lists the regular files below the data folder, sorts them by relative path and feeds each one's
 * name and bytes into a single hash. The result does not depend on where the folder lies or on the
 * order in which the system lists it.
 */
#include "app/DataFingerprint.h"

#include "engine/FileBytes.h"
#include "engine/Fnv1aHash.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace
{
namespace fs = std::filesystem;

bool SortedFiles(const fs::path& root, std::vector<fs::path>& files, std::error_code& failure)
{
    for (fs::recursive_directory_iterator entry(root, failure), end; !failure && entry != end; entry.increment(failure))
        if (entry->is_regular_file(failure))
            files.push_back(entry->path().lexically_relative(root));
    // Generic paths sort the same on every system.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.generic_string() < b.generic_string(); });
    return !failure;
}

// The name goes in before the contents, each after its length. Without lengths, file "a" holding
// "bc" and file "ab" holding "c" would add the same characters.
bool AddFile(engine::Fnv1aHash& hash, const fs::path& file, const std::string& name, std::string& bytes, std::string& error)
{
    if (!engine::FileBytes::Read(file, bytes, error))
        return false;
    // The lengths keep the path and the bytes of one file from running into the next.
    hash.Add(static_cast<std::uint64_t>(name.size()));
    hash.Add(name);
    hash.Add(static_cast<std::uint64_t>(bytes.size()));
    hash.Add(bytes);
    return true;
}
}

bool DataFingerprint::Of(const std::string& dataDir, std::uint64_t& fingerprint, std::string& error)
{
    std::vector<fs::path> files;
    std::error_code failure;
    if (!SortedFiles(dataDir, files, failure)) {
        error = "cannot read the data folder " + dataDir + ": " + failure.message();
        return false;
    }
    engine::Fnv1aHash hash;
    std::string bytes;
    for (const fs::path& file : files)
        if (std::string why; !AddFile(hash, fs::path(dataDir) / file, file.generic_string(), bytes, why)) {
            error = (fs::path(dataDir) / file).string() + ": " + why;
            return false;
        }
    // Written only after every file was read, so a failed call leaves the caller's value
    // untouched.
    fingerprint = hash.Value();
    return true;
}
