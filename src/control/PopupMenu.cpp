/*
 * Turns presses and hovers on the pause menu's buttons into calls on the engine, the controller
 * and the shared interface, keeping no state of its own.
 */
#include "control/PopupMenu.h"

#include "control/Interface.h"
#include "core/Controller.h"
#include "core/Engine.h"
#include "core/GameConfig.h"
#include "core/Info.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/UIText.h"

void PopupMenu::Describe(engine::ClassBuilder<PopupMenu>& c)
{
    // Buttons are bound by these strings, so changing one cuts off the buttons that still use the
    // old name.
    c.Name("PopupMenu")
        .Operation("Help", &PopupMenu::Help)
        .Operation("Restart", &PopupMenu::Restart)
        .Operation("Quit", &PopupMenu::Quit)
        .Operation("Resume", &PopupMenu::Resume)
        .Operation("Speed", &PopupMenu::Speed)
        .Operation("PointerEnter", &PopupMenu::PointerEnter)
        .Operation("PointerExit", &PopupMenu::PointerExit);
}

void PopupMenu::Help() { engine::AppServices::OpenURL(GameConfig::Shared().helpVideoAddress); }

void PopupMenu::Restart() { Engine::Restart(); }

void PopupMenu::Quit()
{
    Engine::InterstitalShow();
    Engine::SceneLoad(0);
}

// The menu's buttons all talk to this component, so that each one also gets the highlight;
// resuming is the controller's pause toggle.
void PopupMenu::Resume()
{
    // Since the call is a toggle, running it while the game is not paused would pause it.
    if (Info::controller)
        Info::controller->Pause();
}

void PopupMenu::Speed()
{
    if (!Info::controller)
        return;
    // Toggled before the label is written, because the text is chosen from the new gameSpeed: 2
    // gives "Speed 2x", any other value "Speed 1x". If the label is missing, the speed still
    // changes.
    Info::controller->SpeedToggle();
    if (engine::GameObject* label = gameObject().Find("Panel/Speed/Label"))
        if (auto* text = label->GetComponent<engine::UIText>())
            text->SetText(Info::controller->gameSpeed == 2.0f ? "Speed 2x" : "Speed 1x");
}

void PopupMenu::PointerEnter(engine::GameObject* button) { Interface::PointerEnter(button); }

void PopupMenu::PointerExit() { Interface::PointerExit(); }
