#pragma once

#include "engine/Colour.h"
#include "engine/Ref.h"

#include <vector>

namespace engine
{
class GameObject;
class UIImage;
class UIText;
}

// The hover highlight of menu buttons: the hovered button's image and the texts on it take the
// highlight colours and get their own colours back when the pointer leaves.
class Interface
{
public:
    Interface() = delete;

    // The main menu sets the same values at the program's first start; they are also the
    // defaults so that a battle started straight from the command line highlights alike.
    inline static engine::Colour colorEnter{0.8f, 0.8f, 0.8f, 1.0f};
    inline static engine::Colour colorEnterText{1.0f, 1.0f, 1.0f, 1.0f};
    inline static engine::Colour colorExit{1.0f};     // the hovered image's own colour
    inline static engine::Colour colorExitText{1.0f}; // its first text's own colour
    inline static engine::Ref<engine::UIImage> imageOld;
    inline static std::vector<engine::Ref<engine::UIText>> textOld;

    static void PointerEnter(engine::UIImage& image);
    // A hovered button's object, as buttons pass it; one without an image only ends the last highlight.
    static void PointerEnter(engine::GameObject* button);
    static void PointerExit();
    static void ColorEnterExit(engine::Colour image, engine::Colour text);
};
