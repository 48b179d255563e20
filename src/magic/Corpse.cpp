/*
 * Lists a corpse with the controller and lets it leave by one of two ways: the timed End, which
 * has Environment sink the body, or DestroyCommon, which cancels that timer and removes the
 * object. Both finish in EndCommon.
 */
#include "magic/Corpse.h"

#include "core/Contender.h"
#include "core/Controller.h"
#include "core/Info.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "magic/Environment.h"
#include "units/Creation.h"

#include <algorithm>

void Corpse::Describe(engine::ClassBuilder<Corpse>& c)
{
    c.Name("Corpse").Field("renderer", &Corpse::renderer).Operation("End", &Corpse::End);
}

void Corpse::Beginning(Contender& side, Unit& type)
{
    contender = side;
    unit = &type;
    if (Info::controller)
        Info::controller->corpse.emplace_back(this);
    Invoke("End", lifetime);
}

void Corpse::End()
{
    const float depth = renderer ? renderer->bounds().size().y : 0.0f;
    // Without a movement, the body goes straight to sinking and plays no death clip.
    Environment::BodyDestroy(gameObject(), depth, nullptr);
    EndCommon();
}

void Corpse::EndCommon()
{
    if (Info::controller)
        std::erase(Info::controller->corpse, engine::Ref<Corpse>(this));
}

// The object goes at the end of the frame; the expiry must not come in between.
void Corpse::DestroyCommon()
{
    CancelInvoke("End");
    engine::GameObject::Destroy(gameObject());
    EndCommon();
}

void Corpse::Resurrection()
{
    // Beginning must have run, as unit is null until then.
    Creation::UnitNewFood(*unit, *contender, Position());
    DestroyCommon();
}

Vector3 Corpse::Position() const
{
    return gameObject().position();
}
