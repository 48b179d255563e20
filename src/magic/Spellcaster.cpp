#include "magic/Spellcaster.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/Hero.h"
#include "magic/HeroStat.h"

namespace
{
constexpr float regenerationPeriod = 5.0f;
constexpr float regenerationShare = 0.02f; // of the maximum health, per period
}

void Spellcaster::Describe(engine::ClassBuilder<Spellcaster>& c)
{
    c.Name("Spellcaster").Field("data", &Spellcaster::data);
}

// Every body regenerates, a reborn one too: the routine ends with the body it ran on. A new
// record applies its passive spells at once as well, since spell 0 is learned at level 1 and
// may be passive.
void Spellcaster::Beginning()
{
    Contender& side = *data->contender;
    const int found = RecordOfType();
    if (found >= 0) {
        heroId = found;
        side.heroStat[static_cast<std::size_t>(found)].Reborn(*this);
    } else {
        side.HeroAdd(*this);
        data->ActivePassive(heroStat->hero->spell);
    }
    StartRoutine("Regeneration", Regeneration());
}

bool Spellcaster::HavingAdditionalEffect() const
{
    return additionalEffect;
}

bool Spellcaster::HavingUnusedPoints() const
{
    return heroStat && heroStat->unused > 0;
}

bool Spellcaster::IsSpellUnlocked(int id) const
{
    if (!heroStat || id < 0 || id >= static_cast<int>(heroStat->spellLevel.size()))
        return false;
    return heroStat->spellLevel[static_cast<std::size_t>(id)] > 0;
}

int Spellcaster::RecordOfType() const
{
    const Contender& side = *data->contender;
    for (std::size_t i = 0; i < side.heroStat.size(); ++i)
        if (side.heroStat[i].hero == data->statistic)
            return static_cast<int>(i);
    return -1;
}

// A body killed earlier in the frame heals no more, though its object lasts until the frame's removals.
engine::Routine Spellcaster::Regeneration()
{
    for (;;) {
        co_await engine::WaitSeconds{regenerationPeriod};
        if (!data->destruction)
            data->HealthState(static_cast<float>(data->HealthMax()) * regenerationShare);
    }
}
