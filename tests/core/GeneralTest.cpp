/*
 * Checks how a race's records are bound to their templates before a battle: numbering, sizes,
 * command lists, producing buildings, and the messages for data that does not fit. The templates
 * are loaded first, then General::Load reads the records and looks the templates up by name, and
 * BattleStart fills in the derived fields. Problems gather as text in one list, and tests of
 * faulty data compare that list whole, order included, without going on to BattleStart. The tests
 * share a fixture that owns the scene, the General component and the template library.
 */
#include "app/GameClasses.h"
#include "core/Data.h"
#include "core/General.h"
#include "core/IAttackEffect.h"
#include "core/Info.h"
#include "core/Production.h"
#include "engine/Camera.h"
#include "engine/CapsuleCollider.h"
#include "engine/Scene.h"
#include "engine/LayerMask.h"
#include "engine/TemplateLibrary.h"
#include "magic/Wizard.h"
#include "support/TemporaryDirectory.h"
#include "units/Collecting.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

const std::string fixtureDir = std::string(ROTSOIL_TEST_SUPPORT_DIR) + "/binding";
// Joined as a path because the expected messages begin with this text and must match it to the
// last separator.
const std::string raceFile = (fs::path(fixtureDir) / "races" / "small.json").string();

// Turns a command list into names that can be compared at once. A null entry becomes "(empty)"
// instead of being dereferenced.
std::vector<std::string> Names(const std::vector<ICapability*>& capability)
{
    std::vector<std::string> names;
    for (const ICapability* entry : capability)
        names.push_back(entry ? entry->GetInformation().Name : "(empty)");
    return names;
}

// Returns the whole file as text, or an empty string when it cannot be opened.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A small race (3 buildings, 4 units, 2 heroes) with tiny templates, bound as at battle start.
class GeneralTest : public testing::Test
{
protected:
    // The component types have to be registered before a template is read, since templates give
    // their components by type name.
    GeneralTest() { GameClasses::Register(); }

    // Returns the problems of the templates and of the records in one list, so an empty list means
    // that both were read without complaint.
    std::vector<std::string> Load(const std::string& dataDir)
    {
        std::vector<std::string> problems;
        // The templates come first, because Load resolves the names in the records against them.
        templates.LoadFolder(dataDir + "/prefabs", problems);
        general.Load(dataDir, templates, problems);
        return problems;
    }

    void LoadAndBind()
    {
        // A failed check leaves this helper at once, so BattleStart does not run on records with
        // problems.
        ASSERT_EQ(Load(fixtureDir), std::vector<std::string>{});
        general.BattleStart();
    }

    // The race under test. It can be used only after Load has filled the list.
    Race& Small() { return general.race[0]; }
    // The name must be one of the race's buildings, as the result is dereferenced unchecked.
    Building& BuildingNamed(const std::string& name) { return *Find(Small().building, name); }
    // Looks among the units first and then the heroes, so a test can name either kind. A hero
    // comes back as its unit part.
    Unit& UnitNamed(const std::string& name)
    {
        if (Unit* unit = Find(Small().unit, name))
            return *unit;
        return *Find(Small().hero, name);
    }
    // Returns the first record with this name, or null. The pointer leads into the race's own
    // list, which lets tests compare addresses as well as values.
    template <class Record>
    static Record* Find(std::vector<Record>& records, const std::string& name)
    {
        for (Record& record : records)
            if (record.Name == name)
                return &record;
        return nullptr;
    }

    // The order of these members matters: the object is made in the scene and the component on the
    // object, each by the initializer that follows.
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("General");
    General& general = object.AddComponent<General>();
    engine::TemplateLibrary templates;
};

// One count runs through all three lists: 3 buildings take 0 to 2, 4 units take 3 to 6 and 2
// heroes take 7 and 8. A groupId is therefore unique within the race, whatever the kind of the
// type.
TEST_F(GeneralTest, TypesAreNumberedBuildingsFirstThenUnitsThenHeroes)
{
    LoadAndBind();
    std::vector<int> buildings, units, heroes;
    for (const Building& b : Small().building)
        buildings.push_back(b.groupId);
    for (const Unit& u : Small().unit)
        units.push_back(u.groupId);
    for (const Hero& h : Small().hero)
        heroes.push_back(h.groupId);
    EXPECT_EQ(buildings, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(units, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(heroes, (std::vector<int>{7, 8}));
}

struct BuildingCase
{
    const char* name;
    int gridSize;
    float healthPerSecond;
    bool modernization;
    // Radius on the ground.
    float size;
    // Height of the collider's highest point, where the health bar goes.
    float top;
};

TEST_F(GeneralTest, BuildingsTakeTheirFootprintBuildRateAndSizeFromRecordAndTemplate)
{
    LoadAndBind();
    // Keep: sphere of radius 1.3 raised 0.2; Mill: upright capsule of radius 0.4, height 1 at
    // 0.5; Granary: the Mill's upgrade, capsule of radius 1, height 2 at 1.
    const BuildingCase cases[] = {{"Keep", 2, 10.0f, false, 1.3f, 1.5f}, {"Mill", 0, 10.0f, false, 0.4f, 1.0f}, {"Granary", 2, 20.0f, true, 1.0f, 2.0f}};
    // The tops follow from the shapes: 0.2 + 1.3 = 1.5 for the Keep's sphere, and centre plus half
    // the height for the upright capsules, 0.5 + 0.5 = 1 for the Mill and 1 + 1 = 2 for the
    // Granary.
    for (const BuildingCase& expected : cases) {
        const Building& b = BuildingNamed(expected.name);
        EXPECT_TRUE(b.building) << expected.name;
        EXPECT_EQ(b.gridSize, expected.gridSize) << expected.name;
        EXPECT_FLOAT_EQ(b.healthPerSecond, expected.healthPerSecond) << expected.name;
        EXPECT_EQ(b.modernization, expected.modernization) << expected.name;
        EXPECT_FLOAT_EQ(b.size, expected.size) << expected.name;
        // The bar's size and its place come from the same radius. For the Keep that is 4 * 1.3 =
        // 5.2, with the bar placed at x = -1.3.
        EXPECT_FLOAT_EQ(b.healthBarSize, 4.0f * expected.size) << expected.name;
        EXPECT_FLOAT_EQ(b.healthBarPosition.x, -expected.size) << expected.name;
        EXPECT_FLOAT_EQ(b.healthBarPosition.y, expected.top) << expected.name;
        EXPECT_FLOAT_EQ(b.healthBarPosition.z, 0.0f) << expected.name;
    }
    // A building's catalogue wind-up becomes its pause between shots; its detection volume
    // reaches exactly its attack range.
    const Building& keep = BuildingNamed("Keep");
    EXPECT_FLOAT_EQ(keep.attackBreak, 1.5f);
    // The wind-up has been moved and not copied, so it does not count a second time before the
    // shot.
    EXPECT_FLOAT_EQ(keep.attackTime, 0.0f);
    EXPECT_TRUE(keep.priority);
    EXPECT_FALSE(BuildingNamed("Mill").priority);
    // Read from the template itself, since binding writes the radius there.
    EXPECT_FLOAT_EQ(keep.prefab->Find("Detektor")->GetComponent<engine::CapsuleCollider>()->radius, 6.0f);
}

struct UnitCase
{
    const char* name;
    // What is left of the attack clip after the wind-up: 1.0 - 0.4 = 0.6 seconds for the Footman.
    float attackBreak;
    float size;
    float top;
    bool fly;
    bool attackAir;
    float detektorRadius; // 0: no detection volume
    bool priority;
};

TEST_F(GeneralTest, UnitsTakeRecoverySizeFlightAndSightFromTheirTemplates)
{
    LoadAndBind();
    // The Flyer shows how height enters the top: a sphere of radius 0.5 raised by 2 ends at 2.5.
    // The Scout covers the type that does not fight, which needs neither an attack clip nor a
    // detection volume.
    const UnitCase cases[] = {
        {"Footman", 0.6f, 0.35f, 1.3f, false, false, 5.625f, true}, // attack clip 1.0 s, wind-up 0.4 s
        {"Archer", 0.6f, 0.35f, 1.3f, false, true, 10.0f, true},    // detection on the layer that sees the air
        {"Flyer", 0.3f, 0.5f, 2.5f, true, true, 7.0f, true},        // flying layer, sphere raised 2
        {"Scout", 0.0f, 0.35f, 1.3f, false, false, 0.0f, false},    // no attack clip, no damage
        {"Champion", 0.6f, 0.4f, 1.6f, false, false, 5.625f, true},
        {"Sage", 0.7f, 0.4f, 1.6f, false, true, 10.0f, true},
    };
    for (const UnitCase& expected : cases) {
        const Unit& u = UnitNamed(expected.name);
        // Compared with a tolerance, because the recovery is a difference of two floats and
        // carries their rounding.
        EXPECT_NEAR(u.attackBreak, expected.attackBreak, 1e-6f) << expected.name;
        EXPECT_FLOAT_EQ(u.size, expected.size) << expected.name;
        EXPECT_FLOAT_EQ(u.healthBarSize, 4.0f * expected.size) << expected.name;
        EXPECT_FLOAT_EQ(u.healthBarPosition.x, -expected.size) << expected.name;
        EXPECT_FLOAT_EQ(u.healthBarPosition.y, expected.top) << expected.name;
        EXPECT_EQ(u.fly, expected.fly) << expected.name;
        EXPECT_EQ(u.attackAir, expected.attackAir) << expected.name;
        EXPECT_EQ(u.priority, expected.priority) << expected.name;
        EXPECT_FALSE(u.building) << expected.name;
        const engine::GameObject* detektor = u.prefab->Find("Detektor");
        // A radius of 0 in the table asks for the child to be absent, so the collider is looked up
        // only for the other types.
        if (expected.detektorRadius > 0.0f) {
            EXPECT_FLOAT_EQ(detektor->GetComponent<engine::CapsuleCollider>()->radius, expected.detektorRadius) << expected.name;
        } else {
            EXPECT_EQ(detektor, nullptr) << expected.name;
        }
    }
}

// Along z (axis 2) the ends reach 2 / 2 = 1 from the centre, which gives the radius, and the top
// is only 0.5 + 0.3 = 0.8. Upright (axis 1) the radius stays 0.3 and the top is 0.5 + 1 = 1.5.
// Nothing is loaded, since the calculation needs only its arguments.
TEST_F(GeneralTest, CapsuleLyingAlongZIsAsWideAsHalfItsHeight)
{
    struct Case
    {
        int axis;
        float r;
        float top;
    };
    // Radius 0.3, height 2, centre raised 0.5.
    for (const Case expected : {Case{0, 0.3f, 1.5f}, Case{1, 0.3f, 1.5f}, Case{2, 1.0f, 0.8f}}) {
        // Both results are written through references. They start at 0, a value no case expects,
        // so a result left unwritten would fail.
        float r = 0.0f;
        float top = 0.0f;
        General::CapsuleSize(0.3f, 2.0f, expected.axis, 0.5f, r, top);
        EXPECT_FLOAT_EQ(r, expected.r) << expected.axis;
        EXPECT_FLOAT_EQ(top, expected.top) << expected.axis;
    }
}

TEST_F(GeneralTest, CommandListsHoldAbilitiesByNameThenProductionWrappers)
{
    LoadAndBind();
    const Building& keep = BuildingNamed("Keep");
    EXPECT_EQ(Names(keep.capability),
              (std::vector<std::string>{"Frozen Shield", "Overtiring", "Footman", "Gold Extraction", "Archer", "Flyer", "Scout", "Champion", "Sage"}));
    // The abilities are the race's records; the productions are the race's wrappers of them.
    EXPECT_EQ(keep.capability[0], static_cast<ICapability*>(Find(Small().ability, "Frozen Shield")));
    // The list holds capabilities, so the cast is what shows that this entry is a production
    // wrapper and not the unit itself.
    const auto* footman = dynamic_cast<const Production*>(keep.capability[2]);
    ASSERT_NE(footman, nullptr);
    EXPECT_EQ(footman->production, static_cast<IProduction*>(&UnitNamed("Footman")));
    // The wrapper's address lies inside the race's own production list, so the command list points
    // at shared wrappers and not at copies. That list must not grow after binding, or these
    // pointers would dangle.
    EXPECT_GE(footman, Small().production.data());
    EXPECT_LT(footman, Small().production.data() + Small().production.size());

    EXPECT_EQ(Names(UnitNamed("Archer").capability), (std::vector<std::string>{"Overtiring"}));
    EXPECT_TRUE(UnitNamed("Scout").capability.empty());
    // A hero's command list is its first four spells, whatever else it knows.
    Hero& champion = *Find(Small().hero, "Champion");
    // Stops the test if the count is wrong, because the loop below indexes four entries.
    ASSERT_EQ(champion.capability.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(champion.capability[i], static_cast<ICapability*>(&champion.spell[i]));

    std::vector<std::string> wrapped;
    for (const Production& entry : Small().production)
        wrapped.push_back(entry.GetInformation().Name);
    // Here buildings, units and heroes come before the rest. Overtiring stands ahead of Frozen
    // Shield, the reverse of the Keep's command list, so the wrappers are not sorted by name.
    EXPECT_EQ(wrapped, (std::vector<std::string>{"Keep", "Mill", "Granary", "Footman", "Archer", "Flyer", "Scout", "Champion", "Sage", "Overtiring",
                                                 "Frozen Shield", "Gold Extraction", "Drill"}));
}

// Most lookups here ask which building makes a given production, with the address of the record as
// the key. An amelioration can be offered by several buildings and therefore has a map of its own
// that holds a list.
TEST_F(GeneralTest, ProducingBuildingsAreRegisteredPerRecordAndPerAmelioration)
{
    LoadAndBind();
    Race& race = Small();
    Building* keep = &BuildingNamed("Keep");
    Building* mill = &BuildingNamed("Mill");
    Building* granary = &BuildingNamed("Granary");
    EXPECT_EQ(race.productionBuilding.at(&UnitNamed("Footman")), keep);
    EXPECT_EQ(race.productionBuilding.at(static_cast<IProduction*>(Find(race.hero, "Sage"))), keep);
    // The Granary is made by the Mill, as its upgrade.
    EXPECT_EQ(race.productionBuilding.at(granary), mill);
    EXPECT_EQ(race.productionBuilding.at(&race.improvement[0]), mill);
    // Kept out of the map of single buildings, which could name only one of the two that offer it.
    EXPECT_FALSE(race.productionBuilding.contains(&race.amelioration[0]));
    EXPECT_EQ(race.ameliorationBuilding.at(&race.amelioration[0]), (std::vector<Building*>{keep, granary}));
    // The Granary is missing because it is reached by upgrading a Mill and is not built on free
    // ground.
    EXPECT_EQ(race.construction, (std::vector<Building*>{keep, mill}));
}

TEST_F(GeneralTest, AiCategoryNameWithoutAUnitLeavesTheLastSlotEmpty)
{
    ASSERT_EQ(Load(fixtureDir), std::vector<std::string>{});
    // Changed between loading and binding: BattleStart turns these names into pointers, so a later
    // change would have no effect.
    Small().aiUnitCategory[0].name = {"Footman", "Ghost", "Archer"};
    general.BattleStart();
    // The names that were found move up and the list keeps its three places, so the gap left by
    // "Ghost" ends up as a null in the last one. Code that walks the list has to expect it.
    const std::vector<IProduction*> expected{&UnitNamed("Footman"), &UnitNamed("Archer"), nullptr};
    EXPECT_EQ(Small().aiUnitCategory[0].production, expected);
    EXPECT_EQ(Small().aiUnitCategory[1].production, (std::vector<IProduction*>{&UnitNamed("Flyer")}));
}

TEST_F(GeneralTest, HeroesShareTheListPriceAndLeaveNoCorpse)
{
    LoadAndBind();
    // Walks by index because a hero's id must equal its place in the hero list, unlike its
    // groupId, which goes on from the units.
    for (std::size_t i = 0; i < Small().hero.size(); ++i) {
        const Hero& hero = Small().hero[i];
        EXPECT_EQ(hero.buildingInfo.gold, 500) << hero.Name;
        EXPECT_EQ(hero.buildingInfo.wood, 200) << hero.Name;
        EXPECT_EQ(hero.buildingInfo.food, 5) << hero.Name;
        EXPECT_FLOAT_EQ(hero.buildingInfo.time, 60.0f) << hero.Name;
        EXPECT_FALSE(hero.corpse) << hero.Name;
        EXPECT_EQ(hero.id, static_cast<int>(i)) << hero.Name;
    }
    // An ordinary unit keeps its corpse, so the flag is cleared for heroes alone and not for units
    // at large.
    EXPECT_TRUE(UnitNamed("Footman").corpse);
    // Abilities are numbered from 0 in their own list, so an id means something only together with
    // the kind of record.
    EXPECT_EQ(Small().ability[0].id, 0);
    EXPECT_EQ(Small().ability[1].id, 1);
}

TEST_F(GeneralTest, LayerMasksAndGeneralRecords)
{
    LoadAndBind();
    using engine::LayerMask;
    EXPECT_EQ(general.layerUnit, LayerMask::Of(8, 9));
    EXPECT_EQ(general.layerArmyGround, LayerMask::Of(8, 10));
    // The union of the two masks above: 8 and 9 with 8 and 10.
    EXPECT_EQ(general.layerArmy, LayerMask::Of(8, 9, 10));
    EXPECT_EQ(general.layerBuildingBlockade, LayerMask::Of(8, 10, 11));
    EXPECT_EQ(general.layerIgnor, LayerMask::Of(11));
    // The third mask joins the first two, layer 0 with layers 8 and 9.
    EXPECT_EQ(general.layer, (std::array<std::uint32_t, 3>{LayerMask::Of(0), LayerMask::Of(8, 9), LayerMask::Of(0, 8, 9)}));
    // The corpse pile's data names a production; bound, it has no commands.
    EXPECT_TRUE(general.corpseStructure.capability.empty());
    EXPECT_FLOAT_EQ(general.corpseStructure.size, 0.4f);
    // Compared by address: the record must point at the library's own template.
    EXPECT_EQ(general.corpseStructure.prefab, templates.Find("Pile"));
    EXPECT_EQ(general.rottenSoil, templates.Find("Rot"));
    EXPECT_EQ(general.heroUpgrade.Name, "Level Up");
    EXPECT_EQ(Small().buildingField, templates.Find("Field"));
}

TEST_F(GeneralTest, BattleStartRegistersTheCatalogueAndTheSharedHitEffect)
{
    // The camera has to exist and carry its tag before binding, since BattleStart takes the
    // rotation from it.
    engine::GameObject& camera = scene.CreateObject("Camera");
    camera.tag = "MainCamera";
    // A turned camera, so that a rotation left at its default could not pass for the right one.
    camera.localRotation = Quaternion(glm::radians(Vector3(50.0f, 30.0f, 0.0f)));
    camera.AddComponent<engine::Camera>();
    LoadAndBind();
    EXPECT_EQ(Info::general.Get(), &general);
    EXPECT_EQ(Info::objectEmpty.Get(), &object);
    EXPECT_EQ(Info::cameraRotation, camera.rotation());
    ASSERT_NE(Info::attackEffectNull, nullptr);
    Data& source = scene.CreateObject("Source").AddComponent<Data>();
    Data& target = scene.CreateObject("Target").AddComponent<Data>();
    // The shared effect adds nothing to a hit, even between two entities that have no other
    // components.
    EXPECT_EQ(Info::attackEffectNull->AttackStart(source, target), 0.0f);
}

TEST_F(GeneralTest, BindingWritesIntoTheTemplatesSoCopiesCarryIt)
{
    LoadAndBind();
    const engine::GameObject& keep = *templates.Find("Keep");
    // The link is set in the template, before a copy exists.
    EXPECT_EQ(keep.GetComponent<Collecting>()->data.Get(), keep.GetComponent<Data>());
    const Wizard& sage = *templates.Find("Sage")->GetComponent<Wizard>();
    // One flag for each of the four spells on a hero's command list, none of them used yet.
    EXPECT_EQ(sage.used, std::vector<bool>(4, false));

    engine::GameObject& copy = engine::GameObject::Instantiate(keep);
    // The copy's link leads to its own Data and not back to the template's. Otherwise all copies
    // would work on one shared entity.
    EXPECT_EQ(copy.GetComponent<Collecting>()->data.Get(), copy.GetComponent<Data>());
    engine::GameObject& footman = engine::GameObject::Instantiate(*templates.Find("Footman"));
    // The copy has the detection radius that binding computed, so templates must be bound before
    // they are copied.
    EXPECT_FLOAT_EQ(footman.Find("Detektor")->GetComponent<engine::CapsuleCollider>()->radius, 5.625f);
}

TEST_F(GeneralTest, TemplatesMissingWhatTheBindingReadsAreReported)
{
    std::vector<std::string> problems;
    // The seven types below get broken templates of their own; the rest come from the fixture.
    const std::set<std::string> replaced{"Keep", "Footman", "Archer", "Flyer", "Scout", "Champion", "Sage"};
    // Loads the fixture's templates except the seven to be replaced, so their names are still free
    // for the broken ones.
    for (const fs::directory_entry& entry : fs::directory_iterator(fixtureDir + "/prefabs"))
        if (!replaced.count(entry.path().stem().string()))
            templates.LoadFile(entry.path().string(), problems);
    // Nothing may be reported so far, because the same list goes on to collect the messages
    // compared at the end.
    ASSERT_EQ(problems, std::vector<std::string>{});
    const std::string capsule = R"({"type": "CapsuleCollider", "fields": {"radius": 0.35, "height": 1.3, "center": [0, 0.65, 0]}})";
    const std::string model = R"({"name": "Model", "components": [{"type": "ModelRenderer"}]})";
    const std::string detektor = R"({"name": "Detektor", "components": [{"type": "CapsuleCollider", "fields": {"isTrigger": true}}]})";
    // Opens the component array and ends in a comma. Whatever is joined to it must bring a last
    // component without one.
    const std::string unit = R"([{"type": "Data", "fields": {"movement": "", "collider": ""}}, {"type": "Movement", "fields": {"animation": ""}}, )";
    const std::string walk = R"({"type": "Animation", "fields": {"clips": [{"name": "walk"}]}})";
    const std::string attack = R"({"type": "Animation", "fields": {"clips": [{"name": "attack"}]}})";
    // Closes the array that the components text left open, adds the children and closes the root
    // object. The opening brace and the name are put in front when the text is loaded.
    const auto tree = [](const std::string& components, const std::string& children) {
        return "\"components\": " + components + "], \"children\": [" + children + "]}";
    };
    // One fault each. Keep: a box body; Footman: no attack clip; Archer: no detection volume;
    // Flyer: the detection volume before the model; Scout: no movement; Champion: caster parts
    // that do not link to the entity; Sage: no caster part.
    const std::string unlinkedCaster = R"({"type": "Wizard", "fields": {"spellcaster": ""}}, {"type": "Spellcaster"}, )";
    const std::pair<std::string, std::string> broken[] = {
        {"Keep", tree(R"([{"type": "Data", "fields": {"collider": ""}}, {"type": "BoxCollider"})", model + ", " + detektor)},
        {"Footman", tree(unit + walk + ", " + capsule, model + ", " + detektor)},
        {"Archer", tree(unit + attack + ", " + capsule, model)},
        {"Flyer", tree(unit + attack + ", " + capsule, detektor + ", " + model)},
        {"Scout", tree(R"([{"type": "Data", "fields": {"collider": ""}}, )" + capsule, model)},
        {"Champion", tree(unit + attack + ", " + unlinkedCaster + capsule, model + ", " + detektor)},
        {"Sage", tree(unit + attack + ", " + capsule, model + ", " + detektor)},
    };
    // The broken templates are valid JSON with known components, so loading them must succeed.
    // Their faults show only when the records are checked against them.
    for (const auto& [name, text] : broken)
        ASSERT_TRUE(templates.LoadText(name + ".json", R"({"name": ")" + name + "\", " + text, problems)) << problems.back();
    general.Load(fixtureDir, templates, problems);
    // One message for each type, so a fault neither hides another type's nor causes a second
    // message for its own. They follow the order of the records: building, units, heroes.
    const std::vector<std::string> expected = {
        raceFile + R"(: Keep: prefab: template "Keep": the collider of its Data is neither a SphereCollider nor a CapsuleCollider, so the type has no size)",
        raceFile + R"(: Footman: prefab: template "Footman": its Movement has no animation with an "attack" clip, but the unit fights)",
        raceFile + R"(: Archer: prefab: template "Archer" has no "Detektor" child with a CapsuleCollider, but the type fights)",
        raceFile + R"(: Flyer: prefab: template "Flyer": its first child is not its model (no renderer in it))",
        raceFile + R"(: Scout: prefab: template "Scout" has no Movement component)",
        raceFile + R"(: Champion: prefab: template "Champion": its Data, Wizard and Spellcaster do not link to each other, but heroes keep records)",
        raceFile + R"(: Sage: prefab: template "Sage" has no Wizard linked to a Spellcaster, but heroes cast spells)",
    };
    EXPECT_EQ(problems, expected);
}

TEST_F(GeneralTest, TemplateNamesWithoutATemplateAreReported)
{
    std::vector<std::string> problems;
    // Leaves out two templates that the records refer to. Loading the rest must not add a problem,
    // or the comparison at the end would fail.
    for (const fs::directory_entry& entry : fs::directory_iterator(fixtureDir + "/prefabs"))
        if (entry.path().stem() != "Spark" && entry.path().stem() != "Rot")
            templates.LoadFile(entry.path().string(), problems);
    // The result is false when a name cannot be resolved, besides the messages in the list.
    EXPECT_FALSE(general.Load(fixtureDir, templates, problems));
    const std::string generalFile = (fs::path(fixtureDir) / "general.json").string();
    // The missing "Spark" is reported once for each record that names it and not once in all. The
    // general file comes after the races.
    const std::vector<std::string> expected = {
        raceFile + R"(: Keep: missile: "Spark" names no template)", raceFile + R"(: Archer: missile: "Spark" names no template)",
        raceFile + R"(: Sage: missile: "Spark" names no template)", raceFile + R"(: Mercy: prefab: "Spark" names no template)",
        generalFile + R"(: general: rottenSoil: "Rot" names no template)",
    };
    EXPECT_EQ(problems, expected);
}

// A spell whose template lacks the spell object its handler makes would be paid for and do
// nothing. Ice Volcano's template is sound and goes unreported.
TEST_F(GeneralTest, SpellTemplatesWithoutTheSpellObjectOfTheirHandlerAreReported)
{
    TemporaryDirectory data;
    // Works on a copy, so the changes below do not reach the fixture that the other tests load.
    fs::copy(fixtureDir, data.Path(), fs::copy_options::recursive);
    const fs::path race = data.Path() / "races" / "small.json";
    nlohmann::json small = nlohmann::json::parse(ReadText(race));
    // Only the Sage's spells are exchanged. Each new one is launched or placed by a different
    // handler, and Blizzard has no prefab at all.
    for (nlohmann::json& hero : small["hero"])
        if (hero["Name"] == "Sage")
            hero["spell"] = nlohmann::json::parse(R"([
                {"Name": "Blue Fireball", "id": 0, "prefab": "Dart"}, {"Name": "Breath Of Death", "id": 1, "prefab": "Spark"},
                {"Name": "Dark Ritual", "id": 2, "prefab": "Still"}, {"Name": "Blizzard", "id": 3}, {"Name": "Ice Volcano", "id": 4, "prefab": "Vent"}])");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(race) << small.dump(2);
    // Dart has its Fireball but no child to explode through. Still and Vent differ only in
    // updateTime: Still leaves it out and would never tick, while Vent sets it to 1 and is
    // accepted.
    const std::pair<std::string, std::string> spellTemplates[] = {
        {"Dart", R"({"name": "Dart", "components": [{"type": "SphereCollider", "fields": {"isTrigger": true}}, {"type": "Fireball"}]})"},
        {"Still", R"({"name": "Still", "components": [{"type": "SphereCollider", "fields": {"isTrigger": true}}, {"type": "Barrier"}]})"},
        {"Vent", R"({"name": "Vent", "components": [{"type": "SphereCollider", "fields": {"isTrigger": true}}, {"type": "Barrier", "fields": {"updateTime": 1}}]})"},
    };
    for (const auto& [name, text] : spellTemplates)
        std::ofstream(data.Path() / "prefabs" / (name + ".json")) << text;
    const std::string file = race.string();
    // Four messages for five spells, in the order of the spell list.
    EXPECT_EQ(Load(data.Path().string()),
              (std::vector<std::string>{
                  file + R"(: Blue Fireball: prefab: template "Dart": its first child has no SpellParticle, but the projectile explodes through it)",
                  file + R"(: Breath Of Death: prefab: template "Spark" has no Fireball component, but the ability launches it as a projectile)",
                  file + R"(: Dark Ritual: prefab: template "Still": its Barrier never ticks (updateTime 0 or less), but the zone deals its damage at each tick)",
                  file + R"(: Blizzard: prefab: missing, but the ability makes its spell object from its template)",
              }));
}

TEST_F(GeneralTest, GeneralFileProblemsNameTheirField)
{
    TemporaryDirectory data;
    fs::copy(fixtureDir, data.Path(), fs::copy_options::recursive);
    std::string text = ReadText(data.Path() / "general.json");
    // 26 is the length of the text searched for, and 13 that of the one below. Both must stand in
    // the fixture exactly so, spaces included: when the search finds nothing, replace throws.
    text.replace(text.find(R"("layerIgnor": ["Obstacle"])"), 26, R"("layerIgnor": ["Obstacle", "Clouds"])");
    text.replace(text.find(R"("heroUpgrade")"), 13, R"("heroUpgrades")");
    std::ofstream(data.Path() / "general.json") << text;
    const std::string file = (data.Path() / "general.json").string();
    // The index counts from 0, so [1] is the added "Clouds". Renaming one field gives two
    // messages, since the expected name is missing and the new one is unknown.
    EXPECT_EQ(Load(data.Path().string()), (std::vector<std::string>{file + R"(: general: layerIgnor[1]: "Clouds" names no layer of physics.json)",
                                                                     file + ": general: heroUpgrade: missing",
                                                                     file + ": general: heroUpgrades: unknown field"}));
}

// The shipped races bind to the shipped templates, and the templates keep the footprints and
// roles the roster gives them.
TEST_F(GeneralTest, ShippedDataBinds)
{
    ASSERT_EQ(Load(ROTSOIL_DATA_DIR), std::vector<std::string>{});
    general.BattleStart();
    ASSERT_EQ(general.race.size(), 2u);
    // Looked up with at(), which throws for a name not listed, so a building added to the races
    // needs an entry here too.
    const std::map<std::string, int> footprint = {
        {"Guildhall", 4}, {"Fortress", 4}, {"Mausoleum", 4}, {"Halls Of The Dead", 4}, {"Barracks", 3}, {"Blacksmith", 3}, {"Workshop", 3}, {"Sanctuary", 3},
        {"Boneyard", 3}, {"Crypt", 3}, {"Slaughterhouse", 3}, {"Sepulchre", 3}, {"Sawmill", 2}, {"Granary", 2}, {"Guard Tower", 2}, {"Tower", 2},
        {"Deadwood Mill", 2}, {"Ziggurat", 2}, {"Ghost Tower", 2}};
    // Names of both units and buildings. Those that fly are also among those that can attack the
    // air.
    const std::set<std::string> seesAir = {"Archer", "Sky Rider", "Bone Archer", "Wraith", "Guard Tower", "Tower", "Ghost Tower"};
    const std::set<std::string> flies = {"Sky Rider", "Wraith"};
    for (const Race& race : general.race) {
        ASSERT_NE(race.buildingField, nullptr) << race.Name;
        for (const Building& b : race.building) {
            EXPECT_EQ(b.gridSize, footprint.at(b.Name)) << b.Name;
            EXPECT_GT(b.healthBarPosition.y, 0.0f) << b.Name;
            // A building with priority has to be in the table and also have the flag from its
            // template, so no such tower can be blind to flyers.
            if (b.priority) {
                EXPECT_TRUE(seesAir.contains(b.Name) && b.attackAir) << b.Name;
            }
        }
        // Shared by units and heroes, as a hero can be passed as a unit.
        const auto checkUnit = [&](const Unit& u) {
            EXPECT_EQ(u.fly, flies.contains(u.Name)) << u.Name;
            // Checked in one direction only: a listed type must attack the air, while one that
            // does so without being listed passes.
            if (seesAir.contains(u.Name)) {
                EXPECT_TRUE(u.attackAir) << u.Name;
            }
            EXPECT_TRUE(u.priority) << u.Name;
            EXPECT_GE(u.attackBreak, 0.0f) << u.Name;
            EXPECT_GT(u.size, 0.2f) << u.Name;
            // The pointer is set exactly when the record names a missile, so units without one
            // keep null.
            EXPECT_EQ((u.missile != nullptr), !u.missileName.empty()) << u.Name;
        };
        for (const Unit& u : race.unit)
            checkUnit(u);
        for (const Hero& h : race.hero)
            checkUnit(h);
    }
    // A sample from the real data, compared with a tolerance because the recovery is the result of
    // a subtraction.
    EXPECT_NEAR(Find(general.race[0].unit, "Swordsman")->attackBreak, 0.6f, 1e-6f);
}
}
