/*
 * Loads one data file through three gates: opening, parsing and the test for an object at the top.
 * The first gate to fail adds one problem line and returns false.
 */
#include "core/JsonFile.h"

#include "core/DataProblem.h"
#include "engine/JsonText.h"

#include <fstream>
#include <sstream>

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
        // A top-level list parses well and is stored here before the object test refuses it, so
        // use `out` only after a true result.
        out = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        problems.push_back(DataProblem::Line(file, record, "json", "broken " + engine::JsonText::Reason(error)));
        return false;
    }
    if (!out.is_object()) {
        problems.push_back(DataProblem::Line(file, record, "json", "expected an object at the top of the file"));
        return false;
    }
    return true;
}
