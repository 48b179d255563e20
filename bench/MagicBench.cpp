/*
 * Measures what spell casting adds to the frame time of a real battle scene. CastingField loads
 * the battle with no computer player on either side and sets up pairs of caster and target;
 * CastWhereReady then starts a cast for each pair whose ability is free again. The benchmark runs
 * the same number of frames with and without those calls, on a fresh field each time, after an
 * untimed warm-up. The scene is reached through the static Info and BattleScene entries, so one
 * field must be gone before the next is built.
 */
#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "app/ComputerMatch.h"
#include "core/Ability.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Race.h"
#include "core/Unit.h"
#include "engine/AppServices.h"
#include "engine/HeadlessDriver.h"
#include "engine/SceneManager.h"
#include "magic/AbilitiesMethod.h"
#include "magic/Wizard.h"
#include "units/Creation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

// The shipped Humans battle on Wasteland, both sides idle, with 40 clerics of side 0 facing
// 40 swordsmen of side 1 out of each other's reach. With casting on (argument 1), every
// cleric casts "Overtiring" on a swordsman whenever its cool-down allows, through the side's
// ability executor: handler, timed effect and its visual. Reports the wall time of a frame
// of 1/60 s; compare the two arguments for what casting adds.
namespace
{
constexpr int casters = 40;
constexpr double warmUpSeconds = 2.0;
constexpr long measuredFrames = 1800; // 30 game seconds

// Falls back to the race's first unit when no name matches, so the list must not be empty.
// AbilityNamed works the same way.
Unit& UnitNamed(Race& race, const std::string& name)
{
    for (Unit& unit : race.unit)
        if (unit.Name == name)
            return unit;
    return race.unit.front();
}

Ability& AbilityNamed(Race& race, const std::string& name)
{
    for (Ability& ability : race.ability)
        if (ability.Name == name)
            return ability;
    return race.ability.front();
}

class CastingField
{
public:
    CastingField()
    {
        std::vector<std::string> problems;
        BattleScene::Register(ROTSOIL_DATA_DIR, problems);
        BattleOptions options;
        options.map = "Wasteland";
        options.race0 = "Humans";
        options.race1 = "Humans";
        options.seed = 1;
        options.Apply();
        engine::AppServices::SetNetworkReachable(false);
        Info::gameEnd = false;
        // The hook is static and is needed just while LoadNow builds the scene; it is cleared
        // right after, so that a later load does not run it.
        BattleScene::setup = [](Initializer& initializer) { ComputerMatch::Prepare(initializer, ComputerMatch::none, ComputerMatch::none); };
        scenes.LoadNow(BattleScene::index);
        BattleScene::setup = nullptr;

        Contender& user = *Info::controller->contender[0];
        Contender& enemy = *Info::controller->contender[1];
        Race& race = *user.race;
        Unit& cleric = UnitNamed(race, "Cleric");
        Unit& swordsman = UnitNamed(race, "Swordsman");
        overtiring = &AbilityNamed(race, "Overtiring");
        // The ability's index in the cleric's list, found by address rather than by name: with two
        // entries ahead of it the result is 2. The same index later asks for the cool-down and
        // tells the executor what is cast.
        position = static_cast<int>(std::find(cleric.capability.begin(), cleric.capability.end(), static_cast<ICapability*>(overtiring)) - cleric.capability.begin());
        for (int i = 0; i < casters; ++i) {
            // Four rows of ten: pair 0 has its cleric at (10, 14) and its swordsman at (10, 28),
            // pair 39 at (37, 18.5) and (37, 32.5). Each target stands 14 from its caster.
            const float x = 10.0f + static_cast<float>(i % 10) * 3.0f;
            const float z = 14.0f + static_cast<float>(i / 10) * 1.5f;
            clerics.emplace_back(Creation::UnitNew(cleric, user, Vector3(x, 0.0f, z)));
            targets.emplace_back(Creation::UnitNew(swordsman, enemy, Vector3(x, 0.0f, z + 14.0f)));
        }
        executor = user.abilitiesMethod;
    }

    ~CastingField() { Info::gameEnd = false; }

    // Every cleric whose cool-down is over casts on its swordsman; mana is topped up, so that
    // only the cool-down limits the casts.
    void CastWhereReady()
    {
        for (std::size_t i = 0; i < clerics.size(); ++i) {
            Data* caster = clerics[i].Get();
            Data* aimed = targets[i].Get();
            // Either unit of a pair may be gone, which leaves its reference empty; such a pair is
            // passed over and the indices of the others stay valid.
            if (!caster || !aimed || !caster->wizard || caster->wizard->IsUsed(position))
                continue;
            caster->wizard->mana = Wizard::manaFull;
            // One executor serves the whole side, so the ability and its index are set again
            // before each start.
            executor->ability = overtiring;
            executor->capabilityId = position;
            CapabilityTarget target(aimed->Position());
            target.transform = &aimed->gameObject();
            executor->AbilityStart(*caster, &target);
            ++casts;
        }
    }

    engine::SceneManager scenes;
    engine::HeadlessDriver driver{scenes};
    std::vector<engine::Ref<Data>> clerics;
    std::vector<engine::Ref<Data>> targets;
    engine::Ref<AbilitiesMethod> executor;
    Ability* overtiring = nullptr;
    int position = 0;
    long casts = 0;
};

void CastersOnCoolDown(benchmark::State& state)
{
    const bool casting = state.range(0) != 0;
    double wallSeconds = 0.0;
    long frames = 0;
    long casts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<CastingField>();
        field->driver.RunGameSeconds(warmUpSeconds);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        for (long frame = 0; frame < measuredFrames; ++frame) {
            // Casting comes before the frame, so the work a cast causes falls into measured
            // frames, and the call itself is timed as well.
            if (casting)
                field->CastWhereReady();
            field->driver.RunFrames(1);
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        frames += measuredFrames;
        // Must be read before the field is destroyed below.
        casts += field->casts;
        state.PauseTiming();
        field.reset();
        state.ResumeTiming();
    }
    // Microseconds per frame over all runs: three runs make 5400 frames, so 2.7 s of wall time
    // would give 500.
    state.counters["frame_us"] = wallSeconds / static_cast<double>(frames) * 1e6;
    state.counters["casts"] = benchmark::Counter(static_cast<double>(casts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(CastersOnCoolDown)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
}
