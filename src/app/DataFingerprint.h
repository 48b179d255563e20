#pragma once

#include <cstdint>
#include <string>

// A hash of every file under the data folder, its relative path and its bytes, in the order
// of the sorted paths: a replay recorded with other data would not play the same match.
class DataFingerprint
{
public:
    DataFingerprint() = delete;

    // False, with `error` saying why, when the folder or one of its files cannot be read.
    static bool Of(const std::string& dataDir, std::uint64_t& fingerprint, std::string& error);
};
