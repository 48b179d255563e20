/*
 * Loads object templates from JSON text into a TemplateLibrary and checks the trees that come out,
 * the copies made of them and the messages for text that is refused. Loading resolves the
 * references written as paths into Ref fields; Instantiate then has to point those inside the tree
 * at the copy's own parts. Component types must be registered before a text names them, which the
 * fixture does for the two types defined here. The last test builds trees by hand, without library
 * or scene.
 */
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"
#include "support/TemplateText.h"

#include <gtest/gtest.h>

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::TemplateLibrary;

namespace
{
class Sensor : public Component
{
public:
    static void Describe(engine::ClassBuilder<Sensor>& c) { c.Name("TestSensor").Field("radius", &Sensor::radius); }
    float radius = 1.0f;
};

// Holds references inside its tree and to another template, as fighters do.
class Fighter : public Component
{
public:
    static void Describe(engine::ClassBuilder<Fighter>& c)
    {
        c.Name("TestFighter")
            .Field("damage", &Fighter::damage)
            .Field("sensor", &Fighter::sensor)
            .Field("detector", &Fighter::detector)
            .Field("missile", &Fighter::missile)
            .Field("parts", &Fighter::parts)
            .Field("clips", &Fighter::clips);
    }
    float damage = 0.0f;
    Ref<Sensor> sensor;
    Ref<GameObject> detector;
    Ref<GameObject> missile;
    std::vector<Ref<GameObject>> parts;
    std::vector<std::string> clips;
};

// "sensor" and "detector" hold the same path, and the field's type decides what it resolves to:
// the Sensor component on that child, or the child object itself. An empty path means the root of
// the tree, and a leading @ names another template in the library.
const char* fighterText = R"({
  "name": "Swordsman", "layer": 8,
  "components": [{"type": "TestFighter", "fields": {"damage": 14, "sensor": "Detektor", "detector": "Detektor",
                   "missile": "@Arrow", "parts": ["", "Detektor"], "clips": ["walk", "attack"]}}],
  "children": [{"name": "Detektor", "layer": 14, "components": [{"type": "TestSensor", "fields": {"radius": 4.5}}]}]
})";

class TemplateTest : public ::testing::Test
{
protected:
    // Runs before each test of the fixture and of the suites derived from it, so registering the
    // same types repeatedly has to be harmless.
    TemplateTest()
    {
        engine::ComponentRegistry::Register<Sensor>();
        engine::ComponentRegistry::Register<Fighter>();
    }
    Scene scene;
    TemplateLibrary library;
    std::vector<std::string> problems;
};

TEST_F(TemplateTest, InstantiateCopiesTheTreeAndRemapsReferencesInsideIt)
{
    ASSERT_TRUE(library.LoadText("arrow.json", R"({"name": "Arrow"})", problems));
    // The streamed part of a gtest assertion is evaluated only when the assertion fails, so
    // front() is not called on the empty list of a successful load.
    ASSERT_TRUE(library.LoadText("swordsman.json", fighterText, problems)) << problems.front();
    const GameObject& original = *library.Find("Swordsman");

    GameObject& copy = GameObject::Instantiate(original, {3.0f, 0.0f, 4.0f}, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Fighter* fighter = copy.GetComponent<Fighter>();
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->damage, 14.0f);
    EXPECT_EQ(copy.layer, 8);
    GameObject* detector = copy.Find("Detektor");
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(fighter->detector.Get(), detector);
    EXPECT_EQ(fighter->sensor.Get(), detector->GetComponent<Sensor>());
    EXPECT_EQ(fighter->sensor->radius, 4.5f);
    // The empty path meant the template's root, so in the copy it has to mean the copy's root.
    EXPECT_EQ(fighter->parts[0].Get(), &copy);
    EXPECT_EQ(fighter->parts[1].Get(), detector);
    EXPECT_EQ(fighter->missile.Get(), library.Find("Arrow")); // outside the tree: kept
    EXPECT_EQ(fighter->clips, (std::vector<std::string>{"walk", "attack"}));
    EXPECT_EQ(copy.position(), Vector3(3.0f, 0.0f, 4.0f));

    // The copy is independent of the template.
    fighter->sensor->radius = 9.0f;
    // Reads the radius through the template, whose sensor would show 9 if both trees shared one
    // component.
    EXPECT_EQ(original.Find("Detektor")->GetComponent<Sensor>()->radius, 4.5f);
}

TEST_F(TemplateTest, CopyOfACopyPointsAtItsOwnParts)
{
    // Arrow is not loaded here, so the reference to it is swapped for an empty path. The 8
    // characters replaced are @Arrow with its two quotes. The missile then refers to the root,
    // which gives the second copy one more inner reference to remap.
    ASSERT_TRUE(library.LoadText("swordsman.json", std::string(fighterText).replace(std::string(fighterText).find("\"@Arrow\""), 8, "\"\""), problems));
    GameObject& first = GameObject::Instantiate(*library.Find("Swordsman"));
    GameObject& second = GameObject::Instantiate(first);
    EXPECT_EQ(second.GetComponent<Fighter>()->sensor.Get(), second.Find("Detektor")->GetComponent<Sensor>());
    // A remap that still led to the template or to the first copy would fail here, as both have a
    // root of the same name.
    EXPECT_EQ(second.GetComponent<Fighter>()->missile.Get(), &second);
}

struct BrokenTemplate
{
    const char* text;
    const char* message;
};

class BrokenTemplateTest : public TemplateTest, public ::testing::WithParamInterface<BrokenTemplate>
{
};

// A message reads file, record, field and reason, parted by colons. Each case must give exactly
// one problem, so one mistake may not set off further messages.
TEST_P(BrokenTemplateTest, ReportsFileRecordAndField)
{
    EXPECT_FALSE(library.LoadText("unit.json", GetParam().text, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], GetParam().message);
}

// A dash stands where no record or no field can be named: broken JSON has neither, and a wrong
// layer value names its record but no field. A child without a usable name is called by its index,
// as in U/child0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplateTest,
    ::testing::Values(BrokenTemplate{"{", "unit.json: -: -: not valid JSON at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal"},
                      BrokenTemplate{R"({"name": "U", "children": [{"name": 5}]})", "unit.json: U/child0: -: wrong value 5"},
                      BrokenTemplate{R"({"name": "U", "components": [{"type": "Nope"}]})", "unit.json: U: components[0].type: unknown component \"Nope\""},
                      BrokenTemplate{R"({"name": "U", "components": [{"type": "TestSensor", "fields": {"radius": "far"}}]})",
                                     "unit.json: U: TestSensor.radius: wrong value \"far\": type must be number, but is string"},
                      BrokenTemplate{R"({"name": "U", "components": [{"type": "TestSensor", "fields": {"range": 2}}]})", "unit.json: U: TestSensor.range: no such field"},
                      BrokenTemplate{R"({"name": "U", "components": [{"type": "TestFighter", "fields": {"sensor": "Nowhere"}}]})",
                                     "unit.json: U: TestFighter.sensor: no object or component at \"Nowhere\""},
                      BrokenTemplate{R"({"name": "U", "layer": "eight"})", "unit.json: U: -: wrong value \"eight\""}));

// Deep trees are refused at the limit, fast and without running out of stack or memory.
TEST_F(TemplateTest, TreesNestedDeeperThanTheLimitAreRefused)
{
    // The limit itself is still allowed; the first depth refused in the loop below is one more.
    EXPECT_TRUE(library.LoadText("ok.json", TemplateText::Nested(TemplateLibrary::deepestNesting), problems)) << problems.front();
    for (const int depth : {TemplateLibrary::deepestNesting + 1, 3000, 20000}) {
        // A new library and problem list for each depth keep the count of one problem and the
        // lookup below free of what earlier depths left behind.
        TemplateLibrary deep;
        std::vector<std::string> refused;
        EXPECT_FALSE(deep.LoadText("deep.json", TemplateText::Nested(depth), refused)) << depth;
        ASSERT_EQ(refused.size(), 1u) << depth;
        EXPECT_NE(refused[0].find(": children: nested more than 32 levels deep"), std::string::npos) << refused[0];
        // A refused text must leave nothing behind under its name.
        EXPECT_FALSE(deep.Find("Deep"));
    }
}

TEST_F(TemplateTest, ASecondTemplateOfTheSameNameIsRefusedAndTheFirstKept)
{
    ASSERT_TRUE(library.LoadText("a.json", R"({"name": "Arrow", "layer": 3})", problems));
    EXPECT_FALSE(library.LoadText("b.json", R"({"name": "Arrow", "layer": 4})", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "b.json: Arrow: name: a template of this name is already loaded");
    // The layer tells the two apart: 3 came from a.json, 4 would mean that the second had replaced
    // it.
    EXPECT_EQ(library.Find("Arrow")->layer, 3);
}

TEST(GameObjectOutsideScenes, TreesAreBuiltWithAddChildAndRootsIgnoreSetParent)
{
    auto root = std::make_unique<GameObject>("root");
    auto other = std::make_unique<GameObject>("other");
    // AddChild takes over the unique_ptr and hands back a reference, which stays valid only as
    // long as the root keeps the child.
    GameObject& child = root->AddChild(std::make_unique<GameObject>("child"));
    EXPECT_EQ(child.parent(), root.get());
    other->SetParent(root.get()); // owned by this test, not by the tree: nothing happens
    EXPECT_EQ(other->parent(), nullptr);
    EXPECT_EQ(root->childCount(), 1);
}
}
