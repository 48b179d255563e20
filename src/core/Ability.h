#pragma once

#include "core/CapabilityCommon.h"
#include "core/ProducibleRecord.h"

#include <string>

namespace engine { class GameObject; }

// A race ability: a command that casters use, researched first in a building when it
// requires an upgrade.
class Ability : public ProducibleRecord<CapabilityCommon>
{
public:
    using InformationCommon::Check;

    bool Check(Data& data) const override;
    void CapabilityStart(AbilitiesMethod& abilitiesMethod, Contender& contender) override;
    void Begin(Data& data) override;
    void Cancel(Data& data) override;
    void Finish(Data& data) override;
    void Queue(Data& data) override;
    // How close a caster that had to walk must come before it casts.
    virtual float AbilityRange(Data& data) const;

    std::string prefabName;         // visual or spell object the handler copies into the world
    engine::GameObject* prefab = nullptr; // that template; it lives in the template library for the whole process
    float cooldown = 0.0f;          // seconds
    int mana = 0;                   // cost, and the least mana a caster needs
    float duration = 0.0f;          // seconds; meaning per handler
    int range = 0;                  // radius of its area or search, not the casting distance
    float value = 0.0f;             // base strength; meaning per handler
    bool indicated = true;          // the user picks a target
    bool passive = false;           // never cast; applied to heroes automatically
    bool requireUpgrade = false;    // researched in a building before casters can use it
    int target = 0;                 // targeting mask: 0 ground, 1 unit, 2 either
    bool castHimself = false;
    bool onlyEnemy = false;
    bool onlyTeam = false;
};
