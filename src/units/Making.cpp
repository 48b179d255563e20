#include "units/Making.h"

#include "core/Building.h"
#include "core/Data.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "core/Sounds.h"

#include <algorithm>
#include <glm/common.hpp>

void Making::Beginning(Data& data, Building& building)
{
    this->data = data;
    this->building = &building;
    data.undetectable = true;
    Sounds::At(Sounds::buildingRising, data.Position());
    model = data.GetModel();
    if (model) {
        target = model->position();
        const float top = data.collider ? data.collider->Bounds().max().y : 0.0f;
        start = Vector3(target.x, -top, target.z);
    }
    Progress();
}

void Making::Update()
{
    Progress();
}

// The last step adds only what was missing, so health grows by exactly what the progress grew.
void Making::Progress()
{
    // A building destroyed earlier in this frame is still in the scene until the frame ends;
    // it must not be completed after its death.
    if (!data || data->destruction)
        return;
    const float full = static_cast<float>(building->health);
    float h = building->healthPerSecond * engine::Time::deltaTime();
    health += h;
    if (model)
        model->SetPosition(glm::mix(start, target, std::clamp(health / full, 0.0f, 1.0f)));
    if (health >= full) {
        Finish();
        h += full - health;
    }
    data->HealthState(h);
}

// The field goes at the end of the frame; until then this component no longer runs, so the
// building is completed once.
void Making::Finish()
{
    enabled = false;
    Sounds::At(Sounds::buildingFinished, data->Position());
    data->BuildingStart();
    engine::GameObject::Destroy(gameObject());
}
