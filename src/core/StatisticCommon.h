#pragma once

#include "core/ProducibleRecord.h"
#include "engine/Vectors.h"

#include <string>
#include <vector>

namespace engine { class GameObject; }
class AI_Economy;
class Contender;
class Data;
class ICapability;

// A unit, hero or building type, shared by every entity of that type on every side.
class StatisticCommon : public ProducibleRecord<InformationCommon>
{
public:
    // Height handed to the body removal when an entity of this type is destroyed.
    virtual float CorpseSize(Data& data);
    virtual void Create(Contender& contender, Vector3 position);
    // Once per destroyed entity; `source` is the killer or nullptr.
    virtual void End(Data& data, Data* source);
    virtual float FieldSize() const;
    virtual float SizeMultiplier() const; // of the selection ring
    IProduction* EconomyNecessary(AI_Economy& economy) override;
    bool EconomyStart(IProduction& production, AI_Economy& economy) override;
    void Begin(Data& data) override;
    void Cancel(Data& data) override;
    void Finish(Data& data) override;
    void Queue(Data& data) override;

    std::vector<std::string> materialName; // entry 0 the neutral team colour, then one per side
    std::string prefabName;                // template copied to create an entity
    int armor = 0;
    int health = 0;
    float damage = 0.0f;            // per hit
    bool damageMagic = false;       // hits bypass armor
    float attackRange = 0.625f;
    std::vector<std::string> ability;    // race abilities shown first on its panel
    std::vector<std::string> production; // what it can produce
    float attackTime = 0.0f;        // units: seconds from attack start to the hit
    std::string missileName;        // empty for melee
    // The templates those names stand for, set when the catalogue meets the template library.
    // Templates live in the library for the whole process, so plain pointers to them stay valid.
    engine::GameObject* prefab = nullptr;
    engine::GameObject* missile = nullptr; // nullptr for melee

    // Derived by the catalogue binding.
    bool attackAir = false;
    float attackBreak = 0.0f;       // units: rest of the attack clip; buildings: pause between shots
    bool building = false;
    std::vector<ICapability*> capability; // command list: abilities, then productions
    bool fly = false;
    int groupId = 0;                // index of the type within its race; indexes a side's upgrades
    bool priority = false;          // has an attack
    float size = 0.0f;              // collision radius
    Vector3 healthBarPosition{0.0f, 0.0f, 0.0f};
    float healthBarSize = 0.0f;
};
