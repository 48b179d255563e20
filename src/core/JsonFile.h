#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Reads a whole data file as JSON; a missing file or broken JSON becomes one problem line
// naming `record`, the kind of file, with the field "file" or "json".
class JsonFile
{
public:
    JsonFile() = delete;

    static bool Read(const std::string& file, const std::string& record, nlohmann::json& out, std::vector<std::string>& problems);
};
