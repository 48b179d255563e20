#pragma once

#include "engine/Ref.h"

namespace engine
{
class Collider;
class GameObject;
}
class Attack;
class Contender;
class Data;

// Everything a launched missile needs: whom to hit, for how much, and on whose behalf. The
// damage is computed when the record is made, so it is fixed at launch.
class MissileInfo
{
public:
    MissileInfo() = default;
    explicit MissileInfo(Attack& attack);

    engine::Ref<engine::Collider> collider; // the target's volume; the centre of its bounds is the aiming point
    engine::Ref<Contender> contender;       // the attacker's side, for friend or foe in explosions
    float damage = 0.0f;
    bool damageMagic = false;               // ignores armour
    engine::Ref<Data> data;                 // the attacker, credited with the damage; may be gone on impact
    engine::Ref<Data> target;
    engine::Ref<engine::GameObject> transform; // the attacker's placement; gives a shell its heading
};
