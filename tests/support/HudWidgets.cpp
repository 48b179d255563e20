/*
 * Builds the HUD's widget tree in code and points the UI's fields at it. The reference members are
 * filled in declaration order: the canvas comes first because the panels and the message hang
 * under it, and the training panel precedes the belt it holds. The constructor body then wires the
 * fields and adds the repeated slots and texts.
 */
#include "support/HudWidgets.h"

#include "control/UI.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

#include <string>

using engine::GameObject;

namespace
{
GameObject& Widget(GameObject& parent, const std::string& name)
{
    // The RectTransform goes on here for each widget, which is why the belt's can be fetched and
    // dereferenced without a check.
    GameObject& widget = parent.scene()->CreateObject(name, &parent);
    widget.AddComponent<engine::RectTransform>();
    return widget;
}

engine::UIImage& Image(GameObject& parent, const std::string& name)
{
    return Widget(parent, name).AddComponent<engine::UIImage>();
}

engine::UIText& Text(GameObject& parent, const std::string& name)
{
    engine::UIText& text = Widget(parent, name).AddComponent<engine::UIText>();
    // Labels ignore raycasts, so the key text cannot catch a pointer aimed at its button.
    text.raycastTarget = false;
    return text;
}

GameObject& Hidden(GameObject& object)
{
    object.SetActive(false);
    return object;
}

GameObject& ButtonTemplate(GameObject& canvas)
{
    GameObject& button = Hidden(Image(canvas, "CapabilityButton").gameObject());
    Text(button, "Key");
    return button;
}
}

HudWidgets::HudWidgets(UI& ui)
    : canvas(ui.scene()->CreateObject("Canvas")),
      capabilityPanel(Panel("CapabilityPanel")),
      capabilityButton(ButtonTemplate(canvas)),
      options(Panel("CapabilityOptions")),
      groupBar(Panel("GroupBar")),
      trainingPanel(Panel("TrainingPanel")),
      belt(*Image(trainingPanel, "Belt").GetComponent<engine::RectTransform>()),
      message(Text(canvas, "Message"))
{
    canvas.AddComponent<engine::Canvas>();
    // Creation order matters: Apply becomes child 0 and Cancel child 1, the order in which the
    // panel's children are told apart.
    Image(options, "Apply");
    Image(options, "Cancel");
    ui.capabilityObject = capabilityButton;
    ui.capabilityParent = capabilityPanel;
    ui.capabilityOptions = options;
    ui.groupParent = groupBar;
    ui.trainingParent = trainingPanel;
    ui.trainingStateBelt = belt;
    ui.communique = message;
    for (int i = 0; i < groupSlots; ++i)
        ui.groupImage.emplace_back(Image(groupBar, "Group" + std::to_string(i)));
    for (int i = 0; i < trainingSlots; ++i)
        ui.trainingImage.emplace_back(Image(trainingPanel, "Slot" + std::to_string(i)));
    // The order fixes the indexes in ui.resources: gold 0, wood 1, food 2.
    for (const char* name : {"Gold", "Wood", "Food"})
        ui.resources.emplace_back(Text(canvas, name));
}

GameObject& HudWidgets::Panel(const char* name)
{
    return Hidden(Image(canvas, name).gameObject());
}
