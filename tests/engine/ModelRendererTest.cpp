/*
 * Checks the components that draw things: models built from parts, sprites and particle systems.
 * Model tests load a small tower from JSON text through TemplateLibrary, instantiate it and look
 * at its parts, bounds and material. Copies of a template share one part list until a copy changes
 * its own, which is tested by comparing addresses and by changing one copy beside untouched ones.
 * The particle tests step a scene by hand and compare particle counts with rate and lifetime.
 */
#include "engine/EngineClasses.h"
#include "engine/MaterialLibrary.h"
#include "engine/ModelRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TemplateLibrary.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using engine::GameObject;
using engine::ModelRenderer;

namespace
{
const char* towerText = R"({
  "name": "Tower",
  "children": [{"name": "Model", "components": [{"type": "ModelRenderer", "fields": {"material": "TeamNeutral", "parts": [
      {"shape": "cylinder", "size": [2, 4, 2], "offset": [0, 2, 0], "colour": [0.6, 0.6, 0.6]},
      {"shape": "cone", "size": [3, 1, 3], "offset": [0, 4.5, 0], "teamColour": true, "name": "Roof"},
      {"shape": "box", "size": [0.2, 1, 0.2], "offset": [3, 0.5, 0], "rotation": [0, 0, 90], "joint": "armRight"}]}}]}]
})";

// The tower template, loaded into `library`; none when it does not load.
const GameObject* LoadTower(engine::TemplateLibrary& library)
{
    // The component types have to be registered before the load, because the JSON names them as
    // text.
    engine::EngineClasses::Register();
    std::vector<std::string> problems;
    EXPECT_TRUE(library.LoadText("tower.json", towerText, problems)) << testing::PrintToString(problems);
    return library.Find("Tower");
}

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(ModelRendererTest, PartsLoadFromTemplatesAndBoundsFollowTheObject)
{
    engine::Scene scene;
    engine::TemplateLibrary library;
    const GameObject* towerTemplate = LoadTower(library);
    // The checks below dereference the template, so a failed load has to end the test here.
    ASSERT_NE(towerTemplate, nullptr);
    const Quaternion quarterTurn = glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f));
    GameObject& tower = GameObject::Instantiate(*towerTemplate, Vector3(10.0f, 0.0f, 20.0f), quarterTurn);
    auto* model = tower.GetComponentInChildren<ModelRenderer>();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->parts.size(), 3u);
    EXPECT_EQ(model->parts[1].name, "Roof");
    EXPECT_TRUE(model->parts[1].teamColour);
    EXPECT_EQ(model->parts[2].joint, engine::Joint::ArmRight);

    // The arm lies along x (turned 90 degrees about z) out to x 3.5; a quarter turn about y
    // carries it to z -3.5 around the tower.
    const engine::Bounds bounds = model->bounds();
    // The cone is the widest part across x, 10 - 1.5 = 8.5, and the arm's tip sets the low z, 20 -
    // 3.5 = 16.5. The height of 5 is the cone's centre at 4.5 plus half its size of 1.
    ExpectNear(bounds.min(), Vector3(8.5f, 0.0f, 16.5f));
    ExpectNear(bounds.max(), Vector3(11.5f, 5.0f, 21.5f));
    EXPECT_TRUE(model->isVisible());
}

// The copies of one template share its part list (the soil's thousands of tiles hold one);
// each way of changing a copy's parts must change that copy alone.
TEST(ModelRendererTest, CopiesShareTheirPartsUntilOneChangesItsOwn)
{
    engine::Scene scene;
    engine::TemplateLibrary library;
    const GameObject* towerTemplate = LoadTower(library);
    ASSERT_NE(towerTemplate, nullptr);
    const GameObject& tower = *towerTemplate;
    const auto modelOf = [](const GameObject& object) -> ModelRenderer& { return *object.GetComponentInChildren<ModelRenderer>(); };
    const ModelRenderer& original = modelOf(tower);
    ModelRenderer& reader = modelOf(GameObject::Instantiate(tower));
    // The loop goes through a non-const list on purpose: iterating must not count as a change and
    // split the list off.
    for (const engine::ModelPart& part : reader.parts) // read through a changeable copy
        EXPECT_NE(part.size.x, 0.0f);
    // as_const is needed because indexing a changeable list counts as a change and would give the
    // reader its own copy just before the addresses are compared.
    EXPECT_EQ(&std::as_const(reader.parts)[0], &original.parts[0]) << "reading must not copy the parts";

    // The three ways of writing: through an indexed element, through Edit, and by adding a part. A
    // new way to change the list belongs here too.
    const std::vector<std::function<void(ModelRenderer&)>> changes{
        [](ModelRenderer& model) { model.parts[1].name = "Changed"; },
        [](ModelRenderer& model) { model.parts.Edit()[1].name = "Changed"; },
        [](ModelRenderer& model) { model.parts.push_back(engine::ModelPart{}); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        ModelRenderer& changed = modelOf(GameObject::Instantiate(tower));
        ModelRenderer& sibling = modelOf(GameObject::Instantiate(tower));
        changes[i](changed);
        // Adding a part leaves element 1 named Roof, so that case is recognised by its 4 parts and
        // the other two by the new name.
        EXPECT_TRUE(changed.parts.size() == 4 || changed.parts[1].name == "Changed");
        for (const ModelRenderer* untouched : {&original, static_cast<const ModelRenderer*>(&sibling), static_cast<const ModelRenderer*>(&reader)}) {
            ASSERT_EQ(untouched->parts.size(), 3u);
            EXPECT_EQ(untouched->parts[1].name, "Roof");
        }
    }
}

TEST(ModelRendererTest, TheSideColourIsAMaterialSwapByName)
{
    engine::MaterialLibrary::Define("TestSideOne", engine::Colour(0.1f, 0.2f, 0.9f, 1.0f));
    engine::Scene scene;
    auto& model = scene.CreateObject("Unit").AddComponent<ModelRenderer>();
    model.material = "TestNeutral";
    // TestNeutral is not defined here, and an unknown name gives the fallback colour instead of an
    // error.
    EXPECT_EQ(model.MaterialColour(), engine::MaterialLibrary::fallback);
    ASSERT_TRUE(model.Call("SetMaterial", std::string("TestSideOne")));
    EXPECT_EQ(model.MaterialColour(), engine::Colour(0.1f, 0.2f, 0.9f, 1.0f));

    std::vector<std::string> problems;
    // One bad entry makes the load return false, yet the good entry beside it is still defined, as
    // the last check shows. A colour of three numbers gets alpha 1.
    EXPECT_FALSE(engine::MaterialLibrary::LoadText("materials.json", R"({"TestGood": [1, 0.5, 0], "TestBad": [1, 0]})", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "materials.json: TestBad: colour: expected [r, g, b] or [r, g, b, a], got [1,0]");
    EXPECT_EQ(engine::MaterialLibrary::ColourOf("TestGood"), engine::Colour(1.0f, 0.5f, 0.0f, 1.0f));
}

TEST(SpriteRendererTest, BoundsSpanTheSpriteAroundItsPivot)
{
    engine::Scene scene;
    GameObject& bar = scene.CreateObject("Bar");
    bar.localPosition = Vector3(1.0f, 2.0f, 3.0f);
    bar.localScale = Vector3(0.5f, 1.0f, 0.0f); // a fill at half, as health bars scale theirs
    auto& sprite = bar.AddComponent<engine::SpriteRenderer>();
    sprite.size = Vector2(2.0f, 0.2f);
    sprite.pivot = Vector2(0.0f, 0.5f);
    // The pivot x of 0 puts the left edge at the object, so the bar runs from 1 to 1 + 2 * 0.5 =
    // 2. The pivot y of 0.5 centres it: 2 - 0.1 to 2 + 0.1.
    ExpectNear(sprite.bounds().min(), Vector3(1.0f, 1.9f, 3.0f));
    ExpectNear(sprite.bounds().max(), Vector3(2.0f, 2.1f, 3.0f));
}

TEST(ParticleSystemTest, EmitsAtItsRateWhilePlayingAndFadesOutAfterStop)
{
    // The time scale is static and may have been changed by another test; the particle count
    // depends on it.
    engine::Time::SetTimeScale(1.0f);
    engine::Scene scene;
    auto& system = scene.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
    system.emissionRate = 50.0f;
    system.startLifetime = 0.5f;
    system.duration = 5.0f;
    ASSERT_TRUE(system.isPlaying()); // plays on awake
    for (int frame = 0; frame < 20; ++frame)
        scene.Frame(0.01f);
    // 20 frames of 0.01 s at 50 per second make 10 particles, and none has reached its lifetime of
    // 0.5 s. One either way allows for rounding.
    EXPECT_NEAR(static_cast<int>(system.Particles().size()), 10, 1);
    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.IsAlive());
    // 0.6 s is longer than the 0.5 s lifetime, so even the particle emitted last is gone. Until
    // then IsAlive stays true although isPlaying is already false.
    for (int frame = 0; frame < 60; ++frame)
        scene.Frame(0.01f);
    EXPECT_TRUE(system.Particles().empty());
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystemTest, AOneShotSystemStopsEmittingAfterItsDuration)
{
    engine::Scene scene;
    auto& system = scene.CreateObject("Burst").AddComponent<engine::ParticleSystem>();
    system.loop = false;
    system.duration = 0.1f;
    // 0.2 s runs past the duration of 0.1 s, and with loop off the system does not start again.
    for (int frame = 0; frame < 20; ++frame)
        scene.Frame(0.01f);
    EXPECT_FALSE(system.isPlaying());
}
}
