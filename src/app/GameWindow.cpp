#include "app/GameWindow.h"

#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "app/GameContent.h"
#include "app/MenuScene.h"
#include "engine/SceneManager.h"
#include "platform/Window.h"
#include "platform/WindowDriver.h"

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace
{
constexpr int windowWidth = 1280;
constexpr int windowHeight = 720;
}

int GameWindow::PlayBattle(const BattleOptions& options)
{
    std::vector<std::string> problems;
    if (!BattleScene::Register(ROTSOIL_DATA_DIR, problems)) {
        for (const std::string& problem : problems)
            std::cerr << problem << '\n';
        return 1;
    }
    RegisterRematch(options);
    options.Apply();
    platform::Window window;
    std::string error;
    if (!window.Open("Rotsoil", windowWidth, windowHeight, false, error)) {
        std::cerr << "rotsoil: cannot open the game window: " << error << '\n';
        return 1;
    }
    engine::SceneManager scenes;
    platform::WindowDriver driver(scenes, window);
    if (!driver.Initialise(error)) {
        std::cerr << "rotsoil: cannot draw in the game window: " << error << '\n';
        return 1;
    }
    driver.Painter().SetTemplates(std::bind_front(&GameContent::Template, &GameContent::Shared()));
    scenes.LoadNow(BattleScene::index);
    driver.Run();
    return 0;
}

// The window has no main menu yet. The settings are applied again (the same seed too), so the
// next match starts as this one did, whatever the last one left in the registry.
void GameWindow::RegisterRematch(const BattleOptions& options)
{
    engine::SceneManager::Register(MenuScene::index, [options](engine::Scene& scene) {
        options.Apply();
        BattleScene::Build(scene);
    });
}
