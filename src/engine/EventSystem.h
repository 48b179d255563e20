#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

#include <vector>

namespace engine
{
class UIButton;

// Finds the widgets under a screen point and turns the frame's clicks and taps into button
// clicks and hover events. One per scene; it reads engine::Input in its Update.
//
// A press goes to the topmost pointer target under the pointer, handled by the nearest
// UIButton at or above it; the button is clicked when the same pointer is released over it.
// Hidden widgets (inactive objects, disabled graphics) are never hit; among overlapping
// widgets the later sibling, drawn on top, wins.
class EventSystem : public Component
{
public:
    static void Describe(ClassBuilder<EventSystem>& c) { c.Name("EventSystem"); }

    void Update() override;

    // Pointer targets under the point, topmost first.
    static void RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits);
    static bool IsPointerOverUI(Vector2 screenPoint);
    // At the pointer: the first touch, else the mouse.
    static bool IsPointerOverUI();
    // The button that would take a press at the point, or null.
    static UIButton* ButtonAt(Vector2 screenPoint);

private:
    struct Press
    {
        int pointer; // finger id, or -1 for the mouse
        Ref<UIButton> button;
    };

    static std::vector<GameObject*>& Scratch(); // hit lists reused from call to call
    void Hover();
    void Begin(int pointer, Vector2 point);
    void End(int pointer, Vector2 point, bool click);

    Ref<UIButton> hovered;
    std::vector<Press> presses;
};
}
