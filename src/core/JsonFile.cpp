#include "core/JsonFile.h"

#include "core/DataProblem.h"

#include <fstream>
#include <sstream>

namespace
{
// The parser's text after its own prefix: "at line 3, column 2: syntax error ...".
std::string ParseErrorReason(const nlohmann::json::parse_error& error)
{
    const std::string text = error.what();
    const std::string prefix = "parse error ";
    const std::size_t start = text.find(prefix);
    return start == std::string::npos ? text : text.substr(start + prefix.size());
}
}

bool JsonFile::Read(const std::string& file, const std::string& record, nlohmann::json& out, std::vector<std::string>& problems)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        problems.push_back(DataProblem::Line(file, record, "file", "cannot be read"));
        return false;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    try {
        out = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        problems.push_back(DataProblem::Line(file, record, "json", "broken " + ParseErrorReason(error)));
        return false;
    }
    if (!out.is_object()) {
        problems.push_back(DataProblem::Line(file, record, "json", "expected an object at the top of the file"));
        return false;
    }
    return true;
}
