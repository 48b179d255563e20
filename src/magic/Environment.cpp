/*
 * Runs body removal, explosions, tree falls and timed effects as routines on one shared host
 * object, so they carry on after the object that set them off is destroyed. BodyDestroy detaches
 * the model and sends it either straight to Sinking or through Dying, which waits out the death
 * clip and may lay a corpse first. EffectAdd shows the visual and starts the EffectRemove routine,
 * which applies the effect, holds or ticks it, then undoes it. The routines keep Refs and test
 * them after waiting, because their objects may vanish in between.
 */
#include "magic/Environment.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/IEffect.h"
#include "core/Main.h"
#include "core/Unit.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "magic/Corpse.h"
#include "units/Attack.h"
#include "units/Movement.h"

#include <algorithm>
#include <glm/common.hpp>

namespace
{
const std::string deathClip = "death";
const std::string stumpName = "x";
constexpr float tiltLeast = 0.2f;
constexpr float tiltMost = 0.8f;

Quaternion FromEuler(Vector3 degrees)
{
    return Quaternion(glm::radians(degrees));
}

// The walk starts at the object itself, so a player sitting directly on the model counts as within
// it.
bool IsWithin(const engine::GameObject& object, const engine::GameObject& root)
{
    for (const engine::GameObject* above = &object; above; above = above->parent())
        if (above == &root)
            return true;
    return false;
}

// A random factor in [0.2, 0.8] with a random sign; the two draws in this order.
float Tilt()
{
    const float size = engine::Random::Range(tiltLeast, tiltMost);
    return size * static_cast<float>(Main::RandomSign());
}
}

Environment::CorpseInformation::CorpseInformation(Contender& contender, Unit& unit) : contender(&contender), unit(&unit) {}

void Environment::Describe(engine::ClassBuilder<Environment>& c)
{
    c.Name("Environment")
        .Field("corpse", &Environment::corpse)
        .Field("corpseStructure", &Environment::corpseStructure)
        .Field("healthBarSprite", &Environment::healthBarSprite);
}

void Environment::Awake()
{
    environment = this;
}

Environment& Environment::Host()
{
    // The new instance is stored here as well, so the dereference below does not depend on Awake
    // having run.
    if (!environment)
        environment = engine::Scene::Current()->CreateObject("Environment").AddComponent<Environment>();
    return *environment;
}

void Environment::BodyDestroy(engine::GameObject& body, float height, Movement* movement)
{
    Environment& host = Host();
    // The model leaves the entity, which goes at once; only the model is animated.
    engine::GameObject* model = &body;
    // A body without children is its own model: it is animated in place and destroyed when the
    // sinking ends.
    if (body.childCount() > 0) {
        model = &body.GetChild(0);
        // Detaching comes before the destruction, so that the model does not go with its parent.
        model->SetParent(nullptr);
        engine::GameObject::Destroy(body);
    }
    if (!movement) {
        host.StartRoutine("BodyDestroy", Sinking(model, height));
        return;
    }
    // The clip length and the corpse details are read from the movement now, because the entity
    // may be gone by the time the routine wakes.
    const float death = DeathStart(*model, *movement);
    host.StartRoutine("BodyDestroy", Dying(&host, model, height, death, CorpseOf(*movement)));
}

// The unit's clip player goes with the entity unless it sits in the model, so the model gets
// one of its own for the death clip. Answers the clip's length.
float Environment::DeathStart(engine::GameObject& model, Movement& movement)
{
    engine::Animation* player = movement.animation.Get();
    if (!player)
        return 0.0f;
    if (!IsWithin(player->gameObject(), model)) {
        engine::Animation& own = model.AddComponent<engine::Animation>();
        own.clips = player->clips;
        player = &own;
    }
    player->Play(deathClip);
    return player->ClipLength(deathClip);
}

std::optional<Environment::CorpseInformation> Environment::CorpseOf(Movement& movement)
{
    const Data* data = movement.data.Get();
    Unit* unit = data ? dynamic_cast<Unit*>(data->statistic) : nullptr;
    // A building's type fails the cast to Unit and leaves no corpse; neither does a unit whose
    // type has corpse unset or that has no side.
    if (!unit || !unit->corpse || !data->contender)
        return std::nullopt;
    return CorpseInformation(*data->contender, *unit);
}

engine::Routine Environment::Dying(Environment* host, engine::Ref<engine::GameObject> model, float height, float death, std::optional<CorpseInformation> information)
{
    co_await engine::WaitSeconds{death};
    if (!model)
        co_return;
    // The side is tested again because it may have gone during the clip. Without it, or without a
    // template, the model just sinks.
    if (information && information->contender && host->corpse) {
        engine::GameObject& lying = engine::GameObject::Instantiate(*host->corpse, model->position(), model->rotation());
        if (Corpse* remains = lying.GetComponent<Corpse>())
            remains->Beginning(*information->contender, *information->unit);
    }
    engine::Routine sinking = Sinking(model, height);
    co_await sinking;
}

// The depth is absolute: a body sinks to minus `height`, wherever it started.
engine::Routine Environment::Sinking(engine::Ref<engine::GameObject> model, float height)
{
    if (!model)
        co_return;
    const Vector3 start = model->position();
    // From a start at y 2 with height 5 the body ends at -5 and is at -1.5 halfway.
    const Vector3 end(start.x, -height, start.z);
    float t = 0.0f;
    while (t < 1.0f) {
        // t counts seconds, so the sinking takes about one second. The cap below keeps a last step
        // to, say, 1.01 from overshooting the end.
        t += engine::Time::deltaTime();
        model->SetPosition(glm::mix(start, end, std::min(t, 1.0f)));
        co_await engine::EndOfFrame{};
        if (!model)
            co_return;
    }
    engine::GameObject::Destroy(*model);
}

void Environment::Explosion(const engine::GameObject& explosion, Vector3 position, float radius)
{
    engine::GameObject& sphere = engine::GameObject::Instantiate(explosion, position, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Host().StartRoutine("Explosion", ExplosionProcess(sphere, radius));
}

engine::Routine Environment::ExplosionProcess(engine::Ref<engine::GameObject> sphere, float radius)
{
    float t = 0.0f;
    while (t < 1.0f) {
        // With frames of 0.02 s, t rises by 0.03 each time and the sphere is full size at the 34th
        // frame, after about 0.67 s.
        t += explosionGrowth * engine::Time::deltaTime();
        sphere->localScale = Vector3(1.0f) * glm::mix(0.0f, radius, std::min(t, 1.0f));
        co_await engine::EndOfFrame{};
        if (!sphere)
            co_return;
    }
    engine::GameObject::Destroy(*sphere);
}

// Off screen a tree only becomes a stump; in view its trunk tilts over and sinks.
void Environment::TreeFall(engine::GameObject& felled)
{
    // Position and visibility are taken before the felled tree is given up for destruction. A tree
    // without a renderer counts as out of view.
    const Vector3 position = felled.position();
    const engine::Renderer* renderer = felled.GetComponentInChildren<engine::Renderer>();
    const bool visible = renderer && renderer->isVisible();
    engine::GameObject::Destroy(felled);
    if (stump)
        engine::GameObject::Instantiate(*stump, position, FromEuler(Vector3(-90.0f, 0.0f, 0.0f))).name = stumpName;
    if (!visible || !tree)
        return;
    engine::GameObject& falling = engine::GameObject::Instantiate(*tree, position, FromEuler(Vector3(0.0f, 180.0f, 0.0f)));
    // Without a first child there is no trunk to tilt, so the copy is dropped again.
    if (falling.childCount() == 0) {
        engine::GameObject::Destroy(falling);
        return;
    }
    // Two separate statements fix the order of the draws; as call arguments they could be
    // evaluated in either order.
    const float ty = Tilt();
    const float tx = Tilt();
    Host().StartRoutine("TreeFall", TreeFallProcess(falling, &falling.GetChild(0), position, tx, ty));
}

engine::Routine Environment::TreeFallProcess(engine::Ref<engine::GameObject> falling, engine::Ref<engine::GameObject> trunk, Vector3 position, float tx, float ty)
{
    float i = 1.0f;
    while (trunk) {
        // The height is absolute and ignores position.y: it goes from about -0.007 to just short
        // of -1. With tx at 0.5, the pitch goes from -89.5 toward -20 degrees.
        trunk->SetPosition(Vector3(position.x, -i / trunkFallEnd, position.z));
        trunk->localRotation = FromEuler(Vector3(tx * i - 90.0f, ty * i * 0.5f, 0.0f));
        co_await engine::NextPhysicsStep{};
        // Each step multiplies i by 15/14, so the fall starts slowly and speeds up; from 1 it
        // passes 140 after 72 physics steps.
        i += i / trunkFallGrowth;
        if (i >= trunkFallEnd) {
            if (falling)
                engine::GameObject::Destroy(*falling);
            co_return;
        }
    }
}

void Environment::EffectAdd(std::shared_ptr<IEffect> effect, Data& data, const engine::GameObject* visual, float duration, float value, float delay)
{
    // The visual appears at once, even when the effect itself still has a delay to wait out.
    engine::GameObject* shown = EffectInstantiate(visual, data);
    Host().StartRoutine("EffectRemove", EffectRemove(std::move(effect), &data, duration, value, shown, delay));
}

engine::GameObject* Environment::EffectInstantiate(const engine::GameObject* visual, Data& data)
{
    if (!visual)
        return nullptr;
    engine::GameObject& copy = engine::GameObject::Instantiate(*visual, data.Position(), visual->localRotation, &data.gameObject());
    copy.localPosition = visual->localPosition;
    return &copy;
}

// A dying entity counts as gone although its body lingers until the end of the frame or
// longer: nothing more is applied to it or taken back from it, and its visual goes with the body.
engine::Routine Environment::EffectRemove(std::shared_ptr<IEffect> effect, engine::Ref<Data> data, float duration, float value, engine::Ref<engine::GameObject> visual, float delay)
{
    if (delay != 0.0f)
        co_await engine::WaitSeconds{delay};
    if (!Attack::Exists(data))
        co_return;
    // The answer picks the mode: true holds the effect for the whole duration, false makes it
    // tick.
    if (effect->EffectAdd(*data, value)) {
        co_await engine::WaitSeconds{duration};
    } else {
        // The first tick comes without a wait. A duration of 0.25 gives 2.5, so i runs through 0,
        // 1 and 2 for three ticks; a duration of 0 gives none, yet EffectRemove is still called.
        const float ticks = duration * effectTicksPerSecond;
        for (int i = 0; static_cast<float>(i) < ticks && Attack::Exists(data); ++i) {
            effect->EffectAction(*data, value);
            co_await engine::WaitSeconds{effectTick};
        }
    }
    if (!Attack::Exists(data))
        co_return;
    VisualRemove(visual);
    // The removal gets the same strength as the start, which effects such as armor need to take
    // back exactly what they gave.
    effect->EffectRemove(*data, value);
}

// A particle visual stops emitting and lingers while its last particles fade.
void Environment::VisualRemove(const engine::Ref<engine::GameObject>& visual)
{
    if (!visual)
        return;
    if (engine::ParticleSystem* particles = visual->GetComponent<engine::ParticleSystem>()) {
        particles->Stop();
        engine::GameObject::Destroy(*visual, effectFade);
    } else {
        engine::GameObject::Destroy(*visual);
    }
}
