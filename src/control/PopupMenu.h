#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

// The pause menu's actions, bound to its buttons by name, with the hover highlight of those
// buttons.
class PopupMenu : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<PopupMenu>& c);

    void Help(); // the help video in the system's browser
    void Restart();
    void Quit(); // an advertisement may show first, then the main menu
    void Resume();
    void Speed(); // toggles the game speed kept for resuming, 1x or 2x, shown on its button

    void PointerEnter(engine::GameObject* button);
    void PointerExit();
};
