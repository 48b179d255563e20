/*
 * Starts a whole battle from a setup and gives tests its sides, economies and armies. The options
 * and the preparing hook are static, so both are in place before the scene loads, and the
 * accessors work only after that.
 */
#include "support/AIBattle.h"

#include "ai/AI.h"
#include "ai/AI_Army.h"
#include "ai/AI_Economy.h"
#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Info.h"
#include "engine/AppServices.h"

#include <gtest/gtest.h>

AIBattle::AIBattle(const Setup& setup)
{
    std::vector<std::string> problems;
    EXPECT_TRUE(BattleScene::Register(ROTSOIL_DATA_DIR, problems));
    EXPECT_EQ(problems, std::vector<std::string>{});
    BattleOptions options;
    options.map = setup.map;
    options.race0 = setup.race0;
    options.race1 = setup.race1;
    options.seed = setup.seed;
    options.Apply();
    engine::AppServices::SetNetworkReachable(false);
    Info::gameEnd = false;
    // Copies the setup into the hook, which names the planners for both sides.
    BattleScene::setup = [setup](Initializer& initializer) { ComputerMatch::Prepare(initializer, setup.ai0, setup.ai1); };
    scenes.LoadNow(BattleScene::index);
    // Cleared so that a battle loaded later doesn't inherit these planners.
    BattleScene::setup = nullptr;
}

AIBattle::~AIBattle()
{
    BattleScene::setup = nullptr;
    Info::gameEnd = false;
}

Contender& AIBattle::Side(int id) const
{
    return *Info::controller->contender[static_cast<std::size_t>(id)];
}

AI_Economy& AIBattle::Economy(int id) const
{
    return *Side(id).ai->economy;
}

AI_Army& AIBattle::Army(int id) const
{
    return *Side(id).ai->army;
}

void AIBattle::HoldThinking(int id) const
{
    // Stops the routine by its name, which must match the one it was started under.
    Economy(id).StopRoutine("Thinking");
}

void AIBattle::Run(double seconds)
{
    driver.RunGameSeconds(seconds);
}
