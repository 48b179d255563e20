#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Ray.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace engine
{
// A perspective camera looking along its object's forward axis, drawing the whole screen.
// Screen points are pixels from the lower left corner (Screen); viewport points are the
// same over the screen size (0..1).
class Camera : public Component
{
public:
    static void Describe(ClassBuilder<Camera>& c);

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 500.0f;
    Colour backgroundColour{0.36f, 0.5f, 0.62f, 1.0f};

    void Awake() override;
    void OnDestroy() override;

    // The enabled camera of an object tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    float aspect() const;
    glm::mat4 ViewMatrix() const;       // world to view, OpenGL conventions (looking down -z)
    glm::mat4 ProjectionMatrix() const; // view to clip space

    Ray ScreenPointToRay(Vector2 screen) const; // starts on the near plane
    Ray ViewportPointToRay(Vector2 viewport) const;
    static Vector3 ScreenToViewportPoint(Vector3 screen);
    static Vector3 ViewportToScreenPoint(Vector3 viewport);
    Vector3 WorldToScreenPoint(Vector3 world) const;   // z is the distance in front of the camera
    Vector3 WorldToViewportPoint(Vector3 world) const;

private:
    static std::vector<Ref<Camera>>& All();
};
}
