/*
 * Moves or animates one unit, starting from the position that Start stores. Update replays the
 * attack when it has ended, or walks forward and turns round.
 */
#include "app/DemoUnit.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

#include <glm/gtc/constants.hpp>

void DemoUnit::Start()
{
    origin = gameObject().position();
    if (auto* animation = gameObject().GetComponentInChildren<engine::Animation>())
        animation->Play(fighting ? "attack" : "walk");
}

void DemoUnit::Update()
{
    // Looked up anew in each update; a unit without an animation still marches.
    auto* animation = gameObject().GetComponentInChildren<engine::Animation>();
    if (fighting) {
        if (animation && !animation->isPlaying())
            animation->Play("attack");
        return;
    }
    engine::GameObject& self = gameObject();
    self.SetPosition(self.position() + self.forward() * speed * engine::Time::deltaTime());
    const Vector3 away = self.position() - origin;
    // After the turn the unit is still beyond reach; the dot product stops it from turning again
    // until it faces outwards.
    if (glm::length(away) > reach && glm::dot(away, self.forward()) > 0.0f)
        self.SetRotation(self.rotation() * glm::angleAxis(glm::pi<float>(), Vector3(0.0f, 1.0f, 0.0f)));
}
