#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Ability;
class Data;

// Ends a summoned entity when the summoning ability's duration is over.
class Summon : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Summon>& c);

    engine::Ref<Data> data; // the summoned entity

    void Beginning(const Ability& ability, Data& summoned);
    void End();
};
