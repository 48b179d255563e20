#pragma once

#include "engine/Vectors.h"

namespace engine
{
class GameObject;
class RectTransform;
class UIText;
}
class UI;

// The widgets a battle HUD's fields name, laid out in code under a canvas of the UI's scene
// and wired into that UI: the capability panel with its button template (an image with a
// key label), the targeting panel (apply, cancel), the group bar, the training panel with its
// slots and belt, the message line and the resource texts. Panels start hidden.
class HudWidgets
{
public:
    static constexpr int groupSlots = 4;
    static constexpr int trainingSlots = 5;

    explicit HudWidgets(UI& ui);

    engine::GameObject& canvas;
    engine::GameObject& capabilityPanel;
    engine::GameObject& capabilityButton; // the template, kept hidden outside the panel
    engine::GameObject& options;          // first child apply, second cancel
    engine::GameObject& groupBar;
    engine::GameObject& trainingPanel;
    engine::RectTransform& belt;
    engine::UIText& message;

private:
    engine::GameObject& Panel(const char* name);
};
