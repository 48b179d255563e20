#include "app/FreeCamera.h"

#include "core/Info.h"
#include "core/Map.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"

#include <algorithm>

void FreeCamera::LateUpdate()
{
    const float step = speed * engine::Time::unscaledDeltaTime();
    Vector3 position = gameObject().position();
    position.x += engine::Input::GetAxis("Horizontal") * step;
    position.z += engine::Input::GetAxis("Vertical") * step;
    if (Info::map) {
        // The camera looks ahead of itself, so it may stand a little below the map's near edge.
        position.x = std::clamp(position.x, 0.0f, static_cast<float>(Info::map->width));
        position.z = std::clamp(position.z, -12.0f, static_cast<float>(Info::map->height));
    }
    gameObject().SetPosition(position);
}
