#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"

#include <vector>

namespace engine { class Animation; }
class Attack;
class Data;

// Walking, following and the unit's animations come with the movement rules; until then an
// order only records its path.
class Movement : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Movement>& c);

    bool attackPriority = true; // false while a plain move order runs: the unit then ignores enemies
    bool move = false;          // walking a path
    engine::Ref<Movement> objectFollow;
    std::vector<Vector2> path; // remaining waypoints
    engine::Ref<engine::Animation> animation; // the unit's clips
    engine::Ref<Attack> attack;
    engine::Ref<Data> data;

    // `automatic` is true for moves the unit makes on its own; those keep the order state.
    void MovementStart(std::vector<Vector2> list, bool attackMove, Movement* movement, bool automatic);
    void MovementEnd();
    bool IsFree() const; // not walking and no attack target
    void AnimationStop();
};
