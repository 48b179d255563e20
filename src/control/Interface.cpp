/*
 * Keeps at most one button highlighted. Entering a button undoes the last highlight, then saves
 * the image, its texts and their colours in static fields, from which leaving restores them.
 */
#include "control/Interface.h"

#include "engine/GameObject.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

void Interface::PointerEnter(engine::UIImage& image)
{
    // This must come first, since it paints with the saved colours that the lines below overwrite.
    PointerExit();
    imageOld = image;
    std::vector<engine::UIText*> texts;
    image.gameObject().GetComponentsInChildren(texts);
    textOld.assign(texts.begin(), texts.end());
    colorExit = image.colour;
    // Without texts the old colour stays, unused because textOld is empty too.
    if (!texts.empty())
        colorExitText = texts.front()->colour;
    ColorEnterExit(colorEnter, colorEnterText);
}

void Interface::PointerEnter(engine::GameObject* button)
{
    engine::UIImage* image = button ? button->GetComponent<engine::UIImage>() : nullptr;
    if (image)
        PointerEnter(*image);
    else
        PointerExit();
}

void Interface::PointerExit()
{
    ColorEnterExit(colorExit, colorExitText);
    imageOld.Reset();
    textOld.clear();
}

// A text that takes pointer events is a control of its own and keeps its colour.
void Interface::ColorEnterExit(engine::Colour image, engine::Colour text)
{
    if (!imageOld)
        return;
    imageOld->SetColour(image);
    for (const engine::Ref<engine::UIText>& each : textOld)
        if (each && !each->raycastTarget)
            each->SetColour(text);
}
