#include "app/DemoScene.h"
#include "engine/Scene.h"
#include "platform/OffscreenView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

// Frames of a battlefield with 160 animated units, health bars and particles over about
// 12 000 soil and fog tiles, drawn off screen at 1280 x 720. Reports frames per second and
// how a frame's time splits between its logic and its drawing (which waits for the picture
// to be finished, so that a software rasteriser's work is counted where it belongs), and the
// processor time of all threads a frame takes: a busy machine slows the frames but hardly
// changes the work, so two builds are best compared by it. The triangles a frame submits,
// shadow pass included, are counted too: unlike the times they do not move with the load.
namespace
{
using Clock = std::chrono::steady_clock;

void RenderFrame(benchmark::State& state)
{
    platform::OffscreenView view;
    std::string error;
    if (!view.Open(1280, 720, error)) {
        state.SkipWithError(("no display for OpenGL: " + error).c_str());
        return;
    }
    engine::Scene scene;
    DemoScene::Build(scene, static_cast<int>(state.range(0)), ROTSOIL_DATA_DIR);
    double logic = 0.0, drawing = 0.0;
    long frames = 0;
    const std::clock_t processorStart = std::clock();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        double drawn = 0.0;
        scene.Frame(1.0f / 60.0f, [&] {
            const Clock::time_point drawStart = Clock::now();
            view.Draw(&scene);
            platform::OffscreenView::Finish();
            drawn = std::chrono::duration<double>(Clock::now() - drawStart).count();
        });
        const double total = std::chrono::duration<double>(Clock::now() - start).count();
        logic += total - drawn;
        drawing += drawn;
        ++frames;
    }
    const double processor = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    const double perFrame = (logic + drawing) / static_cast<double>(frames);
    state.counters["fps"] = 1.0 / perFrame;
    state.counters["logic_ms"] = logic / static_cast<double>(frames) * 1000.0;
    state.counters["render_ms"] = drawing / static_cast<double>(frames) * 1000.0;
    state.counters["all_threads_ms"] = processor / static_cast<double>(frames) * 1000.0;
    state.counters["instances"] = view.Painter().Scene().LastFrame().instances;
    state.counters["draw_calls"] = view.Painter().Scene().LastFrame().drawCalls;
    state.counters["triangles"] = static_cast<double>(view.Painter().Scene().LastFrame().triangles);
}
}

BENCHMARK(RenderFrame)->Arg(160)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
