#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Data;
class HeroStat;

// Joining the side's hero records, rebirth and health regeneration come with the heroes.
class Spellcaster : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Spellcaster>& c);

    bool additionalEffect = false; // the dark-flames bonus is active
    int heroId = 0;                // position of its record in the side's hero list
    HeroStat* heroStat = nullptr;  // its progress record, owned by the side for the whole match
    engine::Ref<Data> data;        // the hero's entity on the same object
};
