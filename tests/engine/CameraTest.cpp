/*
 * Checks that a camera's two mappings, world point to screen and screen point to ray, undo each
 * other. The fixture sets the static Screen size from the test parameter and places a camera at
 * (10, 6, 2) looking at a ground point, so the tests run for a wide, a nearly square and a tall
 * window. GroundHit turns a ray back into a ground point, which lets both directions be compared
 * in world coordinates.
 */
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

#include <gtest/gtest.h>

using engine::Camera;
using engine::Screen;

namespace
{
// Where a ray meets the ground plane y = 0.
Vector3 GroundHit(const engine::Ray& ray) { return ray.GetPoint(-ray.origin.y / ray.direction.y); }

class CameraTest : public ::testing::TestWithParam<std::pair<int, int>>
{
protected:
    CameraTest()
    {
        Screen::SetSize(GetParam().first, GetParam().second);
        engine::GameObject& rig = scene.CreateObject("Camera");
        rig.localPosition = Vector3(10.0f, 6.0f, 2.0f);
        rig.LookAt(lookAt);
        camera = &rig.AddComponent<Camera>();
        camera->fieldOfView = 50.0f;
    }
    // Screen keeps its size statically, beyond the life of this fixture, so it is put back for
    // tests that count on 1920 x 1080.
    ~CameraTest() override { Screen::SetSize(1920, 1080); }

    engine::Scene scene;
    Camera* camera = nullptr;
    const Vector3 lookAt{10.0f, 0.0f, 8.0f};
};

TEST_P(CameraTest, ARayThroughTheScreenCentreHitsTheLookAtPoint)
{
    const Vector2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
    const Vector3 hit = GroundHit(camera->ScreenPointToRay(centre));
    EXPECT_NEAR(hit.x, lookAt.x, 1e-3f);
    EXPECT_NEAR(hit.z, lookAt.z, 1e-3f);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_P(CameraTest, WorldToScreenAndScreenToRayAgree)
{
    // Right of the look-at point shows right of the centre; farther away shows higher up.
    const Vector3 right = camera->WorldToScreenPoint(lookAt + Vector3(1.0f, 0.0f, 0.0f));
    const Vector3 far = camera->WorldToScreenPoint(lookAt + Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_GT(right.x, Screen::width() * 0.5f);
    EXPECT_GT(far.y, Screen::height() * 0.5f);
    for (const Vector3 point : {Vector3(7.0f, 0.0f, 5.0f), Vector3(13.5f, 0.0f, 11.0f), Vector3(10.0f, 0.0f, 20.0f)}) {
        const Vector3 screen = camera->WorldToScreenPoint(point);
        EXPECT_GT(screen.z, 0.0f);
        // Only the screen x and y pick the ray. The trip leads back to the same point because the
        // points lie at y = 0, the plane GroundHit cuts.
        const Vector3 back = GroundHit(camera->ScreenPointToRay(Vector2(screen)));
        EXPECT_NEAR(back.x, point.x, 1e-2f);
        EXPECT_NEAR(back.z, point.z, 1e-2f);
    }
    const Vector3 viewport = Camera::ScreenToViewportPoint(Vector3(Screen::width() * 0.25f, Screen::height(), 0.0f));
    EXPECT_FLOAT_EQ(viewport.x, 0.25f);
    EXPECT_FLOAT_EQ(viewport.y, 1.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(Screen::width()) / Screen::height());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, CameraTest, ::testing::Values(std::pair{1920, 1080}, std::pair{800, 600}, std::pair{1080, 2340}));
}
