#include "core/Contender.h"
#include "core/Data.h"
#include "core/Hero.h"
#include "core/Main.h"
#include "core/Race.h"
#include "core/Spell.h"
#include "core/Unit.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "magic/AbilitiesMethod.h"
#include "magic/CapabilityTarget.h"
#include "magic/Corpse.h"
#include "magic/HeroStat.h"
#include "magic/Spellcaster.h"
#include "magic/Wizard.h"
#include "support/AIBattle.h"
#include "units/Attack.h"
#include "units/Creation.h"
#include "units/Fabrication.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
constexpr float lethal = -100000.0f;
constexpr float wound = -50.0f;
constexpr int levelMax = 10;
constexpr int expPerKill = 120;

// What a spell needs to be cast on.
enum class Aim
{
    caster,        // works around or on the caster
    casterForMana, // around the caster, and gives its value back as mana
    enemy,         // a unit of the other side
    wounded,       // a wounded unit of the caster's side
    ground,        // the point where an enemy stands
    ownCorpse,     // the caster's side's corpses lie around it
    passive,       // never cast; applied by the executor
};

struct HeroRow
{
    int side;
    const char* name;
    std::array<Aim, 4> aims; // by spell position
};

// Everything a cast might change, seen at once; the caster's mana is checked on its own.
struct World
{
    float health = 0.0f; // of all the living units of both sides
    int units = 0;
    int objects = 0; // in the scene, children too, none being destroyed
    Vector3 casterAt{0.0f};
    const IAttackEffect* strike = nullptr;
    bool darkFlames = false;
    float regeneration = 0.0f;

    bool operator==(const World&) const = default;
};

int LiveObjects(const engine::GameObject& object)
{
    if (object.IsBeingDestroyed())
        return 0;
    int count = 1;
    for (int i = 0; i < object.childCount(); ++i)
        count += LiveObjects(object.GetChild(i));
    return count;
}

World Observe(AIBattle& battle, const Data& caster)
{
    World world;
    for (int id = 0; id < 2; ++id)
        for (const engine::Ref<Data>& unit : battle.Side(id).armyUnit)
            if (Attack::Exists(unit)) {
                world.health += unit->health;
                ++world.units;
            }
    for (const auto& root : engine::Scene::Current()->Roots())
        world.objects += LiveObjects(*root);
    world.casterAt = caster.Position();
    world.strike = caster.attack ? caster.attack->attackEffect.get() : nullptr;
    world.darkFlames = caster.GetSpellcaster()->additionalEffect;
    world.regeneration = caster.wizard->regeneration;
    return world;
}

// A hero of the shipped races on the real battle scene of Wasteland, both sides idle. Units are
// made by the construction factory, as training makes them, beside the hero's main building.
class HeroTrial
{
public:
    HeroTrial(AIBattle& battle, const HeroRow& row)
        : battle(battle),
          side(battle.Side(row.side)),
          enemy(battle.Side(1 - row.side)),
          at(side.armyBuilding.front()->fabrication->Position())
    {
        for (Hero& type : side.race->hero)
            if (type.Name == row.name)
                this->type = &type;
    }

    Hero* type = nullptr;

    bool Train()
    {
        type->Create(side, at);
        hero = side.armyUnit.back();
        return hero && hero->GetSpellcaster() && hero->GetSpellcaster()->heroStat;
    }
    HeroStat& Record() const { return *hero->GetSpellcaster()->heroStat; }

    // The kill that completes the hero's current level.
    void LevelUp()
    {
        HeroStat& record = Record();
        record.exp = 200 * record.level + 200 - expPerKill;
        Make(enemy, hero->Position() + Vector3(2, 0, 0)).Health(hero.Get(), lethal, true);
    }

    // Casts the spell at `position` through the side's executor and checks what came of it.
    void Cast(int position, Aim aim)
    {
        Spell& spell = type->spell[static_cast<std::size_t>(position)];
        const int spellLevel = Record().spellLevel[static_cast<std::size_t>(position)];
        SCOPED_TRACE(testing::Message() << spell.Name << " at level " << spellLevel);
        const engine::Ref<Data> foe(&Make(enemy, hero->Position() + Vector3(3, 0, 0)));
        const engine::Ref<Data> friendly(&Make(side, hero->Position() + Vector3(0, 0, 2)));
        friendly->HealthState(wound);
        if (aim == Aim::ownCorpse)
            LayCorpse();
        AbilitiesMethod& executor = *side.abilitiesMethod;
        Wizard& wizard = *hero->wizard;
        if (aim == Aim::passive) {
            wizard.regeneration = 1.0f; // undone, to see the executor apply it again
            if (hero->attack)
                hero->attack->AttackEffectSetNull();
            const World before = Observe(battle, *hero);
            executor.ActivePassive(spell, *hero, position);
            EXPECT_FALSE(Observe(battle, *hero) == before);
        } else {
            wizard.used.assign(wizard.used.size(), false);
            wizard.mana = static_cast<float>(spell.mana); // just enough
            const World before = Observe(battle, *hero);
            const CapabilityTarget target = TargetFor(aim, *foe, *friendly);
            executor.ability = &spell;
            executor.capabilityId = position;
            executor.AbilityStart(*hero, &target);
            EXPECT_EQ(executor.communique, "");
            EXPECT_TRUE(wizard.IsUsed(position));
            const float gift = aim == Aim::casterForMana ? spell.value + spell.levelBonus * static_cast<float>(spellLevel) : 0.0f;
            EXPECT_FLOAT_EQ(wizard.mana, gift);
            EXPECT_FALSE(Observe(battle, *hero) == before);
        }
        battle.Run(0.2);
        for (const engine::Ref<Data>& unit : {foe, friendly})
            if (Attack::Exists(unit))
                unit->Destruction(nullptr); // by nobody, immortal or not: no experience
        Record().exp = 0; // the spell's own kills must not raise a level the test did not ask for
    }

    // Out of the way of the next hero's trial: its kills would feed that hero's record.
    void Dismiss() { hero->Destruction(nullptr); }

private:
    Data& Make(Contender& owner, Vector3 position)
    {
        return Creation::UnitNew(owner.race->unit.front(), owner, position);
    }

    // A unit of the side dies beside the hero and lies there once its death has played.
    void LayCorpse()
    {
        Make(side, hero->Position() + Vector3(1, 0, 0)).Health(nullptr, lethal, true);
        for (int i = 0; i < 40 && Main::CorpseOwnInRange(side, hero->Position(), 3.0f).empty(); ++i)
            battle.Run(0.25);
        ASSERT_FALSE(Main::CorpseOwnInRange(side, hero->Position(), 3.0f).empty());
    }

    CapabilityTarget TargetFor(Aim aim, Data& foe, Data& friendly) const
    {
        switch (aim) {
        case Aim::enemy:
            return On(foe);
        case Aim::wounded:
            return On(friendly);
        case Aim::ground:
            return CapabilityTarget(foe.Position());
        default:
            return On(*hero);
        }
    }

    static CapabilityTarget On(Data& aimed)
    {
        CapabilityTarget target(aimed.Position());
        target.transform = &aimed.gameObject();
        return target;
    }

    AIBattle& battle;
    Contender& side;
    Contender& enemy;
    Vector3 at;
    engine::Ref<Data> hero;
};

// Each shipped hero is trained, rises from level 1 to 10 and casts each spell at every level
// it learns: spell 0 at level 1, then the spell each level-up raised.
TEST(ShippedHeroTest, EveryHeroCastsEachSpellAtEachLevelItLearns)
{
    const HeroRow heroes[] = {
        {0, "Templar", {Aim::caster, Aim::caster, Aim::wounded, Aim::caster}},
        {0, "Pyromancer", {Aim::enemy, Aim::ground, Aim::wounded, Aim::caster}},
        {0, "Tidecaller", {Aim::ground, Aim::ground, Aim::passive, Aim::ground}},
        {1, "Bloodlord", {Aim::passive, Aim::caster, Aim::wounded, Aim::ground}},
        {1, "Plaguebringer", {Aim::enemy, Aim::ground, Aim::ownCorpse, Aim::ground}},
        {1, "Nightsinger", {Aim::enemy, Aim::wounded, Aim::caster, Aim::casterForMana}},
    };
    AIBattle battle(AIBattle::Setup{});
    for (const HeroRow& row : heroes) {
        SCOPED_TRACE(row.name);
        HeroTrial trial(battle, row);
        ASSERT_NE(trial.type, nullptr);
        ASSERT_TRUE(trial.Train());
        trial.Cast(0, row.aims[0]);
        for (int level = 2; level <= levelMax; ++level) {
            trial.LevelUp();
            ASSERT_EQ(trial.Record().level, level);
            const int raised = trial.Record().spellId;
            trial.Cast(raised, row.aims[static_cast<std::size_t>(raised)]);
        }
        EXPECT_EQ(trial.Record().spellLevel, (std::array<int, 4>{3, 3, 3, 1}));
        trial.Dismiss();
    }
}
}
