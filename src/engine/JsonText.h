#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine
{
// Parses the text of a data file. A syntax error is one problem line that says where it is:
// "file: -: -: not valid JSON at line 3, column 2: syntax error ...". Nothing throws.
class JsonText
{
public:
    JsonText() = delete;

    static bool Parse(const std::string& file, const std::string& text, nlohmann::json& out, std::vector<std::string>& problems);
    // The parser's words after its own prefix: "at line 3, column 2: syntax error ...".
    static std::string Reason(const nlohmann::json::parse_error& error);
};
}
