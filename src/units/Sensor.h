#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Attack;

// The trigger of a fighter's "Detektor" child: tells the fighter's attack which bodies come
// into and leave its detection volume.
class Sensor : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Sensor>& c) { c.Name("Sensor").Field("attack", &Sensor::attack); }

    engine::Ref<Attack> attack;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
