#include "magic/Environment.h"

#include "engine/GameObject.h"

namespace
{
constexpr float sinkingTime = 1.0f;
}

void Environment::BodyDestroy(engine::GameObject& body, float, Movement*)
{
    // The model leaves the entity, which goes at once; only the model is animated.
    engine::GameObject* model = &body;
    if (body.childCount() > 0) {
        model = &body.GetChild(0);
        model->SetParent(nullptr);
        engine::GameObject::Destroy(body);
    }
    engine::GameObject::Destroy(*model, sinkingTime);
}
