/*
 * Keeps a list of the awake cameras, from which main picks one, and converts between world,
 * viewport and screen positions. Viewport coordinates run from 0 to 1 with y upwards; screen ones
 * are the same scaled by the window size. The rays and the point projection repeat the
 * projection's field of view and aspect by hand, so a change to one must be made to the others.
 */
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TransformMatrix.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{
void Camera::Describe(ClassBuilder<Camera>& c)
{
    c.Name("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColour", &Camera::backgroundColour);
}

std::vector<Ref<Camera>>& Camera::All()
{
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// Disabled cameras stay listed until destroyed, which is why main checks each one.
void Camera::Awake() { All().emplace_back(this); }

void Camera::OnDestroy()
{
    std::erase_if(All(), [this](const Ref<Camera>& camera) { return !camera || camera.Get() == this; });
}

Camera* Camera::main()
{
    // Dead references go first, because the loop below follows each one unchecked.
    std::erase_if(All(), [](const Ref<Camera>& camera) { return !camera; });
    Camera* first = nullptr;
    for (const Ref<Camera>& camera : All()) {
        if (!camera->IsActiveAndEnabled())
            continue;
        if (camera->gameObject().tag == "MainCamera")
            return camera.Get();
        if (!first)
            first = camera.Get();
    }
    // With no tagged camera this is the enabled one that woke first, or nullptr if there is none.
    return first;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

glm::mat4 Camera::ViewMatrix() const
{
    // Objects look along +z; OpenGL views look along -z.
    const glm::mat4 pose = TransformMatrix::Compose(gameObject().position(), gameObject().rotation(), Vector3(1.0f));
    // The flip is applied after the inverse, in camera space; a point 5 ahead goes from z = 5 to z
    // = -5.
    return glm::scale(glm::mat4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const
{
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point on the plane at depth 1: with a 60 degree field and aspect 2, viewport (1, 0.5)
    // gives x = 0.577 * 2 = 1.155 and y = 0.
    const Vector3 local((viewport.x * 2.0f - 1.0f) * halfHeight * aspect(), (viewport.y * 2.0f - 1.0f) * halfHeight, 1.0f);
    const Quaternion turn = gameObject().rotation();
    // As the local depth is 1, scaling by the near distance starts the ray exactly on the near
    // plane.
    return Ray{gameObject().position() + turn * (local * nearClipPlane), glm::normalize(turn * local)};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const { return ViewportPointToRay(Vector2(ScreenToViewportPoint(Vector3(screen, 0.0f)))); }

Vector3 Camera::ScreenToViewportPoint(Vector3 screen)
{
    return Vector3(screen.x / static_cast<float>(Screen::width()), screen.y / static_cast<float>(Screen::height()), screen.z);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport)
{
    return Vector3(viewport.x * static_cast<float>(Screen::width()), viewport.y * static_cast<float>(Screen::height()), viewport.z);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 local = glm::inverse(gameObject().rotation()) * (world - gameObject().position());
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Keeps a point level with the camera from dividing by zero. A point behind it still gets x
    // and y, but mirrored, so callers must check that the returned z is positive.
    const float depth = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    return Vector3((local.x / (depth * halfHeight * aspect()) + 1.0f) * 0.5f, (local.y / (depth * halfHeight) + 1.0f) * 0.5f, local.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
}
