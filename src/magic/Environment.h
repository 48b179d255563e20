#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vectors.h"

#include <memory>
#include <optional>

namespace engine { class GameObject; }
class Contender;
class Data;
class IEffect;
class Movement;
class Unit;

// The visual after-life of things, run on the battle's one environment object so that it
// outlives what it animates: a dying unit plays its death clip, may leave a corpse and sinks;
// a destroyed building or an expired corpse sinks; a felled tree falls and leaves a stump; an
// explosion sphere grows and vanishes. It also hosts the timed status effects.
class Environment : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Environment>& c);

    // Who owned a dying unit and what it was.
    struct CorpseInformation
    {
        CorpseInformation(Contender& contender, Unit& unit);
        engine::Ref<Contender> contender;
        Unit* unit; // catalogue records outlive the match
    };

    static constexpr float explosionGrowth = 1.5f; // an explosion grows for 1 / 1.5 s
    static constexpr float trunkFallEnd = 140.0f;  // the fall's clock ends here; it grows by 1/14 per physics step
    static constexpr float trunkFallGrowth = 14.0f;
    static constexpr float effectTick = 0.1f;      // seconds between two ticks of a ticking effect
    static constexpr float effectTicksPerSecond = 10.0f;
    static constexpr float effectFade = 2.0f;      // a particle visual lingers this long after its effect

    engine::Ref<engine::GameObject> corpse;          // template of a lying corpse, carrying a Corpse
    engine::Ref<engine::GameObject> corpseStructure; // template of an undead corpse pile
    engine::Ref<engine::GameObject> healthBarSprite; // template of entity health bars

    inline static engine::Ref<Environment> environment; // the battle's instance
    inline static engine::Ref<engine::GameObject> stump; // template of a tree stump, from the map
    inline static engine::Ref<engine::GameObject> tree;  // template of a falling tree; its first child is the trunk

    void Awake() override;

    // Removal of a destroyed entity's body: `height` is the depth it sinks to, `movement` is
    // given for a dying unit.
    static void BodyDestroy(engine::GameObject& body, float height, Movement* movement);
    static void Explosion(const engine::GameObject& explosion, Vector3 position, float radius);
    static void TreeFall(engine::GameObject& felled);

    // Timed status effects: one application of `effect` on `data` for `duration` seconds with
    // strength `value`, starting after `delay`; `visual` (or none) is shown on the entity meanwhile.
    static void EffectAdd(std::shared_ptr<IEffect> effect, Data& data, const engine::GameObject* visual, float duration, float value, float delay);
    // A copy of the visual following the entity, at the template's own offset; null without one.
    static engine::GameObject* EffectInstantiate(const engine::GameObject* visual, Data& data);

private:
    // The scene's instance; one is made in scenes set up without it.
    static Environment& Host();
    static float DeathStart(engine::GameObject& model, Movement& movement);
    static std::optional<CorpseInformation> CorpseOf(Movement& movement);

    static engine::Routine Dying(Environment* host, engine::Ref<engine::GameObject> model, float height, float death, std::optional<CorpseInformation> information);
    static engine::Routine Sinking(engine::Ref<engine::GameObject> model, float height);
    static engine::Routine ExplosionProcess(engine::Ref<engine::GameObject> sphere, float radius);
    static engine::Routine TreeFallProcess(engine::Ref<engine::GameObject> falling, engine::Ref<engine::GameObject> trunk, Vector3 position, float tx, float ty);
    static void VisualRemove(const engine::Ref<engine::GameObject>& visual);
    static engine::Routine EffectRemove(std::shared_ptr<IEffect> effect, engine::Ref<Data> data, float duration, float value, engine::Ref<engine::GameObject> visual, float delay);
};
