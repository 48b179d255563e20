/*
 * Moves a projectile forward at each physics step and turns its trigger touches into spell
 * actions. Beginning hands the cast to the base, which schedules Destruction; a stopping hit
 * reaches the same Destruction early, through Explosion. Either way the blast child is started
 * afterwards if the cast asked for it.
 */
#include "magic/Fireball.h"

#include "core/Data.h"
#include "core/StatisticCommon.h"
#include "engine/GameObject.h"
#include "magic/SpellAction.h"

void Fireball::Describe(engine::ClassBuilder<Fireball>& c)
{
    c.Name("Fireball").Field("speed", &Fireball::speed).Field("destroy", &Fireball::destroy);
    DescribeSpellParticle(c);
}

// It starts one unit up, just in front of the caster.
void Fireball::Beginning(SpellInfo spellInfo, std::shared_ptr<SpellAction> action, float duration)
{
    SpellParticle::Beginning(std::move(spellInfo), std::move(action), duration);
    const Data* owner = info->data.Get();
    if (!owner)
        return;
    // With forward (0, 0, 1) and size 2, the object shifts by (0, 1, 2) in all.
    const Vector3 ahead = owner->gameObject().forward() * owner->statistic->size;
    gameObject().SetPosition(gameObject().position() + ahead + Vector3(0.0f, 1.0f, 0.0f));
}

void Fireball::FixedUpdate()
{
    engine::GameObject& self = gameObject();
    self.SetPosition(self.position() + self.forward() * speed);
}

// The owner is never its own projectile's victim: the flight starts touching its body.
void Fireball::OnTriggerEnter(engine::Collider& other)
{
    Data* entity = EntityOf(other);
    // The info is empty until Beginning, so an earlier touch is dropped before it is dereferenced.
    if (!entity || !info || info->data == entity)
        return;
    if (!destroy)
        spell->ActionStart(*entity, *info);
    else if (IsEnemy(*entity))
        Explosion(*entity);
}

void Fireball::Explosion(Data& data)
{
    spell->ActionStart(data, *info);
    Destruction();
}

void Fireball::Destruction()
{
    // The base cancels the pending timed call and leaves the object two seconds to fade, long
    // enough for the child zone's 0.1 seconds.
    SpellParticle::Destruction();
    if (explosion)
        ExplosionStart();
}

void Fireball::ExplosionStart()
{
    if (gameObject().childCount() == 0)
        return;
    engine::GameObject& blast = gameObject().GetChild(0);
    blast.SetActive(true);
    if (SpellParticle* zone = blast.GetComponent<SpellParticle>())
        zone->Beginning(*info, spell, explosionTime);
}
