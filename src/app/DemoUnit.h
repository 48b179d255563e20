#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

// A unit of the renderer's demo battlefield: it marches to and fro along its forward axis,
// or stands and fights, so that frames have moving, animated models to draw.
class DemoUnit : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<DemoUnit>& c) { c.Name("DemoUnit"); }

    float speed = 1.2f;  // world units per second while marching
    float reach = 4.0f;  // distance from the start point before it turns back
    bool fighting = false;

    void Start() override;
    void Update() override;

private:
    Vector3 origin{0.0f};
};
