/*
 * Checks how a world position becomes loudness and stereo side, and which sounds start a voice.
 * Place is tested on its own with a camera looking at a ground point, for gain by distance from
 * that point and for pan by screen side. Play is then tested through the mixer's count of playing
 * voices.
 */
#include "engine/Camera.h"
#include "engine/MixedAudio.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

#include <gtest/gtest.h>

using engine::MixedAudio;

namespace
{
// A camera high over the ground, looking down at an angle at (20, 0, 20).
class MixedAudioTest : public ::testing::Test
{
protected:
    MixedAudioTest()
    {
        engine::GameObject& rig = scene.CreateObject("Camera");
        rig.localPosition = Vector3(20.0f, 14.0f, 10.0f);
        rig.LookAt(centre);
        camera = &rig.AddComponent<engine::Camera>();
    }

    engine::Scene scene;
    engine::Camera* camera = nullptr;
    const Vector3 centre{20.0f, 0.0f, 20.0f};
};
}

TEST_F(MixedAudioTest, LevelFallsWithDistanceFromTheViewCentreOnTheGround)
{
    struct Case
    {
        const char* name;
        Vector3 offset;
        float gainLow, gainHigh;
    };
    const float fade = MixedAudio::silentDistance - MixedAudio::fullLevelDistance;
    // Halfway through the fade the gain must be about 0.25, the square of 0.5, so a straight-line
    // fade with 0.5 would fail. The raised point stays at full level because height does not count
    // as distance.
    const Case cases[] = {
        {"at the centre", {0, 0, 0}, 1.0f, 1.0f},
        {"up in the air above it", {0, 6, 0}, 1.0f, 1.0f},
        {"near it", {0, 0, MixedAudio::fullLevelDistance - 1.0f}, 1.0f, 1.0f},
        {"halfway out", {0, 0, MixedAudio::fullLevelDistance + fade / 2}, 0.24f, 0.26f},
        {"nearly gone", {0, 0, MixedAudio::silentDistance - 2.0f}, 0.0f, 0.01f},
        {"beyond hearing", {MixedAudio::silentDistance + 1.0f, 0, 0}, 0.0f, 0.0f},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const MixedAudio::Placement placement = MixedAudio::Place(camera, centre + each.offset);
        EXPECT_GE(placement.gain, each.gainLow);
        EXPECT_LE(placement.gain, each.gainHigh);
    }
}

TEST_F(MixedAudioTest, PanFollowsTheScreenSideAndUnplacedSoundsAreInTheMiddle)
{
    const Vector3 side = 6.0f * camera->gameObject().right();
    for (const Vector3 point : {centre + side, centre - side}) {
        const MixedAudio::Placement placement = MixedAudio::Place(camera, point);
        // The expected side is read from the camera's own projection, so the test holds whichever
        // way the camera faces.
        const bool onTheRight = camera->WorldToViewportPoint(point).x > 0.5f;
        EXPECT_GT(std::abs(placement.pan), 0.2f);
        EXPECT_EQ(placement.pan > 0.0f, onTheRight);
    }
    EXPECT_NEAR(MixedAudio::Place(camera, centre).pan, 0.0f, 0.01f);
    // Without a position or without a camera there is nothing to measure from, so the sound plays
    // at full level in the middle.
    for (const MixedAudio::Placement placement : {MixedAudio::Place(camera, std::nullopt), MixedAudio::Place(nullptr, centre)}) {
        EXPECT_EQ(placement.gain, 1.0f);
        EXPECT_EQ(placement.pan, 0.0f);
    }
}

TEST_F(MixedAudioTest, OnlyKnownSoundsWithinHearingTakeAVoice)
{
    engine::SoundRecipe recipe;
    recipe.layers.push_back({});
    engine::SoundBank bank;
    bank.Add("Hit", recipe);
    MixedAudio audio(std::move(bank));
    audio.Play("Nothing", centre);
    audio.Play("Hit", centre + Vector3(MixedAudio::silentDistance + 5.0f, 0, 0));
    EXPECT_EQ(audio.Mixer().VoicesPlaying(), 0);
    audio.Play("Hit", centre);
    audio.Play("Hit", std::nullopt);
    // The unknown name and the sound 5 units beyond silentDistance took no voice; the sound at the
    // centre and the unplaced one take one each.
    EXPECT_EQ(audio.Mixer().VoicesPlaying(), 2);
}
