/*
 * Runs the game in one window from opening to closing. The three public ways to play differ only
 * in first scene, pace and preparation, and all end in Play. It registers the scenes, opens the
 * window and the driver, starts the sound, loads the first scene and runs the loop. Failed data,
 * window or drawing gives status 1; a normal end gives 0.
 */
#include "app/GameWindow.h"

#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "app/DataFolder.h"
#include "app/GameAudio.h"
#include "app/GameContent.h"
#include "app/MenuScene.h"
#include "app/PlayPace.h"
#include "app/ReplayRecorder.h"
#include "core/Engine.h"
#include "core/Initializer.h"
#include "engine/SceneManager.h"
#include "platform/Window.h"
#include "platform/WindowDriver.h"

#include <functional>
#include <iostream>

namespace
{
constexpr int windowWidth = 1280;
constexpr int windowHeight = 720;
}

int GameWindow::PlayMenu() { return Play(MenuScene::index, nullptr); }

int GameWindow::PlayBattle(const BattleOptions& options)
{
    options.Apply();
    return Play(BattleScene::index, nullptr);
}

int GameWindow::WatchBattle(engine::FramePace& pace, const std::function<void()>& prepare) { return Play(BattleScene::index, &pace, prepare); }

bool GameWindow::RegisterScenes(std::vector<std::string>& problems)
{
    const std::string dataDir = DataFolder::Path();
    if (!BattleScene::Register(dataDir, problems))
        return false;
    if (!MenuScene::Register()) {
        problems.push_back(dataDir + "/scenes: Menu: -: no menu scene template");
        return false;
    }
    return true;
}

int GameWindow::Play(int firstScene, engine::FramePace* pace, const std::function<void()>& prepare)
{
    std::vector<std::string> problems;
    // Comes before the window, so that bad data is reported on the error stream without a window
    // flashing up.
    if (!RegisterScenes(problems)) {
        for (const std::string& problem : problems)
            std::cerr << problem << '\n';
        return 1;
    }
    platform::Window window;
    std::string error;
    if (!window.Open("Rotsoil", windowWidth, windowHeight, false, error)) {
        std::cerr << "rotsoil: cannot open the game window: " << error << '\n';
        return 1;
    }
    // The driver is built on `scenes` and `window` and declared after them, so it is destroyed
    // first.
    engine::SceneManager scenes;
    platform::WindowDriver driver(scenes, window);
    if (!driver.Initialise(error)) {
        std::cerr << "rotsoil: cannot draw in the game window: " << error << '\n';
        return 1;
    }
    // The bound object is the static GameContent, which outlives the driver.
    driver.Painter().SetTemplates(std::bind_front(&GameContent::Template, &GameContent::Shared()));
    // The one start-up failure that does not end the game.
    if (!GameAudio::Start(GameContent::Shared().sounds, error))
        std::cerr << "rotsoil: playing without sound: " << error << '\n';
    PlayPace playing;
    driver.SetPace(pace ? pace : &playing);
    // The hook gets the Initializer of each battle, including those started later from the menu.
    // It holds its own copy of the folder path.
    if (!pace)
        BattleScene::setup = [dataDir = DataFolder::Path()](Initializer& initializer) { ReplayRecorder::Attach(initializer, dataDir); };
    // Must precede LoadNow, which builds the first scene.
    if (prepare)
        prepare();
    Engine::scene = firstScene; // what Restart reloads
    scenes.LoadNow(firstScene);
    driver.Run();
    // A battle left by closing the window is kept too, when `scenes` ends it on the way out.
    if (!pace)
        BattleScene::setup = nullptr;
    GameAudio::Stop();
    return 0;
}
