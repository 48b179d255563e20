#pragma once

#include "engine/Bounds.h"
#include "engine/ClassBuilder.h"
#include "engine/Colour.h"
#include "engine/Component.h"

#include <string>

namespace engine
{
// What every drawn thing shares: a shared material by name (MaterialLibrary), whether it
// casts shadows, its world bounds and whether a camera showed it. Switching a renderer off
// (`enabled`) hides it without touching the object.
class Renderer : public Component
{
public:
    std::string material;
    bool castShadows = true;

    void SetMaterial(std::string name) { material = std::move(name); }
    Colour MaterialColour() const; // white when there is no material

    virtual Bounds bounds() const = 0;
    // Whether a camera showed it in the last frame drawn; without a window, whether it is
    // enabled and active.
    bool isVisible() const { return IsActiveAndEnabled() && !culled; }

    bool culled = false; // set by the scene renderer every frame it draws the object

protected:
    template <class T>
    static void DescribeRenderer(ClassBuilder<T>& c)
    {
        c.Field("material", static_cast<std::string T::*>(&Renderer::material))
            .Field("castShadows", static_cast<bool T::*>(&Renderer::castShadows))
            .Operation("SetMaterial", static_cast<void (T::*)(std::string)>(&Renderer::SetMaterial));
    }
};
}
