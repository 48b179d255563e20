/*
 * Times the separate steps that put a map on the field, each in its own benchmark: loading the
 * pieces and building the template, copying the template into a scene, laying the soil layer
 * alone, and spreading rot around a building. The game's classes are registered first in each,
 * then the pieces are loaded, and only then is anything built or copied. The soil benchmark also
 * reads AllocationCounter around each copy to work out the heap cost of a tile. Where a scene
 * outlives its pass, it is torn down and replaced while the timer is paused.
 */
#include "AllocationCounter.h"
#include "app/GameClasses.h"
#include "core/Building.h"
#include "core/Data.h"
#include "core/General.h"
#include "core/Info.h"
#include "core/Map.h"
#include "core/MapLayout.h"
#include "core/MapTemplates.h"
#include "core/SoilLayer.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"
#include "units/Grid.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The map at battle start: building its template from the data, copying it into the scene
// (which lays the soil), and the rot that spreads when an undead main building stands.
namespace
{
const std::string prefabs = ROTSOIL_DATA_DIR "/prefabs";

MapLayout Layout(const std::string& name)
{
    MapLayout layout;
    std::vector<std::string> problems;
    MapLayout::Load(MapLayout::FileOf(name, ROTSOIL_DATA_DIR), layout, problems);
    return layout;
}

void MapTemplateBuild(benchmark::State& state, const std::string& name)
{
    GameClasses::Register();
    const MapLayout layout = Layout(name);
    // The templates are made anew in each pass, so reading the pieces from disk is part of the
    // time, while reading the layout is not.
    for (auto _ : state) {
        MapTemplates templates;
        std::vector<std::string> problems;
        templates.LoadPieces(prefabs + "/map", problems);
        benchmark::DoNotOptimize(templates.Build(layout, name, problems));
    }
}

void MapCopy(benchmark::State& state, const std::string& name)
{
    GameClasses::Register();
    MapTemplates templates;
    std::vector<std::string> problems;
    templates.LoadPieces(prefabs + "/map", problems);
    const engine::GameObject& original = *templates.Build(Layout(name), name, problems);
    for (auto _ : state) {
        // The scene lives inside the loop, so creating it and tearing it down are timed along with
        // the copy, unlike in SoilLayerLay.
        engine::Scene scene;
        benchmark::DoNotOptimize(&engine::GameObject::Instantiate(original));
    }
}

// The soil alone, as the Forest has it (64 x 64 cells, 16 384 quarter tiles), laid into a
// scene: the time, and what each tile costs the heap (objects, components, their lists).
void SoilLayerLay(benchmark::State& state)
{
    GameClasses::Register();
    engine::ComponentRegistry::Register<SoilLayer>();
    engine::TemplateLibrary pieces;
    std::vector<std::string> problems;
    pieces.LoadFile(prefabs + "/map/Soil.json", problems);
    engine::GameObject layer("Soil");
    SoilLayer& soil = layer.AddComponent<SoilLayer>();
    soil.tile = pieces.Find(MapTemplates::soilPiece);
    soil.width = 64;
    soil.height = 64;
    // Four quarter tiles to a cell: 4 x 64 x 64 = 16 384.
    const double tiles = 4.0 * soil.width * soil.height;
    std::unique_ptr<engine::Scene> scene;
    double bytes = 0.0;
    double allocations = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // The old scene has to go before the new one is made and before the balance is read; freed
        // later, its blocks would be subtracted from what this layer holds.
        scene.reset(); // the previous layer's teardown is not timed
        scene = std::make_unique<engine::Scene>();
        const std::int64_t bytesBefore = AllocationCounter::LiveBytes();
        const std::uint64_t allocationsBefore = AllocationCounter::Count();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&engine::GameObject::Instantiate(layer));
        state.PauseTiming();
        // The balance keeps only what the layer still holds, while the count below also includes
        // blocks that were freed again during the copy.
        bytes += static_cast<double>(AllocationCounter::LiveBytes() - bytesBefore);
        allocations += static_cast<double>(AllocationCounter::Count() - allocationsBefore);
        state.ResumeTiming();
    }
    const double laid = tiles * static_cast<double>(state.iterations());
    state.counters["bytes_per_tile"] = bytes / laid;
    state.counters["allocations_per_tile"] = allocations / laid;
}

// An undead main building in the middle of the map: about 300 cells turn rotten.
void MapRottenSoilCreate(benchmark::State& state, const std::string& name)
{
    GameClasses::Register();
    MapTemplates templates;
    engine::TemplateLibrary pieces;
    std::vector<std::string> problems;
    templates.LoadPieces(prefabs + "/map", problems);
    pieces.LoadFile(prefabs + "/RottenSoil.json", problems);
    const engine::GameObject& original = *templates.Build(Layout(name), name, problems);
    // Each pass's Data points at this building, so it is declared before the scene and outlives
    // it.
    Building mausoleum;
    mausoleum.gridSize = 4;
    std::unique_ptr<engine::Scene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset(); // the previous battle's teardown is not timed
        scene = std::make_unique<engine::Scene>();
        Map& map = *engine::GameObject::Instantiate(original).GetComponent<Map>();
        // No Grid is set up here, so its static size is filled in from the map by hand.
        Grid::width = map.width;
        Grid::height = map.height;
        General& general = scene->CreateObject("General").AddComponent<General>();
        general.rottenSoil = pieces.Find("RottenSoil");
        Info::general = general;
        engine::GameObject& building = scene->CreateObject("Mausoleum");
        // Cells have whole-number centres, so an even footprint is centred between two of them: on
        // a map 64 wide this gives 31.5, and a building 4 wide covers cells 30 to 33.
        building.SetPosition(Vector3(map.width * 0.5f - 0.5f, 0.0f, map.height * 0.5f - 0.5f));
        Data& data = building.AddComponent<Data>();
        data.statistic = &mausoleum;
        state.ResumeTiming();
        // The only call that is timed; the copy of the map and the building were prepared during
        // the pause.
        map.RottenSoilCreate(data);
    }
    // Info is static and would otherwise still refer to the General of a scene that is destroyed
    // on return.
    Info::general.Reset();
}
}

BENCHMARK_CAPTURE(MapTemplateBuild, Wasteland, std::string("Wasteland"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapTemplateBuild, Forest, std::string("Forest"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapCopy, Wasteland, std::string("Wasteland"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapCopy, Forest, std::string("Forest"))->Unit(benchmark::kMillisecond);
BENCHMARK(SoilLayerLay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapRottenSoilCreate, Wasteland, std::string("Wasteland"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapRottenSoilCreate, Forest, std::string("Forest"))->Unit(benchmark::kMillisecond);
