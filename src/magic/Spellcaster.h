#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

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

    // The body entered play: it takes over its type's record on the side, or starts one.
    void Beginning();
    bool HavingAdditionalEffect() const;
    bool HavingUnusedPoints() const;
    bool IsSpellUnlocked(int id) const; // spell `id` of the hero has been learned

private:
    // Position of the side's record of this hero's type; -1 before the type's first appearance.
    int RecordOfType() const;
    engine::Routine Regeneration();
};
