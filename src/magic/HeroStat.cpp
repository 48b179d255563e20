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
constexpr float bonusPerLevel = 0.12f;     // of the type's damage and health
constexpr float armorBonusPerLevel = 0.1f; // of the type's armor, plus one
}

HeroStat::HeroStat(Spellcaster& spellcaster) : data(spellcaster.data), hero(static_cast<Hero*>(spellcaster.data->statistic)) {}

// Every victim is worth the same.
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
void HeroStat::LevelNew()
{
    const int cycle = level / 6 + 3;
    spellId = (spellId + 1) % cycle;
    ++spellLevel[static_cast<std::size_t>(spellId)];
    Upgrade& upgrade = *data->upgrade;
    upgrade.damage += hero->damage * bonusPerLevel;
    upgrade.armor += static_cast<int>(static_cast<float>(hero->armor) * armorBonusPerLevel) + 1;
    const int healthBonus = static_cast<int>(static_cast<float>(hero->health) * bonusPerLevel);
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
