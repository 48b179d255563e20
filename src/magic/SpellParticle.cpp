#include "magic/SpellParticle.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/Info.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"

void SpellParticle::Beginning(SpellInfo spellInfo, std::shared_ptr<SpellAction> action, float duration)
{
    info = std::move(spellInfo);
    spell = std::move(action);
    Invoke("Destruction", duration);
}

// The engine takes components out at the end of the frame: until then a disabled component
// hears no touches and gets no steps, and its routines and calls are gone already.
void SpellParticle::Destruction()
{
    if (particle)
        particle->Stop();
    enabled = false;
    StopAllRoutines();
    CancelInvoke();
    engine::GameObject::Destroy(*this);
    engine::GameObject::Destroy(gameObject(), fadeTime);
}

Data* SpellParticle::EntityOf(const engine::Collider& other)
{
    return other.gameObject().GetComponent<Data>();
}

bool SpellParticle::IsEnemy(const Data& entity) const
{
    return info && info->contender && entity.contender && !Info::SameTeam(entity, *info->contender);
}
