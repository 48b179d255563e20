#include "app/GameWindow.h"

#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "engine/SceneManager.h"
#include "platform/Window.h"
#include "platform/WindowDriver.h"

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
    scenes.LoadNow(BattleScene::index);
    driver.Run();
    return 0;
}
