/*
 * Keeps the match clock, switches time on and off, and brings the match to its end. The pause flag
 * picks a time scale of 0 or gameSpeed, while Info::gameEnd, once set, keeps Pause and SpeedToggle
 * from starting time again. An elimination runs from ContenderDefeat through ShowResult to a
 * delayed call of End by its registered name, which loads scene 0.
 */
#include "core/Controller.h"

#include "control/Player.h"
#include "core/Contender.h"
#include "core/Engine.h"
#include "core/Info.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UIText.h"
#include "magic/Corpse.h"
#include "core/Sounds.h"

#include <algorithm>

void Controller::Describe(engine::ClassBuilder<Controller>& c)
{
    c.Name("Controller")
        .Field("endText", &Controller::endText)
        .Field("gameUI", &Controller::gameUI)
        .Field("popupMenu", &Controller::popupMenu)
        .Operation("End", &Controller::End)
        .Operation("Pause", &Controller::Pause);
}

void Controller::Update()
{
    Info::gameTime = engine::Time::time();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Pause();
}

void Controller::Pause()
{
    if (Info::gameEnd)
        return;
    pause = !pause;
    engine::Time::SetTimeScale(pause ? 0.0f : gameSpeed);
    if (gameUI)
        gameUI->SetActive(!pause);
    if (popupMenu)
        popupMenu->SetActive(pause);
}

void Controller::SpeedToggle()
{
    gameSpeed = gameSpeed == 1.0f ? 2.0f : 1.0f;
    if (!pause && !Info::gameEnd)
        engine::Time::SetTimeScale(gameSpeed);
}

void Controller::ContenderDefeat(Contender& eliminated)
{
    // Cleared references and allies of the eliminated side do not count; without an enemy left,
    // the elimination does not touch teamLeft.
    const bool enemyLeft = std::any_of(contender.begin(), contender.end(), [&eliminated](const engine::Ref<Contender>& side) {
        return side && side.Get() != &eliminated && side->team != eliminated.team;
    });
    // Recorded before the early returns, so a later elimination that ends the match still reports
    // the user's defeat.
    if (eliminated.player)
        playerDefeat = true;
    if (!enemyLeft)
        return;
    // The value before the decrement decides: 1 ends the match now, 2 becomes 1 and play goes on.
    const std::uint8_t before = teamLeft--;
    if (before != 1)
        return;
    ShowResult();
    Sounds::Everywhere(playerDefeat ? Sounds::defeat : Sounds::victory);
    if (gameUI)
        gameUI->SetActive(false);
    engine::Time::SetTimeScale(0.0f);
    Info::gameEnd = true;
    Engine::InterstitalShow();
    DelayMessage("End", 3.0f);
}

void Controller::ShowResult()
{
    // Set before the return below, so the outcome is known even without a HUD.
    result = playerDefeat ? "Defeat" : "Victory";
    if (!endText || !gameUI || !gameUI->parent())
        return;
    engine::GameObject& text = engine::GameObject::Instantiate(*endText);
    Main::CanvasChildNew(*gameUI->parent(), text, Vector2(0.0f, 0.0f));
    if (auto* label = text.GetComponent<engine::UIText>()) {
        label->SetText(result);
        label->SetColour(playerDefeat ? engine::Colour(0.8f, 0.2f, 0.2f, 1.0f) : engine::Colour(0.2f, 0.2f, 0.8f, 1.0f));
    }
}

void Controller::DelayMessage(std::string message, float delay)
{
    StartRoutine("DelayMessage", DelayMessageRoutine(this, std::move(message), delay));
}

engine::Routine Controller::DelayMessageRoutine(Controller* controller, std::string message, float delay)
{
    // Real time is needed here: ContenderDefeat has already stopped game time.
    co_await engine::WaitRealSeconds{delay};
    controller->Call(message);
}

void Controller::End() { Engine::SceneLoad(0); }
