#include "magic/HeroStat.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/Hero.h"
#include "core/Upgrade.h"
#include "magic/Spellcaster.h"

namespace
{
constexpr int levelMax = 10;
constexpr int expPerKill = 120;
constexpr float damageBonusPerLevel = 0.12f; // of the type's damage
constexpr int healthBonusPercent = 12;       // of the type's health, truncated
constexpr int armorBonusPercent = 10;        // of the type's armor, truncated, plus one

// Truncated toward zero in whole numbers, so no float rounding can drop a bonus by one.
int Percent(int value, int percent)
{
    return value * percent / 100;
}
}

HeroStat::HeroStat(Spellcaster& spellcaster) : data(spellcaster.data), hero(static_cast<Hero*>(spellcaster.data->statistic)) {}

// Every victim is worth the same, and one kill raises at most one level.
void HeroStat::Exp(Data&)
{
    if (level >= levelMax)
        return;
    exp += expPerKill;
    const int needed = 200 * level + 200;
    if (exp >= needed) {
        exp -= needed;
        LevelNew();
    }
}

// Spells are learned in a fixed cycle: the first three up to level 5, all four from level 6.
// The bonuses go to the side's record of the type, so a reborn body has them too.
void HeroStat::LevelNew()
{
    const int cycle = level / 6 + 3;
    spellId = (spellId + 1) % cycle;
    ++spellLevel[static_cast<std::size_t>(spellId)];
    Upgrade& upgrade = *data->upgrade;
    upgrade.damage += hero->damage * damageBonusPerLevel;
    upgrade.armor += Percent(hero->armor, armorBonusPercent) + 1;
    const int healthBonus = Percent(hero->health, healthBonusPercent);
    upgrade.health += healthBonus;
    data->HealthState(static_cast<float>(healthBonus));
    ++level;
    ++unused;
    data->ActivePassive(hero->spell);
    data->contender->CapabilityUpdateIfVisible(*data);
}

void HeroStat::Reborn(Spellcaster& spellcaster)
{
    spellcaster.heroStat = this;
    data = spellcaster.data;
    data->ActivePassive(hero->spell);
}
