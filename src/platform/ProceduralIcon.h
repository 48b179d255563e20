#pragma once

#include "engine/Colour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{
// Icons drawn in code, for names with no model to show. Every icon sits on the same dark
// rounded tile; a symbol tells the kind at a glance (a shield for armour, a sword for damage,
// a coin for gold, a star for knowledge and upgrades, a drop for drained life, a burst for
// spells) and a badge shows the level a name ends in ("ArmorLv2": a shield with a 2).
// Pictures are RGBA with straight alpha, rows from the top down.
class ProceduralIcon
{
public:
    enum class Symbol
    {
        None,
        Shield,
        Sword,
        Coin,
        Star,
        Drop,
        Burst,
    };

    struct Look
    {
        Symbol symbol = Symbol::None;
        engine::Colour tint{1.0f}; // the symbol's main colour
    };

    // The look a word of the name calls for, in any letter case; symbol None when no word is known.
    static Look LookOf(const std::string& name);
    // The number the name ends in ("DamageLv3": 3), 0 when none.
    static int LevelOf(const std::string& name);

    // The tile alone, size x size, for a model to be drawn over.
    static void Tile(int size, std::vector<std::uint8_t>& rgba);
    // The tile with the symbol, and a badge with the level when it is above 0.
    static void Paint(const Look& look, int level, int size, std::vector<std::uint8_t>& rgba);
    // Lays `picture` (of the same size) over `rgba`.
    static void Over(const std::vector<std::uint8_t>& picture, std::vector<std::uint8_t>& rgba);
};
}
