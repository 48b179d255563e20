/*
 * Keeps one table of colours by name for the whole program and fills it from JSON. LoadFile reads
 * the file whole and hands the text to LoadText, which defines good entries as it goes, so a bad
 * entry is reported and costs only itself.
 */
#include "engine/MaterialLibrary.h"

#include "engine/JsonText.h"

#include "engine/JsonMath.h"

#include <fstream>
#include <sstream>

namespace engine
{
std::map<std::string, Colour>& MaterialLibrary::Materials()
{
    // Built on first use, so a Define made during static initialisation still finds a live map.
    static std::map<std::string, Colour> materials;
    return materials;
}

Colour MaterialLibrary::ColourOf(const std::string& name)
{
    const auto found = Materials().find(name);
    return found == Materials().end() ? fallback : found->second;
}

bool MaterialLibrary::LoadFile(const std::string& file, std::vector<std::string>& problems)
{
    std::ifstream in(file);
    if (!in) {
        problems.push_back(file + ": -: -: cannot open file");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(file, text.str(), problems);
}

bool MaterialLibrary::LoadText(const std::string& file, const std::string& text, std::vector<std::string>& problems)
{
    nlohmann::json data;
    if (!JsonText::Parse(file, text, data, problems))
        return false;
    if (!data.is_object()) {
        problems.push_back(file + ": -: -: expected an object");
        return false;
    }
    // Success means this call added no problems; those already in the caller's list don't count.
    const std::size_t before = problems.size();
    for (const auto& [name, value] : data.items()) {
        if (!value.is_array() || value.size() < 3 || value.size() > 4) {
            problems.push_back(file + ": " + name + ": colour: expected [r, g, b] or [r, g, b, a], got " + value.dump());
            continue;
        }
        try {
            // A failed conversion throws before Define runs, so the name keeps any colour it had.
            Define(name, value.get<Colour>());
        } catch (const nlohmann::json::exception&) {
            problems.push_back(file + ": " + name + ": colour: expected numbers, got " + value.dump());
        }
    }
    return problems.size() == before;
}
}
