/*
 * Prints a periodic text line per side from the live match state, without changing it. Sample
 * decides whether a line is due and WriteSide composes it, using the helpers above for whatever
 * needs counting, averaging or a placeholder. The only state kept between calls is the time of the
 * next line, so game time is expected to move forward. Empty references in the unit lists are
 * tolerated by the helpers.
 */
#include "app/MatchTrace.h"

#include "ai/AI.h"
#include "ai/AI_Army.h"
#include "ai/AI_Economy.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Hero.h"
#include "core/IProduction.h"
#include "core/InformationCommon.h"
#include "magic/HeroStat.h"
#include "units/Attack.h"
#include "units/Movement.h"

#include <algorithm>
#include <deque>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

namespace
{
// A null unit counts as not idle, so an emptied reference does not raise the idle count.
bool IsIdle(const Movement* unit)
{
    return unit && unit->IsFree();
}

// Goes through the unit's movement; an entry without one is not counted as idle, though it is
// still part of the unit total printed beside it.
int IdleCount(const std::vector<engine::Ref<Data>>& units)
{
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](const engine::Ref<Data>& unit) { return unit && IsIdle(unit->movement.Get()); }));
}

int IdleCount(const std::vector<engine::Ref<Movement>>& army)
{
    return static_cast<int>(std::count_if(army.begin(), army.end(), [](const engine::Ref<Movement>& unit) { return IsIdle(unit.Get()); }));
}

// Averages the positions on the ground plane: units at x 10, z 20 and x 20, z 40 give "(15, 30)".
// Height is left out.
std::string ArmyCentre(const std::vector<engine::Ref<Movement>>& army)
{
    Vector3 sum(0.0f);
    int count = 0;
    for (const engine::Ref<Movement>& unit : army)
        if (unit) {
            sum += unit->gameObject().position();
            ++count;
        }
    // Also covers a list holding nothing but empty references, which would otherwise divide by
    // zero.
    if (count == 0)
        return "-";
    sum /= static_cast<float>(count);
    std::ostringstream text;
    text << std::fixed << std::setprecision(0) << '(' << sum.x << ", " << sum.z << ')';
    return text.str();
}

// "Templar 3, Bloodlord 1 (dead)" in order of first appearance; "-" before any hero.
std::string Heroes(const std::deque<HeroStat>& records)
{
    if (records.empty())
        return "-";
    std::ostringstream text;
    for (const HeroStat& record : records) {
        // Comparing addresses recognises the first record, so the comma comes only between
        // entries, even when two records are equal.
        if (&record != &records.front())
            text << ", ";
        text << record.hero->Name << ' ' << record.level;
        if (!Attack::Exists(record.data))
            text << " (dead)";
    }
    return text.str();
}

// Null stands for nothing planned or drawn and prints as "-".
const char* NameOf(const IProduction* production)
{
    return production ? production->GetInformation().Name.c_str() : "-";
}
}

// The stream is held by reference and must outlive the trace.
MatchTrace::MatchTrace(std::ostream& out, double period) : out(out), period(period) {}

void MatchTrace::Sample(const std::vector<const Contender*>& sides, double gameSeconds)
{
    // The small tolerance lets a line through when summed frame times end a hair below the due
    // time. The first call at time 0 already writes.
    if (gameSeconds + 1e-9 < next)
        return;
    // Advances from the due time, not from the current one, so late frames do not shift the
    // rhythm: with a period of 10, a line written at 10.02 is followed by one due at 20. After a
    // long jump, each call catches up one period.
    next += period;
    for (const Contender* side : sides)
        WriteSide(*side, gameSeconds);
}

void MatchTrace::WriteSide(const Contender& side, double gameSeconds)
{
    // The width applies to the time alone, while the fixed notation with one decimal stays in
    // force for later floating-point values on the line.
    out << std::fixed << std::setprecision(1) << std::setw(7) << gameSeconds << "s side " << side.contenderId << ": gold "
        << side.resources.gold << " wood " << side.resources.wood << " food " << side.resources.food << '/' << side.foodLimit
        << " units " << side.armyUnit.size() << " (idle " << IdleCount(side.armyUnit) << ") army " << side.army.size()
        << " (idle " << IdleCount(side.army) << ") around " << ArmyCentre(side.army) << " buildings " << side.armyBuilding.size()
        << " heroes " << Heroes(side.heroStat);
    // The planner parts are optional; a side lacking one simply gets a shorter line.
    if (side.IsAIHaveEconomy()) {
        const AI_Economy& economy = *side.ai->economy;
        // An empty tree is turned into null first, since front on an empty container is undefined.
        out << " | progress " << economy.productionTreeId << " next " << NameOf(economy.productionTree.empty() ? nullptr : economy.productionTree.front())
            << " drawn " << NameOf(economy.drawnUnit) << " gold x" << economy.goldExtraction << '/' << economy.goldExtractionTarget << " wood x"
            << economy.woodExtraction << '/' << economy.woodExtractionTarget << " army target " << economy.foodLimitTarget;
    }
    if (side.IsAIHaveArmy()) {
        const AI_Army& army = *side.ai->army;
        out << " attacks " << army.attacksLaunched << " last at (" << army.lastAttackPosition.x << ", " << army.lastAttackPosition.y << ")";
    }
    out << '\n';
}
