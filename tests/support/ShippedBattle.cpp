/*
 * Opens the real battle scene for a test and resets the global settings afterwards. Open returns
 * false with a problem text if registration fails, before it has changed the network setting.
 */
#include "support/ShippedBattle.h"

#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Info.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

#include <vector>

bool ShippedBattle::Open(engine::SceneManager& scenes, const BattleOptions& options, std::string& problem)
{
    std::vector<std::string> problems;
    if (!BattleScene::Register(ROTSOIL_DATA_DIR, problems)) {
        problem = problems.empty() ? "no battle scene" : problems.front();
        return false;
    }
    engine::AppServices::SetNetworkReachable(false);
    // Where a finished match goes: an empty stand-in, since these tests end in the battle.
    engine::SceneManager::Register(0, [](engine::Scene& scene) { scene.CreateObject("Menu"); });
    // Applied before loading, so the scene is built with these options in force.
    options.Apply();
    scenes.LoadNow(BattleScene::index);
    // The sides are reached through the loaded scene's controller, so their ai can be detached
    // only now.
    for (const auto& side : Info::controller->contender)
        side->ai.Reset();
    return true;
}

void ShippedBattle::Close()
{
    engine::Time::SetTimeScale(1.0f);
    engine::AppServices::SetNetworkReachable(std::nullopt);
}
