#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

// An arrow of the demo battlefield, flying again and again in an arc from `from` to `to`
// with its particle trail.
class DemoMissile : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<DemoMissile>& c) { c.Name("DemoMissile"); }

    Vector3 from{0.0f};
    Vector3 to{0.0f};
    float flight = 1.2f; // seconds per flight
    float height = 1.5f; // of the arc's top over the straight line

    void Update() override;

private:
    float clock = 0.0f;
};
