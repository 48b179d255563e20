#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "app/DemoScene.h"
#include "app/GameContent.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "platform/OffscreenView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <time.h>

// Frames drawn off screen at 1280 x 720: a battlefield with 160 animated units, health bars
// and particles over about 12 000 soil and fog tiles, and a battle as the game plays it.
// Reports frames per second and how a frame's time splits between its logic and its drawing
// (which waits for the picture to be finished, so that a software rasteriser's work is
// counted where it belongs), and the processor time of all threads a frame takes: a busy
// machine slows the frames but hardly changes the work, so two builds are best compared by
// it. The triangles a frame submits, shadow pass included, are counted too: unlike the times
// they do not move with the load. The main thread's own processor time is reported apart:
// on a software rasteriser it runs the vertex work and the triangles' set-up, which the
// rasteriser's threads wait for, so it bounds the frame rate however many threads raster.
namespace
{
using Clock = std::chrono::steady_clock;
constexpr float frameTime = 1.0f / 60.0f;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool OpenView(benchmark::State& state, platform::OffscreenView& view)
{
    std::string error;
    if (view.Open(1280, 720, error))
        return true;
    state.SkipWithError(("no display for OpenGL: " + error).c_str());
    return false;
}

using Draw = std::function<void(engine::Scene*)>;

// Each iteration runs one frame through `frame`, which steps a scene and, in the step, has
// it drawn by the function it is handed.
void MeasureFrames(benchmark::State& state, platform::OffscreenView& view, const std::function<void(const Draw&)>& frame)
{
    double logic = 0.0, drawing = 0.0;
    long frames = 0;
    const std::clock_t processorStart = std::clock();
    const double mainThreadStart = ThreadSeconds();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        double drawn = 0.0;
        frame([&](engine::Scene* scene) {
            const Clock::time_point drawStart = Clock::now();
            view.Draw(scene);
            platform::OffscreenView::Finish();
            drawn = std::chrono::duration<double>(Clock::now() - drawStart).count();
        });
        const double total = std::chrono::duration<double>(Clock::now() - start).count();
        logic += total - drawn;
        drawing += drawn;
        ++frames;
    }
    const double processor = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    const double mainThread = ThreadSeconds() - mainThreadStart;
    const double perFrame = (logic + drawing) / static_cast<double>(frames);
    state.counters["fps"] = 1.0 / perFrame;
    state.counters["logic_ms"] = logic / static_cast<double>(frames) * 1000.0;
    state.counters["render_ms"] = drawing / static_cast<double>(frames) * 1000.0;
    state.counters["all_threads_ms"] = processor / static_cast<double>(frames) * 1000.0;
    state.counters["main_thread_ms"] = mainThread / static_cast<double>(frames) * 1000.0;
    state.counters["instances"] = view.Painter().Scene().LastFrame().instances;
    state.counters["draw_calls"] = view.Painter().Scene().LastFrame().drawCalls;
    state.counters["triangles"] = static_cast<double>(view.Painter().Scene().LastFrame().triangles);
}

void RenderFrame(benchmark::State& state)
{
    platform::OffscreenView view;
    if (!OpenView(state, view))
        return;
    engine::Scene scene;
    DemoScene::Build(scene, static_cast<int>(state.range(0)), ROTSOIL_DATA_DIR);
    MeasureFrames(state, view, [&scene](const Draw& draw) { scene.Frame(frameTime, [&] { draw(&scene); }); });
}

// The shipped battle from its start (Wasteland, Humans against Undead, seed 1): the soil of
// the whole map, the base and the fog, the computer side's first units coming in.
void RenderBattle(benchmark::State& state)
{
    platform::OffscreenView view;
    if (!OpenView(state, view))
        return;
    std::vector<std::string> problems;
    if (!engine::SceneManager::IsRegistered(BattleScene::index) && !BattleScene::Register(ROTSOIL_DATA_DIR, problems)) {
        state.SkipWithError("the battle's data does not load");
        return;
    }
    view.Painter().SetTemplates(std::bind_front(&GameContent::Template, &GameContent::Shared()));
    BattleOptions{}.Apply();
    engine::SceneManager scenes;
    scenes.LoadNow(BattleScene::index);
    MeasureFrames(state, view, [&scenes](const Draw& draw) { scenes.Frame(frameTime, [&] { draw(scenes.Current()); }); });
}
}

BENCHMARK(RenderFrame)->Arg(160)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(RenderBattle)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
