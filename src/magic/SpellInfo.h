#pragma once

#include "engine/Ref.h"

class Contender;
class Data;

// What a spell object knows of its owner: the entity credited with its damage and given its
// bonuses, that entity's side, and the spell's strength.
class SpellInfo
{
public:
    SpellInfo(Data& data, float value);

    engine::Ref<Contender> contender;
    engine::Ref<Data> data;
    float value = 0.0f;
};
