/*
 * Checks clip playback by stepping a scene in small fixed frames, and the body poses that clips
 * produce. The fixture loads a knight from template text, instantiates it and runs one empty frame
 * so that its start clip is playing; each test then drives the Animation component and reads its
 * time and state. The later tests need no knight: they evaluate poses directly, load faulty
 * templates, or build the component by hand to control what happens before the first frame.
 */
#include "engine/Animation.h"
#include "engine/ClipPose.h"
#include "engine/EngineClasses.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

using engine::Animation;
using engine::GameObject;
using engine::Scene;

namespace
{
// The lengths are chosen to differ, so a mix-up between clips shows. Attack and death leave out
// "loop" and are expected to end by themselves.
const char* knightText = R"({
  "name": "Knight",
  "components": [{"type": "Animation", "fields": {"playOnStart": "stand", "clips": [
      {"name": "stand", "length": 2.0, "loop": true},
      {"name": "walk", "length": 0.8, "loop": true},
      {"name": "attack", "length": 1.0},
      {"name": "death", "length": 1.5}]}}]
})";

class AnimationTest : public ::testing::Test
{
protected:
    AnimationTest()
    {
        // Registration must come before LoadText, which looks up component types by name.
        engine::EngineClasses::Register();
        // The time scale is global, so a value left by an earlier test would change how far each
        // frame moves the clips.
        engine::Time::SetTimeScale(1.0f);
        std::vector<std::string> problems;
        library.LoadText("knight.json", knightText, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        animation = GameObject::Instantiate(*library.Find("Knight"), Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)).GetComponent<Animation>();
        scene.Frame(0.0f); // starts it
    }

    // Steps in frames of 0.01 s, as a game would, instead of one large jump. Adding 0.5 before the
    // cast rounds to the nearest count, so a product just under 45 still gives 45 frames and not
    // 44.
    void RunSeconds(float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 100.0f + 0.5f); ++frame)
            scene.Frame(0.01f);
    }

    Scene scene;
    engine::TemplateLibrary library;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, ClipLengthsComeFromTheTemplate)
{
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->ClipLength("attack"), 1.0f);
    EXPECT_FLOAT_EQ(animation->ClipLength("death"), 1.5f);
    // The knight has no such clip; its length is reported as zero rather than as an error.
    EXPECT_FLOAT_EQ(animation->ClipLength("spell"), 0.0f);
    EXPECT_TRUE(animation->IsPlaying("stand"));
}

TEST_F(AnimationTest, ANonLoopingClipStopsAtItsEndAndScalesWithItsSpeed)
{
    animation->Stop();
    animation->SetSpeed("attack", 2.0f);
    ASSERT_TRUE(animation->Play("attack"));
    // 45 frames of 0.01 s at double speed bring the clip to 0.9 of its 1.0 s. The further 0.1 s
    // would take it to 1.1, past the end.
    RunSeconds(0.45f);
    EXPECT_TRUE(animation->IsPlaying("attack"));
    EXPECT_NEAR(animation->time(), 0.9f, 1e-3f);
    RunSeconds(0.1f);
    EXPECT_FALSE(animation->IsPlaying("attack"));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(animation->Speed("attack"), 2.0f);
    EXPECT_FLOAT_EQ(animation->ClipLength("attack"), 1.0f); // speed leaves the length as it is
}

TEST_F(AnimationTest, ALoopingClipWrapsAndPlayDoesNotRewindTheClipPlaying)
{
    ASSERT_TRUE(animation->Play("walk"));
    // One second into a clip of 0.8 s leaves 0.2 s of the second round.
    RunSeconds(1.0f);
    EXPECT_TRUE(animation->IsPlaying("walk"));
    EXPECT_NEAR(animation->time(), 0.2f, 1e-3f);
    // Game code may ask for the same clip again and again; while it plays, that changes nothing.
    // After Stop, the same call begins from zero.
    animation->Play("walk");
    EXPECT_NEAR(animation->time(), 0.2f, 1e-3f);
    animation->Stop();
    animation->Play("walk");
    EXPECT_FLOAT_EQ(animation->time(), 0.0f);
    // An unknown name is refused and the current clip carries on.
    EXPECT_FALSE(animation->Play("fly"));
    EXPECT_TRUE(animation->IsPlaying("walk"));
}

TEST_F(AnimationTest, GameTimeDrivesClipsSoAPauseFreezesThem)
{
    animation->Play("death");
    // With a scale of zero, 300 frames pass without moving the clip, though it lasts just 1.5 s.
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(3.0f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(animation->IsPlaying("death"));
    EXPECT_FLOAT_EQ(animation->time(), 0.0f);
}

TEST_F(AnimationTest, TheDeadStayDownAfterTheDeathClipEnds)
{
    animation->Play("death");
    RunSeconds(2.0f);
    ASSERT_FALSE(animation->isPlaying());
    // The pose outlasts the clip: 2.0 s is past its 1.5 s, yet the body's up axis is still level
    // with the ground. Stop is what brings the upright pose back.
    const Vector3 up = animation->Pose().rootRotation * Vector3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.y, 0.0f, 1e-3f); // lying on its back
    animation->Stop();
    EXPECT_NEAR((animation->Pose().rootRotation * Vector3(0.0f, 1.0f, 0.0f)).y, 1.0f, 1e-6f);
}

TEST(ClipPoseTest, AttackAndSpellReturnToRestAndWalkSwingsLegsOpposite)
{
    // A clip that ended away from rest would make the body jump when the next one takes over, so
    // each joint angle and the root offset must be back at zero.
    for (const char* clip : {"attack", "spell", "spell1"}) {
        const engine::ClipPose end = engine::ClipPose::Evaluate(clip, 1.0f);
        for (float angle : end.swing)
            EXPECT_NEAR(angle, 0.0f, 1e-4f) << clip;
        EXPECT_NEAR(glm::length(end.rootOffset), 0.0f, 1e-4f) << clip;
    }
    const engine::ClipPose stride = engine::ClipPose::Evaluate("walk", 0.25f);
    EXPECT_GT(stride.Swing(engine::Joint::LegLeft), 0.3f);
    // Equal angles with opposite signs: one leg swings forward as far as the other swings back.
    EXPECT_FLOAT_EQ(stride.Swing(engine::Joint::LegLeft), -stride.Swing(engine::Joint::LegRight));
    EXPECT_GT(engine::ClipPose::Evaluate("spell", 0.5f).Swing(engine::Joint::ArmRight), 2.0f); // arms up
}

TEST(ClipDataTest, BadClipsAndPartsAreReportedWithTheirField)
{
    engine::EngineClasses::Register();
    engine::TemplateLibrary library;
    std::vector<std::string> problems;
    // Two independent faults in one text, a clip without a name and an unknown shape. Both must be
    // reported, so loading may not stop at the first. The template has no name either, and the
    // message calls it "bad", like its file.
    EXPECT_FALSE(library.LoadText("bad.json", R"({"components": [
        {"type": "Animation", "fields": {"clips": [{"length": 1}]}},
        {"type": "ModelRenderer", "fields": {"parts": [{"shape": "pyramid"}]}}]})", problems));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("bad.json: bad: Animation.clips: wrong value"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("ModelRenderer.parts"), std::string::npos) << problems[1];
    EXPECT_NE(problems[1].find("expected one of box, cylinder, cone, sphere, capsule"), std::string::npos) << problems[1];
}
}

// The first frame starts the component, which would normally begin playOnStart. A clip chosen by
// code before that must not be replaced by "stand".
TEST(AnimationStartTest, AClipPlayedBeforeTheFirstFrameIsKept)
{
    engine::Scene scene;
    engine::Animation& animation = scene.CreateObject("unit").AddComponent<engine::Animation>();
    animation.clips = {{"stand", 1.0f, true}, {"walk", 1.0f, true}};
    animation.playOnStart = "stand";
    animation.Play("walk");
    scene.Frame(0.02f);
    EXPECT_TRUE(animation.IsPlaying("walk"));
}
