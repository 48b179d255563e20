/*
 * Turns the JSON library's parse exception into a false result and one problem line.
 */
#include "engine/JsonText.h"

namespace engine
{
bool JsonText::Parse(const std::string& file, const std::string& text, nlohmann::json& out, std::vector<std::string>& problems)
{
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& error) {
        problems.push_back(file + ": -: -: not valid JSON " + Reason(error));
        return false;
    }
}

std::string JsonText::Reason(const nlohmann::json::parse_error& error)
{
    // The message opens with a bracketed exception id, so the cut drops that along with the
    // prefix; text lacking the prefix passes whole.
    const std::string text = error.what();
    const std::string prefix = "parse error ";
    const std::size_t start = text.find(prefix);
    return start == std::string::npos ? text : text.substr(start + prefix.size());
}
}
