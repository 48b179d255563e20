#pragma once

#include "magic/AbilitiesMethod.h"

#include <span>
#include <string>
#include <string_view>

namespace engine { class ParticleSystem; }

// The handlers of the hero spells that place a spell object in the world (projectiles, zones,
// the blizzard) and of the dark-flames bonus that strengthens three of them, each named after
// its ability without blanks. A strengthening is fixed when the object is made and stays with
// it, whatever happens to the bonus afterwards.
class SpellObjectCatalogue
{
public:
    SpellObjectCatalogue() = delete;

    // What the ability's template must carry for its handler to have an effect.
    enum class SpellObject
    {
        None,              // the handler places nothing
        Fireball,          // a projectile
        ExplodingFireball, // a projectile whose first child is a zone it sets off
        Barrier,           // a zone
        TickingBarrier,    // a zone that ticks: its damage comes at the ticks
        Blizzard,
    };

    struct Entry
    {
        std::string_view name;
        AbilitiesMethod::Handler handler;
        SpellObject object;
    };
    static std::span<const Entry> Handlers();
    // For a handler name (an ability's name without blanks); None when it is not one of these.
    static SpellObject ObjectNeeded(std::string_view handlerName);

private:
    // Projectiles, from the caster towards the target point.
    static void BlueFireball(AbilitiesMethod& m);
    static void BreathOfDeath(AbilitiesMethod& m);
    // Zones.
    static void DarkRitual(AbilitiesMethod& m);
    static void IceVolcano(AbilitiesMethod& m);
    static void PurifyingFire(AbilitiesMethod& m);
    static void WallOfColdFire(AbilitiesMethod& m);
    // The storm, which holds its caster while it strikes.
    static void Blizzard(AbilitiesMethod& m);
    // The hero's bonus, put out by the scheduled "DarkFlamesEnd".
    static void DarkFlames(AbilitiesMethod& m);

    // Purple particles for an object made while dark flames burn.
    static void DarkFlamesEffect(const AbilitiesMethod& m, engine::ParticleSystem& particle);
    // Schedules the executor's operation `name` + "End" after the ability's duration.
    static void ReinforcementDisable(AbilitiesMethod& m, const std::string& name);
};
