#include "magic/Corpse.h"

#include "engine/GameObject.h"

Vector3 Corpse::Position() const
{
    return gameObject().position();
}
