/*
 * Advances a looping clock each frame and places its object on a parabola, turned along its path.
 */
#include "app/DemoMissile.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <cmath>

void DemoMissile::Update()
{
    clock = std::fmod(clock + engine::Time::deltaTime(), flight);
    const float t = clock / flight;
    // 4t(1 - t) is 0 at both ends and 1 at t = 0.5, where the arc is `height` above the line. The
    // heading below is this position's derivative by t.
    const Vector3 position = from + (to - from) * t + Vector3(0.0f, height * 4.0f * t * (1.0f - t), 0.0f);
    const Vector3 heading = to - from + Vector3(0.0f, height * 4.0f * (1.0f - 2.0f * t), 0.0f);
    engine::GameObject& self = gameObject();
    self.SetPosition(position);
    self.LookAt(position + heading);
}
