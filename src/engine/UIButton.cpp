/*
 * Turns clicks and hover changes into an operation called by name and then into the listeners
 * added in code. Click, PointerEnter and PointerExit share Send for the first part and Notify for
 * the second.
 */
#include "engine/UIButton.h"

#include "engine/Audio.h"
#include "engine/JsonEnum.h"

namespace engine
{
namespace
{
// Listed in the order of ClickArgument's values; a new value needs its name at the same position.
constexpr JsonEnum<ClickArgument, 2> argumentNames({"button", "number"});

void Notify(const std::vector<std::function<void()>>& listeners)
{
    for (const auto& listener : listeners)
        listener();
}
}

void from_json(const nlohmann::json& value, ClickArgument& argument) { argument = argumentNames.Read(value); }

void UIButton::Describe(ClassBuilder<UIButton>& c)
{
    c.Name("UIButton")
        .Field("interactable", &UIButton::interactable)
        .Field("target", &UIButton::target)
        .Field("onClick", &UIButton::onClick)
        .Field("onPointerEnter", &UIButton::onPointerEnter)
        .Field("onPointerExit", &UIButton::onPointerExit)
        .Field("clickArgument", &UIButton::clickArgument)
        .Field("number", &UIButton::number)
        .Field("clickSound", &UIButton::clickSound)
        .Operation("Click", &UIButton::Click);
}

// Members are copied by hand to leave the listeners out, so a new field must be added here or
// copies will fall back to its default.
UIButton::UIButton(const UIButton& other)
    : Component(other), interactable(other.interactable), target(other.target), onClick(other.onClick), onPointerEnter(other.onPointerEnter),
      onPointerExit(other.onPointerExit), clickArgument(other.clickArgument), number(other.number),
      clickSound(other.clickSound)
{
}

void UIButton::Click()
{
    Audio::Shared().Play(clickSound, std::nullopt);
    Send(onClick, clickArgument == ClickArgument::Number);
    Notify(clickListeners);
}

void UIButton::PointerEnter()
{
    Send(onPointerEnter, false);
    Notify(enterListeners);
}

void UIButton::PointerExit()
{
    Send(onPointerExit, false);
    Notify(exitListeners);
}

void UIButton::Send(const std::string& operation, bool withNumber)
{
    if (operation.empty())
        return;
    GameObject& receiver = target ? *target : gameObject();
    // The first component that knows the operation gets the call and the search ends; if none
    // does, nothing happens.
    for (const auto& component : receiver.Components())
        if (component->Class().FindOperation(operation)) {
            // The two calls pass different types, an int or an object pointer, so the choice can't
            // be folded into one argument.
            if (withNumber)
                component->Call(operation, number);
            else
                component->Call(operation, &gameObject());
            return;
        }
}
}
