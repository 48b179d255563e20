#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
enum class ClickArgument
{
    Button, // the button's own object, as engine::GameObject*
    Number, // `number`, as int
};

// Turns pointer events on its widget (or on widgets under it) into calls. Each event calls
// the named operation on the first component of `target` (the button's object when empty)
// that has it, and every listener added in code. An operation that takes no argument ignores
// the one passed. Hover events pass the button's object.
class UIButton : public Component
{
public:
    static void Describe(ClassBuilder<UIButton>& c);

    bool interactable = true;
    Ref<GameObject> target;
    std::string onClick;
    std::string onPointerEnter;
    std::string onPointerExit;
    ClickArgument clickArgument = ClickArgument::Button;
    int number = 0;
    std::string clickSound = "Click"; // heard, wherever the camera is, on every click

    // For widgets built in code; copies of a template keep no listeners.
    std::vector<std::function<void()>> clickListeners;
    std::vector<std::function<void()>> enterListeners;
    std::vector<std::function<void()>> exitListeners;

    UIButton() = default;
    UIButton(const UIButton& other);

    void Click();
    void PointerEnter();
    void PointerExit();

private:
    void Send(const std::string& operation, bool withNumber);
};
}
