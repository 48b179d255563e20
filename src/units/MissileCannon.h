#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"
#include "units/MissileInfo.h"

namespace engine { class GameObject; }

// An artillery shell: flies a fixed arc toward the point where its target stood at launch,
// pitching its model down by a constant amount per physics step; at the end it explodes with
// splash damage, or without an explosion hits its target wherever the target is.
class MissileCannon : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<MissileCannon>& c);

    static constexpr float step = 0.152f;         // flown per physics step along the model's forward
    static constexpr float pitchPerDistance = 10.0f; // degrees per step times the distance to the target
    static constexpr float arc = 65.0f;           // degrees the pitch turns through
    static constexpr float nearest = 0.1f;        // a target right under the gun still gets an arc
    static constexpr float blastRadius = 2.5f;
    static constexpr float blastFloor = 0.2f;     // share of damage at the blast's edge
    static constexpr float removalDelay = 2.0f;

    MissileInfo missileInfo;
    engine::Ref<engine::GameObject> explosion; // explosion template, or none
    engine::Ref<engine::GameObject> model;     // the shell's model child, pitched along the arc
    float change = 0.0f;       // pitch change per physics step, degrees
    Vector3 rotation{0.0f};    // the model's local Euler angles, degrees
    float xEnd = 0.0f;         // the pitch at which the flight ends

    void Beginning(MissileInfo info);
    void FixedUpdate() override;

    // Share of the damage at `distance` on the ground from the impact.
    static float BlastFactor(float distance);

private:
    void FlightEnd();
    void Explode();
};
