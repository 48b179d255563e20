#pragma once

#include "engine/Colour.h"

#include <map>
#include <string>
#include <vector>

namespace engine
{
// Named materials shared by renderers: a material is a colour (its alpha below 1 draws
// translucent). Team-colour parts of a model take the colour of their renderer's material,
// so giving an entity its side's colour is swapping one name.
class MaterialLibrary
{
public:
    static void Define(const std::string& name, Colour colour) { Materials()[name] = colour; }
    static bool Has(const std::string& name) { return Materials().count(name) > 0; }
    // Unknown names draw in `fallback` colour, so a missing material shows instead of failing.
    static Colour ColourOf(const std::string& name);

    // A file holds one object: {"TeamBlue": [0.2, 0.35, 0.9], ...}.
    static bool LoadFile(const std::string& file, std::vector<std::string>& problems);
    static bool LoadText(const std::string& file, const std::string& text, std::vector<std::string>& problems);

    static constexpr Colour fallback{1.0f, 0.0f, 1.0f, 1.0f};

private:
    static std::map<std::string, Colour>& Materials();
};
}
