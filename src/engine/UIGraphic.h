#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Colour.h"
#include "engine/Component.h"

namespace engine
{
// What texts and images share: a colour, and whether the pointer can land on it
// (a pointer target blocks what lies under it and counts as "over the UI").
class UIGraphic : public Component
{
public:
    Colour colour{1.0f};
    bool raycastTarget = true;

    void SetColour(Colour value) { colour = value; }

protected:
    template <class T>
    static void DescribeGraphic(ClassBuilder<T>& c)
    {
        c.Field("colour", static_cast<Colour T::*>(&UIGraphic::colour))
            .Field("raycastTarget", static_cast<bool T::*>(&UIGraphic::raycastTarget))
            .Operation("SetColour", static_cast<void (T::*)(Colour)>(&UIGraphic::SetColour));
    }
};
}
