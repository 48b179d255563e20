#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <benchmark/benchmark.h>

namespace
{
// A component with no hooks, like a soil or fog tile's renderer data.
class IdleTile : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<IdleTile>& c) { c.Name("BenchIdleTile"); }
};

// One headless frame of a scene holding as many idle objects as a map's soil and fog layers.
void SceneFrameWithIdleObjects(benchmark::State& state)
{
    engine::Scene scene;
    engine::GameObject& layer = scene.CreateObject("Soil");
    for (int i = 0; i < state.range(0); ++i)
        scene.CreateObject("Tile", &layer).AddComponent<IdleTile>();
    for (auto _ : state)
        scene.Frame(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(SceneFrameWithIdleObjects)->Arg(12000)->Unit(benchmark::kMicrosecond);
}
