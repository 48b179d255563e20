#include "units/Movement.h"

#include "core/Data.h"
#include "engine/Animation.h"
#include "units/Attack.h"

#include <utility>

void Movement::Describe(engine::ClassBuilder<Movement>& c)
{
    c.Name("Movement").Field("animation", &Movement::animation).Field("attack", &Movement::attack).Field("data", &Movement::data);
}

void Movement::MovementStart(std::vector<Vector2> list, bool attackMove, Movement* movement, bool automatic)
{
    if (!automatic) {
        objectFollow = movement;
        attackPriority = attackMove;
    }
    move = true;
    path = std::move(list);
}

void Movement::MovementEnd()
{
    move = false;
    path.clear();
    attackPriority = true;
}

bool Movement::IsFree() const
{
    return !move && !(attack && attack->target);
}

void Movement::AnimationStop() {}
