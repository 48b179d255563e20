#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "control/Player.h"
#include "control/Steerage.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Info.h"
#include "core/Race.h"
#include "engine/AppServices.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "units/Creation.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr int unitsPerSide = 80;

// The real battle with 80 idle units a side, the user's all selected (a ring each, two groups
// on the bar) and the mouse resting over the HUD: the frame's logic with the HUD and the input
// at work (range 1) and with them switched off (range 0). The difference is what they cost.
void HudFrame(benchmark::State& state)
{
    std::vector<std::string> problems;
    if (!BattleScene::Register(ROTSOIL_DATA_DIR, problems)) {
        state.SkipWithError(problems.front().c_str());
        return;
    }
    engine::AppServices::SetNetworkReachable(false);
    engine::Screen::SetSize(1280, 720);
    BattleOptions options;
    options.map = "Forest";
    options.Apply();
    engine::SceneManager scenes;
    scenes.LoadNow(BattleScene::index);
    for (const auto& side : Info::controller->contender) {
        side->ai.Reset();
        Race& race = *side->race;
        for (int i = static_cast<int>(side->armyUnit.size()); i < unitsPerSide; ++i) {
            const Vector2 start = side->positionStart;
            const Vector3 at(start.x + static_cast<float>(i % 10) - 5.0f, 0.0f, start.y + 4.0f + static_cast<float>(i / 10));
            Creation::UnitNew(race.unit[static_cast<std::size_t>(i % 2)], *side, at);
        }
    }
    scenes.Frame(1.0f / 60.0f);
    const bool hud = state.range(0) == 1;
    Player& player = *Info::player;
    if (hud)
        player.ArmySelectAll();
    else {
        player.gameObject().GetComponent<Steerage>()->enabled = false;
        if (engine::GameObject* canvas = scenes.Current()->Find("Canvas"))
            if (auto* events = canvas->GetComponent<engine::EventSystem>())
                events->enabled = false;
        if (Info::controller->gameUI)
            Info::controller->gameUI->SetActive(false);
    }
    engine::Input::Reset();
    engine::Input::SetMousePosition(Vector2(100.0f, 60.0f)); // over the group bar
    for (auto _ : state)
        scenes.Frame(1.0f / 60.0f);
    state.SetLabel(hud ? "HUD and input on" : "HUD and input off");
    state.counters["units"] = static_cast<double>(Info::controller->contender[0]->armyUnit.size() + Info::controller->contender[1]->armyUnit.size());
    state.counters["selected"] = static_cast<double>(player.contender->army.size());
    engine::AppServices::SetNetworkReachable(std::nullopt);
}
BENCHMARK(HudFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}
