/*
 * Adds a subcommand that draws off screen and saves one PNG, taking its picture from a battle, the
 * demo scene or a single model. Register binds the arguments to shared options, and Run opens the
 * view, steps the chosen scene frame by frame and reads back the pixels after the last one. With
 * an icon name, Run hands over to DrawIcon, which steps no scene. Failures print to standard error
 * and give status 1.
 */
#include "app/ScreenshotCommand.h"

#include "app/BattleScene.h"
#include "app/DataFolder.h"
#include "app/DemoScene.h"
#include "app/GameContent.h"
#include "engine/SceneManager.h"
#include "platform/ModelIcon.h"
#include "platform/OffscreenView.h"
#include "platform/Screenshot.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>
#include <memory>
#include <regex>
#include <vector>

namespace
{
// A fixed step makes the frame count decide how far the scene has run, whatever the machine's
// speed: the default 30 frames are half a second.
constexpr float frameTime = 1.0f / 60.0f;
const engine::Colour teamBlue(0.18f, 0.36f, 0.92f, 1.0f);

// The battle is drawn only from data that loads whole: a broken folder is reported, never
// drawn as a blank or a stand-in picture.
bool RegisterBattle()
{
    std::vector<std::string> problems;
    // A battle scene that is already registered is used as it is, without loading the data again.
    if (engine::SceneManager::IsRegistered(BattleScene::index) || BattleScene::Register(DataFolder::Path(), problems))
        return true;
    for (const std::string& problem : problems)
        std::cerr << problem << '\n';
    return false;
}
}

void ScreenshotCommand::Register(CLI::App& app, int& status)
{
    // The parser writes into these options after Register has returned. The callback's copy of the
    // pointer keeps them alive, while `status` is held by reference and must outlive the parsing.
    auto options = std::make_shared<Options>();
    CLI::App* command = app.add_subcommand("screenshot", "Renders frames of a battle off screen and saves the last as a PNG.");
    command->add_option("--out", options->out, "the PNG file to write")->required();
    command->add_option("--size", options->size, "picture size WxH in pixels")
        ->check(CLI::Validator(
            [](std::string& text) {
                int width = 0, height = 0;
                return ParseSize(text, width, height) ? std::string() : "expected WxH, each from 16 to 8192, like 1280x720";
            },
            "WxH"))
        ->capture_default_str();
    command->add_option("--frames", options->frames, "frames to run before the picture is taken")->check(CLI::Range(1, 100000))->capture_default_str();
    command->add_flag("--demo", options->demo, "draw the renderer's demo battlefield instead of a battle");
    command->add_option("--icon", options->icon, "draw the model of this template alone, as the game's icons show it, on a clear background");
    options->battle.AddTo(*command);
    command->callback([&status, options] { status = Run(*options); });
}

bool ScreenshotCommand::ParseSize(const std::string& text, int& width, int& height)
{
    // At most four digits per number keep std::stoi from overflowing. "9000x720" passes the
    // pattern but fails the range test below, with the outputs already set; text that does not
    // match leaves them untouched.
    static const std::regex pattern(R"((\d{2,4})[xX](\d{2,4}))");
    std::smatch parts;
    if (!std::regex_match(text, parts, pattern))
        return false;
    width = std::stoi(parts[1]);
    height = std::stoi(parts[2]);
    return width >= 16 && width <= 8192 && height >= 16 && height <= 8192;
}

int ScreenshotCommand::Run(const Options& options)
{
    int width = 0, height = 0;
    // The result can be ignored: the option's validator ran this same parse on a given size, and
    // the default size fits.
    ParseSize(options.size, width, height);
    // The demo needs no registered battle, but an icon without --demo still passes through this
    // step.
    if (!options.demo && !RegisterBattle())
        return 1;
    platform::OffscreenView view;
    std::string error;
    if (!view.Open(width, height, error)) {
        std::cerr << "rotsoil screenshot: " << error << "\n";
        return 1;
    }
    // The icon is square and takes only the width, so the default 1280x720 gives 1280x1280. The
    // view opened above stays open while it is drawn.
    if (!options.icon.empty())
        return DrawIcon(options, width);
    view.Painter().SetTemplates(std::bind_front(&GameContent::Template, &GameContent::Shared()));
    engine::SceneManager scenes;
    // Stays null for a battle; below, this pointer decides which scene is stepped and drawn.
    std::unique_ptr<engine::Scene> demo;
    if (!options.demo) {
        // The battle's options are applied before the scene loads, so that it starts with them.
        options.battle.Apply();
        scenes.LoadNow(BattleScene::index);
    } else {
        demo = std::make_unique<engine::Scene>();
        DemoScene::Build(*demo, DemoScene::defaultUnits, DataFolder::Path());
    }
    for (int frame = 0; frame < options.frames; ++frame) {
        // The current scene is looked up when the drawing happens, not when the lambda is made.
        const auto render = [&] { view.Draw(demo ? demo.get() : scenes.Current()); };
        if (demo)
            demo->Frame(frameTime, render);
        else
            scenes.Frame(frameTime, render);
    }
    // Read once after the loop, so the file shows the last frame drawn.
    std::vector<std::uint8_t> pixels;
    view.ReadPixels(pixels);
    if (!platform::Screenshot::SavePng(options.out, width, height, pixels, error)) {
        std::cerr << "rotsoil screenshot: " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << options.out << " (" << width << "x" << height << ", " << options.frames << " frames)\n";
    return 0;
}

// The desktop icon is drawn this way: the game's own model of a building, square.
int ScreenshotCommand::DrawIcon(const Options& options, int size)
{
    std::vector<std::string> problems;
    if (!GameContent::Shared().Load(DataFolder::Path(), problems)) {
        for (const std::string& problem : problems)
            std::cerr << problem << '\n';
        return 1;
    }
    const engine::GameObject* model = GameContent::Shared().Template(options.icon);
    platform::ModelIcon icon;
    std::string error;
    std::vector<std::uint8_t> pixels;
    // The tests run in this order and stop at the first failure. An unknown template leaves
    // `error` empty, which is why the message below has its own text for that case.
    if (!model || !icon.Initialise(size, error) || !icon.Draw(*model, teamBlue, pixels)) {
        std::cerr << "rotsoil screenshot: " << (error.empty() ? "no model to draw for " + options.icon : error) << "\n";
        return 1;
    }
    if (!platform::Screenshot::SavePng(options.out, size, size, pixels, error)) {
        std::cerr << "rotsoil screenshot: " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << options.out << " (" << size << "x" << size << ", the model of " << options.icon << ")\n";
    return 0;
}
