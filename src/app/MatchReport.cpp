/*
 * Measures a match by difference and by sampling, then prints the result. Baseline comes first and
 * stores each side's running counters, Sample follows once per frame to raise peaks and add up
 * time, and Finish combines both with the closing state into the public fields, which the two
 * writers only read. The private vectors are indexed by a side's position in the list, so the
 * sides must come in the same order in every call.
 */
#include "app/MatchReport.h"

#include "ai/AI.h"
#include "ai/AI_Army.h"
#include "core/Contender.h"
#include "core/Race.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iomanip>
#include <ostream>

// The counters on a side run on from before the match, so their values are kept here and
// subtracted in Finish. Calling it again starts a new measurement.
void MatchReport::Baseline(const std::vector<const Contender*>& sides)
{
    startUnits.clear();
    startBuildings.clear();
    peakFood.clear();
    goldShortSeconds.assign(sides.size(), 0.0);
    // The first Sample therefore counts its time from game second 0.
    lastSample = 0.0;
    for (const Contender* side : sides) {
        startUnits.push_back(side->unitsAdded);
        startBuildings.push_back(side->buildingsCompleted);
        peakFood.push_back(side->resources.food);
    }
}

// The stock seen now stood since the last sample.
void MatchReport::Sample(const std::vector<const Contender*>& sides, double game)
{
    // Resizing only adds entries and keeps those already measured, so a side that Baseline did not
    // see starts at zero instead of being read past the end.
    peakFood.resize(std::max(peakFood.size(), sides.size()), 0);
    goldShortSeconds.resize(std::max(goldShortSeconds.size(), sides.size()), 0.0);
    for (std::size_t i = 0; i < sides.size(); ++i) {
        peakFood[i] = std::max(peakFood[i], sides[i]->resources.food);
        // The test is strict: a side with exactly 100 gold is not short. With samples at 10.0 and
        // 10.5 and 80 gold at the second, 0.5 seconds are added.
        if (sides[i]->resources.gold < goldShort)
            goldShortSeconds[i] += game - lastSample;
    }
    // Moved only after the loop, since each side needs the same span.
    lastSample = game;
}

void MatchReport::Finish(const std::vector<const Contender*>& contenders, bool decided, double game, double wall)
{
    gameSeconds = game;
    wallSeconds = wall;
    sides.clear();
    // Stays empty, and is printed as no winner, unless the match was decided and a side still has
    // a building.
    winner.reset();
    for (std::size_t i = 0; i < contenders.size(); ++i) {
        const Contender& side = *contenders[i];
        Side report;
        report.id = side.contenderId;
        report.race = side.race ? side.race->Name : "";
        report.gold = side.resources.gold;
        report.wood = side.resources.wood;
        report.food = side.resources.food;
        report.foodLimit = side.foodLimit;
        report.units = static_cast<int>(side.armyUnit.size());
        report.buildings = static_cast<int>(side.armyBuilding.size());
        // A side with 5 units counted at the start and 12 now trained 7. Without a baseline entry
        // the whole counter is reported.
        report.unitsTrained = side.unitsAdded - (i < startUnits.size() ? startUnits[i] : 0);
        report.buildingsBuilt = side.buildingsCompleted - (i < startBuildings.size() ? startBuildings[i] : 0);
        // The check comes before ai and army are followed; a side without an army planner reports
        // 0.
        report.attacksLaunched = side.IsAIHaveArmy() ? side.ai->army->attacksLaunched : 0;
        // The closing food is included because it may have risen after the last sample.
        report.peakFood = std::max(i < peakFood.size() ? peakFood[i] : 0, side.resources.food);
        report.goldShortSeconds = i < goldShortSeconds.size() ? goldShortSeconds[i] : 0.0;
        // The first side to lose its last building ends the match; the one still standing won.
        if (decided && report.buildings > 0)
            winner = report.id;
        sides.push_back(report);
    }
}

void MatchReport::WriteJson(std::ostream& out) const
{
    // The ordered variant keeps the keys as inserted, where plain json would sort them by name.
    nlohmann::ordered_json report;
    report["winner"] = winner ? nlohmann::ordered_json(*winner) : nlohmann::ordered_json(nullptr);
    report["gameSeconds"] = gameSeconds;
    report["wallSeconds"] = wallSeconds;
    report["sides"] = nlohmann::ordered_json::array();
    for (const Side& side : sides)
        report["sides"].push_back({{"id", side.id},
                                   {"race", side.race},
                                   {"gold", side.gold},
                                   {"wood", side.wood},
                                   {"food", side.food},
                                   {"foodLimit", side.foodLimit},
                                   {"units", side.units},
                                   {"buildings", side.buildings},
                                   {"unitsTrained", side.unitsTrained},
                                   {"buildingsBuilt", side.buildingsBuilt},
                                   {"attacksLaunched", side.attacksLaunched},
                                   {"peakFood", side.peakFood},
                                   {"goldShortSeconds", side.goldShortSeconds}});
    // Without an indent argument dump gives a single line, so a reader can take one report per
    // line.
    out << report.dump() << '\n';
}

void MatchReport::WriteText(std::ostream& out) const
{
    out << "winner: " << (winner ? "side " + std::to_string(*winner) : std::string("none")) << '\n'
        << std::fixed << std::setprecision(1) << "game time: " << gameSeconds << " s, wall time: " << std::setprecision(2) << wallSeconds << " s\n";
    for (const Side& side : sides)
        out << "side " << side.id << " (" << side.race << "): " << side.gold << " gold, " << side.wood << " wood, food " << side.food << "/"
            << side.foodLimit << ", " << side.units << " units, " << side.buildings << " buildings, trained " << side.unitsTrained << ", built "
            << side.buildingsBuilt << ", attacks " << side.attacksLaunched << ", peak food " << side.peakFood << '\n';
}
