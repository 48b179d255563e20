/*
 * Loads and checks the race catalogue, then turns a battle's copy of it from names into pointers
 * and derived numbers. Load reads the records and ties them to templates, CopyCatalogue hands the
 * unbound result on, and BattleStart binds it with Generate, then Set. That order matters, because
 * Set sizes the casters' tables by the command lists that Generate builds. The bound pointers aim
 * at elements of the race vectors, so those vectors must not be resized afterwards.
 */
#include "core/General.h"

#include "core/CatalogueLoader.h"
#include "core/CatalogueTemplates.h"
#include "core/CatalogueValidator.h"
#include "core/Data.h"
#include "core/ICapability.h"
#include "core/Info.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/SphereCollider.h"
#include "magic/Wizard.h"
#include "units/Attack_Null.h"
#include "units/Collecting.h"
#include "units/Movement.h"

#include <algorithm>
#include <memory>

namespace
{
// The engine's capsules stand upright (axis y), so a template cannot lay one along z yet.
constexpr int capsuleAxisUpright = 1;

// Wraps the address of each record, not a copy, so a wrapper leads back to the very record that
// Set later changes.
template <class Record>
void AddProductions(std::vector<Production>& production, std::vector<Record>& records)
{
    for (Record& record : records)
        production.emplace_back(&record);
}

// Searches the name lists themselves, so the answer does not depend on the command lists being
// bound.
bool ProducedByAnyBuilding(const Race& race, const std::string& name)
{
    return std::any_of(race.building.begin(), race.building.end(), [&name](const Building& building) {
        return std::find(building.production.begin(), building.production.end(), name) != building.production.end();
    });
}

// Radius and top of the body volume a type's size is read from.
bool CollisionSize(const engine::Collider& collider, float& r, float& top)
{
    // A sphere of radius 0.5 centred at height 1 gives r = 0.5 and top = 1.5.
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        r = sphere->radius;
        top = sphere->center.y + sphere->radius;
        return true;
    }
    if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
        General::CapsuleSize(capsule->radius, capsule->height, capsuleAxisUpright, capsule->center.y, r, top);
        return true;
    }
    // Other shapes leave `r` and `top` untouched, and the type then keeps its size fields as they
    // were.
    return false;
}
}

bool General::Load(const std::string& dataDir, const engine::TemplateLibrary& templates, std::vector<std::string>& problems)
{
    // The list may already hold lines from earlier checks, so success means that it did not grow
    // here.
    const std::size_t before = problems.size();
    // Templates are matched against a sound catalogue only: a record that failed to read
    // would be reported again as a template problem.
    std::vector<std::string> files;
    if (!LoadRecords(dataDir, files, problems))
        return false;
    CatalogueTemplates::Resolve(*this, files, CatalogueLoader::GeneralFile(dataDir), templates, problems);
    CatalogueTemplates::Check(*this, files, problems);
    return problems.size() == before;
}

bool General::LoadRecords(const std::string& dataDir, std::vector<std::string>& files, std::vector<std::string>& problems)
{
    const std::size_t before = problems.size();
    race.clear();
    // The validator runs only when the races loaded. The general records are read either way, so
    // their problems show in the same pass.
    if (CatalogueLoader::Load(dataDir, race, files, problems))
        CatalogueValidator::Validate(race, files, problems);
    CatalogueLoader::LoadGeneral(dataDir, *this, problems);
    return problems.size() == before;
}

// Leaves out the masks that Set combines from these, such as layerUnit and layerArmy. The source
// must be unbound, because copied pointers would still aim at its records instead of this
// object's.
void General::CopyCatalogue(const General& loaded)
{
    race = loaded.race;
    layerBuilding = loaded.layerBuilding;
    layerIgnor = loaded.layerIgnor;
    layerObstacle = loaded.layerObstacle;
    layerUnitAir = loaded.layerUnitAir;
    layerUnitGround = loaded.layerUnitGround;
    layerTerrain = loaded.layerTerrain;
    corpseStructure = loaded.corpseStructure;
    heroUpgrade = loaded.heroUpgrade;
    rottenSoilName = loaded.rottenSoilName;
    rottenSoil = loaded.rottenSoil;
}

void General::BattleStart()
{
    Info::general = this;
    Info::objectEmpty = &gameObject();
    Info::attackEffectNull = std::make_shared<Attack_Null>();
    // A battle without a camera (headless) keeps an upright view.
    const engine::Camera* camera = engine::Camera::main();
    Info::cameraRotation = camera ? camera->gameObject().rotation() : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    Generate();
    Set();
}

void General::Generate()
{
    for (Race& each : race) {
        // The wrappers must be complete before a command list is built: the lists keep their
        // addresses, and later growth could move them.
        ProductionWrappers(each);
        for (Building& building : each.building)
            AssigmentCommonGenerate(building, each);
        for (Unit& unit : each.unit)
            AssigmentCommonGenerate(unit, each);
        HeroCommands(each);
        UnitCategories(each);
    }
    corpseStructure.capability.clear();
}

void General::ProductionWrappers(Race& race)
{
    // Binding again (a restarted battle) starts from empty tables.
    race.ameliorationBuilding.clear();
    race.productionBuilding.clear();
    race.production.clear();
    race.production.reserve(race.building.size() + race.unit.size() + race.hero.size() + race.ability.size() + race.amelioration.size() +
                            race.improvement.size());
    // The order decides who wins a shared name: the lookup stops at the first match, so a building
    // comes before a unit.
    AddProductions(race.production, race.building);
    AddProductions(race.production, race.unit);
    AddProductions(race.production, race.hero);
    AddProductions(race.production, race.ability);
    AddProductions(race.production, race.amelioration);
    AddProductions(race.production, race.improvement);
}

// The validator has made sure that every hero has its four spells.
void General::HeroCommands(Race& race)
{
    for (Hero& hero : race.hero) {
        hero.capability.clear();
        for (int i = 0; i < heroSpellCount; ++i)
            hero.capability.push_back(&hero.spell[static_cast<std::size_t>(i)]);
    }
}

void General::UnitCategories(Race& race)
{
    for (UnitCategory& category : race.aiUnitCategory) {
        category.production.assign(category.name.size(), nullptr);
        std::size_t next = 0;
        for (const std::string& name : category.name) {
            const auto found = std::find_if(race.unit.begin(), race.unit.end(), [&name](const Unit& unit) { return unit.Name == name; });
            // Hits are packed to the front: of three names with the second unknown, the result is
            // the first, the third, then nullptr.
            if (found != race.unit.end())
                category.production[next++] = &*found;
        }
    }
}

// Builds one type's command list and, for a building, records where each of its productions is
// made. With 2 abilities and 3 productions the list has 5 slots, k is 2, and the loop visits slots
// 2 to 4.
void General::AssigmentCommonGenerate(StatisticCommon& statistic, Race& race)
{
    const int k = CapabilityArray(statistic, race, static_cast<int>(statistic.ability.size() + statistic.production.size()));
    auto* building = dynamic_cast<Building*>(&statistic);
    if (!building)
        return;
    for (std::size_t i = static_cast<std::size_t>(k); i < statistic.capability.size(); ++i) {
        // Slots from k on were filled from race.production, which is what makes this downcast
        // valid.
        IProduction* record = static_cast<Production*>(statistic.capability[i])->production;
        // An amelioration gathers a list of the buildings that offer it; other records are entered
        // as a pair of record and building.
        if (const auto* amelioration = dynamic_cast<const Amelioration*>(record))
            race.ameliorationBuilding[amelioration].push_back(building);
        else
            race.productionBuilding.emplace(record, building);
    }
}

int General::CapabilityArray(StatisticCommon& statistic, Race& race, int amount)
{
    std::vector<ICapability*> result(static_cast<std::size_t>(amount), nullptr);
    const int q = CapabilityArrayCommon(result, race.ability, statistic.ability, 0);
    CapabilityArrayCommon(result, race.production, statistic.production, q);
    statistic.capability = std::move(result);
    return q;
}

// A name that matches no entry is a catalogue error that the validator reports before any
// binding; its slot stays empty.
template <class Entry>
int General::CapabilityArrayCommon(std::vector<ICapability*>& result, std::vector<Entry>& capability, const std::vector<std::string>& array, int q)
{
    for (const std::string& name : array) {
        // The slot gets the address of the entry in the race's own table, so types that name the
        // same entry share it.
        const auto found = std::find_if(capability.begin(), capability.end(), [&name](const Entry& entry) { return entry.GetInformation().Name == name; });
        result[static_cast<std::size_t>(q)] = found == capability.end() ? nullptr : &*found;
        ++q;
    }
    return q;
}

// The template's body stands only in this source file, so both kinds of entry are instantiated
// here for other files to link against.
template int General::CapabilityArrayCommon<Ability>(std::vector<ICapability*>&, std::vector<Ability>&, const std::vector<std::string>&, int);
template int General::CapabilityArrayCommon<Production>(std::vector<ICapability*>&, std::vector<Production>&, const std::vector<std::string>&, int);

void General::Set()
{
    // The masks build on each other: layerUnit and layerArmyGround must be set before the lines
    // below that combine them.
    layerUnit = layerUnitAir | layerUnitGround;
    layerArmyGround = layerUnitGround | layerBuilding;
    layerArmy = layerUnit | layerBuilding;
    layerBuildingBlockade = layerObstacle | layerArmyGround;
    layer = {layerTerrain, layerUnit, layerUnit | layerTerrain};
    for (Race& each : race) {
        // One counter runs through buildings, units and heroes, so groupId is unique within a
        // race: after 3 buildings and 4 units the first hero gets 7.
        int g = 0;
        SetBuildings(each, g);
        SetUnits(each, g);
        for (std::size_t i = 0; i < each.hero.size(); ++i) {
            each.hero[i].buildingInfo = heroBuildingInfo;
            each.hero[i].corpse = false;
            // Unlike groupId, this is the position among the heroes alone, starting from 0;
            // abilities are numbered the same way.
            each.hero[i].id = static_cast<int>(i);
        }
        for (std::size_t i = 0; i < each.ability.size(); ++i)
            each.ability[i].id = static_cast<int>(i);
        each.construction.clear();
        for (int k : each.constructionId)
            each.construction.push_back(&each.building[static_cast<std::size_t>(k)]);
    }
    // The corpse pile belongs to no race list and so never passes through AssigmentCommon, which
    // sets the size of the other types.
    corpseStructure.size = corpseStructureSize;
}

void General::SetBuildings(Race& race, int& g)
{
    for (Building& b : race.building) {
        b.building = true;
        // Must come before gridSize, which doubles the size read from the collider and drops the
        // fraction: 1.5 gives 3, 1.3 gives 2.
        AssigmentCommon(b, race, buildingReach);
        b.gridSize = static_cast<int>(b.size * 2.0f);
        // Full health divided by build time: 600 health over 60 seconds makes 10.
        b.healthPerSecond = static_cast<float>(b.health) / b.buildingInfo.time;
        // The old attackTime is saved before it is zeroed; in the other order both would end as 0.
        b.attackBreak = b.attackTime;
        b.attackTime = 0.0f;
        b.modernization = ProducedByAnyBuilding(race, b.Name);
        b.groupId = g++;
    }
}

void General::SetUnits(Race& race, int& g)
{
    const auto set = [this, &race, &g](Unit& u) {
        // What is left of the attack clip after attackTime: a clip of 1.2 seconds with an
        // attackTime of 0.5 leaves 0.7.
        u.attackBreak = (u.prefab ? AttackClipLength(*u.prefab) : 0.0f) - u.attackTime;
        AssigmentCommon(u, race, unitReach);
        u.groupId = g++;
    };
    for (Unit& u : race.unit)
        set(u);
    for (Hero& u : race.hero)
        set(u);
}

// Data flows both ways: the attack range goes into the template, while the template's layers and
// collider size come back into the type. A type without a template keeps these fields as they
// were.
void General::AssigmentCommon(StatisticCommon& statistic, Race&, float range)
{
    engine::GameObject* prefab = statistic.prefab;
    if (!prefab)
        return;
    if (engine::GameObject* detektor = prefab->Find(detektorName)) {
        // With an attackRange of 6, a unit's or hero's volume gets radius 11 and a building's gets
        // 6.
        if (auto* capsule = detektor->GetComponent<engine::CapsuleCollider>())
            capsule->radius = statistic.attackRange + range;
        statistic.attackAir = detektor->layer == layerDetectAir;
    }
    Data* data = prefab->GetComponent<Data>();
    if (data) {
        if (Collecting* collecting = prefab->GetComponent<Collecting>())
            collecting->data = data;
        // One flag for each command slot, so the command list must already be built.
        if (Wizard* wizard = prefab->GetComponent<Wizard>())
            wizard->used.assign(statistic.capability.size(), false);
    }
    float r = 0.0f;
    float top = 0.0f;
    if (data && data->collider && CollisionSize(*data->collider, r, top)) {
        // For r = 0.5 and top = 2, healthBarSize becomes 2 and the bar's position (-0.5, 2, 0).
        statistic.healthBarSize = 4.0f * r;
        statistic.size = r;
        statistic.healthBarPosition = Vector3(-r, top, 0.0f);
    }
    // Read from the template's root object, whereas attackAir comes from the layer of its
    // detection child.
    statistic.fly = prefab->layer == layerUnitFly;
    statistic.priority = statistic.damage > 0.0f;
}

float General::AttackClipLength(const engine::GameObject& prefab)
{
    const engine::Animation* animation = MovementAnimation(prefab);
    return animation ? animation->ClipLength(attackClip) : 0.0f;
}

const engine::Animation* General::MovementAnimation(const engine::GameObject& prefab)
{
    const Movement* movement = prefab.GetComponent<Movement>();
    return movement ? movement->animation.Get() : nullptr;
}

// With c = 0.5, h = 2 and centreY = 1, an upright capsule gives r = 0.5 and top = 2, and one along
// z gives r = 1 and top = 1.5. An axis other than 2 is treated as upright.
void General::CapsuleSize(float c, float h, int d, float centreY, float& r, float& top)
{
    constexpr int axisZ = 2;
    if (d == axisZ) {
        r = h / 2.0f;
        top = c + centreY;
    } else {
        r = c;
        top = h / 2.0f + centreY;
    }
}
