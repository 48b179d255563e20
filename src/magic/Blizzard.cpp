#include "magic/Blizzard.h"

#include "core/Data.h"
#include "core/Main.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "magic/CapabilityTarget.h"
#include "units/Attack.h"
#include "units/Movement.h"

void Blizzard::Describe(engine::ClassBuilder<Blizzard>& c)
{
    c.Name("Blizzard").Field("amount", &Blizzard::amount).Field("range", &Blizzard::range).Field("time", &Blizzard::time).Field("animation", &Blizzard::animation);
}

// The lock's number is the one the caster's cast gives it right after.
void Blizzard::SpellBeginning(CapabilityTarget& target, Data& caster, float damage)
{
    source = caster;
    position = target.point;
    orderId = caster.Lock();
    StartRoutine("Action", Action(this, damage));
}

void Blizzard::Update()
{
    if (!CasterHolds())
        End();
}

// The strikes stop at once, though the object goes at the end of the frame.
void Blizzard::End()
{
    enabled = false;
    StopAllRoutines();
    engine::GameObject::Destroy(gameObject());
}

bool Blizzard::CasterHolds() const
{
    return Attack::Exists(source) && source->orderId == orderId;
}

void Blizzard::Strike(float damage)
{
    const std::vector<engine::Ref<Data>> struck = Main::ArmyUnitInRange(Main::Enemy(*source->contender), position, range);
    Main::ArmyUnitHealth(struck, source.Get(), -damage);
}

bool Blizzard::AnimationPlaying() const
{
    return animation && animation->isPlaying();
}

// The caster may die or take another order during any wait: the storm then ends at once.
engine::Routine Blizzard::Action(Blizzard* self, float damage)
{
    for (int i = 0;; ++i) {
        if (i >= self->amount) {
            self->source->Unlock();
            self->End();
            co_return;
        }
        if (self->source->movement)
            self->source->movement->AnimationPlay("spell1");
        co_await engine::WaitSeconds{self->time};
        if (!self->CasterHolds())
            break;
        self->Strike(damage);
        co_await engine::WaitWhile([self] { return self->AnimationPlaying(); });
        if (!self->CasterHolds())
            break;
        if (self->animation)
            self->animation->Play("action");
    }
    self->End();
}
