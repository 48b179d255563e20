/*
 * Flies a shell along a curve fixed at launch. Beginning takes the heading from the attacker and
 * derives `change` and `xEnd`; FixedUpdate then steps along the model's forward and pitches it
 * until `xEnd` is passed. Position is never compared with the target, so pitch alone ends the
 * flight, and FlightEnd either explodes or strikes the target directly.
 */
#include "units/MissileCannon.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/General.h"
#include "core/Info.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "magic/Environment.h"
#include "units/Attack.h"
#include "core/Sounds.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

namespace
{
Quaternion FromEuler(Vector3 degrees)
{
    // The glm constructor takes radians, while the class keeps its angles in degrees.
    return Quaternion(glm::radians(degrees));
}
}

void MissileCannon::Describe(engine::ClassBuilder<MissileCannon>& c)
{
    c.Name("MissileCannon")
        .Field("explosion", &MissileCannon::explosion)
        .Field("model", &MissileCannon::model)
        .Operation("Beginning", &MissileCannon::Beginning);
}

void MissileCannon::Beginning(MissileInfo info)
{
    missileInfo = std::move(info);
    engine::GameObject& self = gameObject();
    Sounds::At(Sounds::cannonShot, self.position());
    if (missileInfo.transform)
        self.SetRotation(missileInfo.transform->rotation());
    // The model's own local pitch is where the arc begins, so `xEnd` is relative to it.
    if (model)
        rotation = glm::degrees(glm::eulerAngles(model->localRotation));
    const Vector3 aim = missileInfo.collider ? missileInfo.collider->Bounds().center : self.position();
    const float distance = glm::length(Extends::ToVector2(aim) - Extends::ToVector2(self.position()));
    // At distance 5 the pitch changes 2 degrees per step: it passes 65 after 33 changes, and 34
    // steps of 0.152 cover about 5.2 units. At distance 10 it is 1 degree and 67 steps, about 10.2
    // units. The lower bound prevents a division by zero and caps the change at 100 degrees.
    change = pitchPerDistance / std::max(distance, nearest);
    xEnd = rotation.x + arc;
}

void MissileCannon::FixedUpdate()
{
    if (!model) {
        FlightEnd();
        return;
    }
    model->localRotation = FromEuler(rotation);
    engine::GameObject& self = gameObject();
    self.SetPosition(self.position() + step * model->forward());
    // Tested after the move, so the step whose pitch first exceeds `xEnd` is still flown.
    if (rotation.x > xEnd) {
        FlightEnd();
        return;
    }
    rotation.x += change;
}

float MissileCannon::BlastFactor(float distance)
{
    // With radius 2.5 and floor 0.2, damage is full up to 0.5, 0.6 at 1.5, 0.2 at 2.5 and zero
    // from 3.0 on.
    return std::clamp((blastRadius - distance) / blastRadius + blastFloor, 0.0f, 1.0f);
}

// The flying stops at once: the object goes at the end of the frame at the earliest, and the
// physics steps of the same frame come first.
void MissileCannon::FlightEnd()
{
    enabled = false;
    if (explosion) {
        Explode();
        engine::GameObject::Destroy(gameObject(), removalDelay);
        return;
    }
    if (Attack::Exists(missileInfo.target)) {
        missileInfo.target->Health(missileInfo.data.Get(), -missileInfo.damage, missileInfo.damageMagic);
        engine::GameObject::Destroy(gameObject());
        return;
    }
    engine::GameObject::Destroy(gameObject(), removalDelay);
}

void MissileCannon::Explode()
{
    if (model)
        engine::GameObject::Destroy(*model);
    // Removal waits for the end of the frame, so the object and missileInfo can still be used
    // below.
    engine::GameObject::Destroy(*this);
    const Vector3 impact = gameObject().position();
    Sounds::At(Sounds::cannonBlast, impact);
    const engine::PhysicsWorld* world = scene() ? engine::PhysicsWorld::Of(*scene()) : nullptr;
    if (world && Info::general && missileInfo.contender) {
        static std::vector<engine::Collider*> hits; // reused: explosions never nest
        world->OverlapSphere(impact, blastRadius, Info::general->layerArmyGround, hits);
        for (engine::Collider* hit : hits) {
            // Colliders without a Data or a side are skipped, and so is the shooter's whole team.
            Data* struck = hit->gameObject().GetComponent<Data>();
            if (!struck || !struck->contender || struck->contender->team == missileInfo.contender->team)
                continue;
            // Measured to the centre of the bounds, which for a wide body can lie beyond
            // blastRadius although its edge was hit.
            const float distance = glm::length(Extends::ToVector2(hit->Bounds().center) - Extends::ToVector2(impact));
            struck->Health(missileInfo.data.Get(), -missileInfo.damage * BlastFactor(distance), missileInfo.damageMagic);
        }
    }
    Environment::Explosion(*explosion, impact, blastRadius);
}
