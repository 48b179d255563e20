/*
 * The tests check how ProceduralIcon picks a symbol and a level from a name, and that painted
 * icons keep the plain tile's rim. Pictures are compared as raw bytes, four to a pixel.
 */
#include "platform/ProceduralIcon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using platform::ProceduralIcon;
using Symbol = ProceduralIcon::Symbol;

TEST(ProceduralIconTest, ResearchAndAbilityNamesWithoutModelsGetTheSymbolOfTheirWordAndTheirLevel)
{
    struct Case
    {
        const char* name;
        Symbol symbol;
        int level;
    };
    // Symbol and level are found independently: Tower12 has no symbol yet gives level 12, so both
    // digits are read and no Lv is needed. Names without a number give 0.
    const Case cases[] = {
        {"ArmorLv1", Symbol::Shield, 1},       {"DamageLv3", Symbol::Sword, 3},      {"GoldExtraction", Symbol::Coin, 0},
        {"HeroUpgrade", Symbol::Star, 0},      {"PowerOfKnowlegde", Symbol::Star, 0}, {"Vampirism", Symbol::Drop, 0},
        {"HeavenlyJustice", Symbol::Burst, 0}, {"HolyShield", Symbol::Shield, 0},    {"Swordsman", Symbol::None, 0},
        {"Tower12", Symbol::None, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProceduralIcon::LookOf(c.name).symbol, c.symbol) << c.name;
        EXPECT_EQ(ProceduralIcon::LevelOf(c.name), c.level) << c.name;
    }
}

TEST(ProceduralIconTest, EveryIconSitsOnTheSameTileWithClearCorners)
{
    constexpr int size = 64;
    std::vector<std::uint8_t> tile, shield, coin;
    ProceduralIcon::Tile(size, tile);
    ProceduralIcon::Paint(ProceduralIcon::LookOf("ArmorLv2"), 2, size, shield);
    ProceduralIcon::Paint(ProceduralIcon::LookOf("GoldExtraction"), 0, size, coin);
    ASSERT_EQ(shield.size(), static_cast<std::size_t>(size * size * 4));
    // Byte 3 is the alpha of the first pixel.
    EXPECT_EQ(tile[3], 0);   // the top left corner is rounded off
    EXPECT_EQ(shield[3], 0); //
    // For size 64 this is (32 * 64 + 2) * 4 = 8200, the first byte of the third pixel in row 32.
    const std::size_t edge = (static_cast<std::size_t>(size / 2) * size + 2) * 4; // on the rim at mid height
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(shield[edge + static_cast<std::size_t>(c)], tile[edge + static_cast<std::size_t>(c)]);
        EXPECT_EQ(coin[edge + static_cast<std::size_t>(c)], tile[edge + static_cast<std::size_t>(c)]);
    }
    // Without this, two bare tiles would pass the rim checks.
    EXPECT_NE(shield, coin);
}
