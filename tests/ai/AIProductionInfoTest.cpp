/*
 * Checks the AI production profiles against the race catalogues, then in running battles. The
 * schedule tests hold the side's thinking and call StartTreeEntry repeatedly, reading the
 * economy's targets and the army's food target after the steps. The last test covers how unit
 * weights turn into draws. The expected numbers mirror the profile data, so changing a profile
 * means changing them too.
 */
#include "ai/AIProductionInfo.h"
#include "ai/AI_Army.h"
#include "ai/AI_Economy.h"
#include "core/Contender.h"
#include "core/Race.h"
#include "support/AIBattle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr int humans = 0;
constexpr int undead = 1;
constexpr int passive = 0;
constexpr int aggressive = 2;

// One tree entry started: the schedules are checked and progress moves on.
void StartTreeEntry(AI_Economy& economy)
{
    economy.productionProgressCheck = true;
    economy.ProductionProgressCheck();
}
}

// Every building a profile names is exactly one building of its race, and every profile has
// one unit weight per AI unit category.
TEST(AIProductionInfoTest, ProfilesNameTheShippedCatalogue)
{
    AIBattle battle({.race0 = "Humans", .race1 = "Undead"});
    const AIProductionInfo::Table profiles = AIProductionInfo::Profiles();
    // The race index doubles as the side number, which works because side 0 plays Humans and side
    // 1 Undead.
    for (int race : {humans, undead}) {
        const Race& catalogue = *battle.Side(race).race;
        for (const AIProductionInfo& profile : profiles[static_cast<std::size_t>(race)]) {
            EXPECT_EQ(profile.unitPreferences.size(), catalogue.aiUnitCategory.size()) << catalogue.Name;
            // A misspelt name would count 0 and a duplicated one 2, so both fail.
            for (const std::string& name : profile.productionTree)
                EXPECT_EQ(std::count_if(catalogue.building.begin(), catalogue.building.end(), [&name](const Building& b) { return b.Name == name; }), 1)
                    << catalogue.Name << ": " << name;
            // Times and targets are paired lists; unequal lengths would leave an entry without its
            // partner.
            EXPECT_EQ(profile.armyLimitTime.size(), profile.armyLimitTarget.size());
            EXPECT_EQ(profile.goldExtractionTime.size(), profile.goldExtractionTarget.size());
            EXPECT_EQ(profile.woodExtractionTime.size(), profile.woodExtractionTarget.size());
        }
    }
}

TEST(AIProductionInfoTest, HumansPassiveWantsGoldAndWoodAtOnceAndAnArmyOnlyAtProgressThirteen)
{
    AIBattle battle({.race0 = "Humans", .ai0 = passive});
    battle.HoldThinking(0);
    AI_Economy& economy = battle.Economy(0);
    // The first step has run: it goes for gold, which is no tree entry.
    ASSERT_EQ(economy.productionTreeId, 1);
    EXPECT_EQ(economy.goldExtractionTarget, 6);
    EXPECT_EQ(economy.woodExtractionTarget, 3);
    EXPECT_EQ(economy.foodLimitTarget, 0);

    StartTreeEntry(economy);
    EXPECT_EQ(economy.woodExtractionTarget, 4);
    EXPECT_EQ(economy.goldExtractionTarget, 6);
    // Eleven calls follow the first, so the one after the loop is the thirteenth, where the food
    // target leaves 0.
    for (int entry = 2; entry <= 12; ++entry) {
        StartTreeEntry(economy);
        EXPECT_EQ(economy.foodLimitTarget, 0) << "after tree entry " << entry;
    }
    EXPECT_EQ(economy.goldExtractionTarget, 12);
    StartTreeEntry(economy);
    EXPECT_EQ(economy.foodLimitTarget, 80);
    EXPECT_EQ(battle.Army(0).foodTarget, 78);
}

TEST(AIProductionInfoTest, UndeadAggressiveArmyTargetNeverPassesThirty)
{
    AIBattle battle({.race1 = "Undead", .ai1 = aggressive});
    battle.HoldThinking(1);
    AI_Economy& economy = battle.Economy(1);
    // The peak is tracked from before the first entry, since the final value alone would hide an
    // earlier overshoot.
    int highest = economy.foodLimitTarget;
    for (int entry = 0; entry < 40; ++entry) {
        StartTreeEntry(economy);
        highest = std::max(highest, economy.foodLimitTarget);
    }
    EXPECT_EQ(highest, 30);
    // The army's own target sits 2 below the economy's: 30 gives 28 here, as 80 gives 78 for
    // Humans.
    EXPECT_EQ(battle.Army(1).foodTarget, 28);
}

// Only the first length - 1 weights are read: the last category takes every draw they leave.
TEST(AIProductionInfoTest, UnitDrawsFollowTheCumulativeWeights)
{
    AIBattle battle({.race0 = "Humans", .ai0 = aggressive});
    const AI_Economy& economy = battle.Economy(0); // weights 0.3, 0.7, 0, 0, 0, 0
    // Running sums of the first five weights: 0.3, then 0.3 + 0.7 = 1.0, which the zero weights
    // after it leave unchanged.
    EXPECT_EQ(economy.unitPreferences, (std::vector<float>{0.3f, 1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(economy.unitPreferencesLength, 5);
    struct Draw
    {
        float value;
        int category;
    };
    // A draw takes the first category whose sum lies above it, so 0.2999 gives 0 but 0.3 already
    // gives 1. No sum lies above 1.0, so that draw falls through to category 5.
    for (const Draw draw : {Draw{0.0f, 0}, Draw{0.2999f, 0}, Draw{0.3f, 1}, Draw{0.9999f, 1}, Draw{1.0f, 5}})
        EXPECT_EQ(economy.UnitCategory(draw.value), draw.category) << draw.value;
}
