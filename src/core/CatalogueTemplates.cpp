/*
 * Links records to the templates they name, then checks that those templates have the parts the
 * game rules rely on. Resolve must run first, since it fills the pointers that Check follows. A
 * building, unit or hero whose prefab stayed null is passed over in Check, because Resolve has
 * already reported it. Both take `files` parallel to general.race, so files[i] must be the path of
 * race i. Problems are appended to the caller's list and neither pass stops at the first one.
 */
#include "core/CatalogueTemplates.h"

#include "core/Data.h"
#include "core/DataProblem.h"
#include "core/Extends.h"
#include "core/General.h"
#include "engine/Animation.h"
#include "engine/CapsuleCollider.h"
#include "engine/Renderer.h"
#include "engine/SphereCollider.h"
#include "engine/TemplateLibrary.h"
#include "magic/Barrier.h"
#include "magic/Blizzard.h"
#include "magic/Fireball.h"
#include "magic/SpellObjectCatalogue.h"
#include "magic/Spellcaster.h"
#include "magic/Wizard.h"
#include "units/Movement.h"

#include <algorithm>
#include <functional>

namespace
{
// Where the names being resolved or checked come from.
class Source
{
public:
    // Keeps references, not copies: the path and the problem list must outlive this object.
    Source(const std::string& file, std::vector<std::string>& problems) : file(file), problems(problems) {}

    void Report(const std::string& record, const std::string& field, const std::string& message) const
    {
        // Report can be const because the list is held by reference; adding a line changes the
        // caller's list, not this object.
        problems.push_back(DataProblem::Line(file, record, field, message));
    }

    const std::string& file;
    std::vector<std::string>& problems;
};

class Resolver
{
public:
    Resolver(const engine::TemplateLibrary& templates, const Source& source) : templates(templates), source(source) {}

    // An empty name is allowed only where the record may have no template.
    void operator()(const std::string& record, const std::string& field, const std::string& name, bool required, engine::GameObject*& out) const
    {
        // `out` is overwritten in each case, so resolving again leaves no stale pointer. An empty
        // optional name gives null silently, an empty required name is reported, and a name the
        // library lacks is reported whether required or not.
        out = name.empty() ? nullptr : templates.Find(name);
        if (!out && (required || !name.empty()))
            source.Report(record, field, "\"" + name + "\" names no template");
    }

private:
    const engine::TemplateLibrary& templates;
    const Source& source;
};

void ResolveStatistic(StatisticCommon& record, const Resolver& resolve)
{
    resolve(record.Name, "prefab", record.prefabName, true, record.prefab);
    // A type may do without a missile, but a missile name that is given must exist.
    resolve(record.Name, "missile", record.missileName, false, record.missile);
}

void ResolveAbility(Ability& record, const Resolver& resolve)
{
    // Not required at this point, because only some abilities make an object from their template.
    // CheckSpellObject decides that later.
    resolve(record.Name, "prefab", record.prefabName, false, record.prefab);
}

void ResolveRace(Race& race, const Resolver& resolve)
{
    resolve(race.Name, "buildingField", race.buildingFieldName, true, race.buildingField);
    for (Building& record : race.building)
        ResolveStatistic(record, resolve);
    for (Unit& record : race.unit)
        ResolveStatistic(record, resolve);
    for (Hero& record : race.hero) {
        ResolveStatistic(record, resolve);
        // Spells live inside their hero and not in race.ability, so the ability loop below would
        // miss them.
        for (Spell& spell : record.spell)
            ResolveAbility(spell, resolve);
    }
    for (Ability& record : race.ability)
        ResolveAbility(record, resolve);
}

bool HasClip(const engine::Animation* animation, const std::string& name)
{
    // A null animation counts as having no clip, so callers can pass on the result of a lookup
    // without testing it.
    return animation && std::any_of(animation->clips.begin(), animation->clips.end(), [&name](const engine::AnimationClip& clip) { return clip.name == name; });
}

bool HasDetectionVolume(const engine::GameObject& prefab)
{
    const engine::GameObject* detektor = prefab.Find(General::detektorName);
    // Both parts are needed: a child with the right name but no capsule does not count.
    return detektor && detektor->GetComponent<engine::CapsuleCollider>();
}

// Entities find their visual model as their first child.
bool HasModelFirst(const engine::GameObject& prefab)
{
    // The count is tested first because GetChild(0) needs a child to exist.
    return prefab.childCount() > 0 && prefab.GetChild(0).GetComponentInChildren<engine::Renderer>();
}

bool IsSizedVolume(const engine::Collider& collider)
{
    // The casts look at the real type behind the base reference, so classes derived from these two
    // pass as well.
    return dynamic_cast<const engine::SphereCollider*>(&collider) || dynamic_cast<const engine::CapsuleCollider*>(&collider);
}

// What every type needs: an entity core whose body volume gives the type's size.
void CheckEntity(const StatisticCommon& record, const engine::GameObject& prefab, const Source& source)
{
    const std::string name = "template \"" + record.prefabName + "\"";
    const Data* data = prefab.GetComponent<Data>();
    // Each test in this chain relies on the one before it, and the last dereferences the collider.
    // At most one of the three lines is reported; the model and detection checks below are
    // independent and can add two more.
    if (!data)
        source.Report(record.Name, "prefab", name + " has no Data component");
    else if (!data->collider)
        source.Report(record.Name, "prefab", name + ": its Data names no collider");
    else if (!IsSizedVolume(*data->collider))
        source.Report(record.Name, "prefab", name + ": the collider of its Data is neither a SphereCollider nor a CapsuleCollider, so the type has no size");
    if (!HasModelFirst(prefab))
        source.Report(record.Name, "prefab", name + ": its first child is not its model (no renderer in it)");
    // Only types with damage above 0 need the volume, so a harmless worker or building passes
    // without it.
    if (record.damage > 0.0f && !HasDetectionVolume(prefab))
        source.Report(record.Name, "prefab", name + " has no \"" + General::detektorName + "\" child with a CapsuleCollider, but the type fights");
}

void CheckUnit(const Unit& record, const engine::GameObject& prefab, const Source& source)
{
    const std::string name = "template \"" + record.prefabName + "\"";
    // The clip is looked for only when a Movement exists, so one missing component does not give
    // two lines.
    if (!prefab.GetComponent<Movement>())
        source.Report(record.Name, "prefab", name + " has no Movement component");
    else if (record.damage > 0.0f && !HasClip(General::MovementAnimation(prefab), General::attackClip))
        source.Report(record.Name, "prefab", name + ": its Movement has no animation with an \"" + General::attackClip + "\" clip, but the unit fights");
}

// A trained hero reaches its progress record through these links.
void CheckHero(const Hero& record, const engine::GameObject& prefab, const Source& source)
{
    const std::string name = "template \"" + record.prefabName + "\"";
    const Wizard* wizard = prefab.GetComponent<Wizard>();
    const Data* data = prefab.GetComponent<Data>();
    if (!wizard || !wizard->spellcaster)
        source.Report(record.Name, "prefab", name + " has no Wizard linked to a Spellcaster, but heroes cast spells");
    else if (data && (data->wizard != wizard || wizard->spellcaster->data != data))
        source.Report(record.Name, "prefab", name + ": its Data, Wizard and Spellcaster do not link to each other, but heroes keep records");
}

using SpellObject = SpellObjectCatalogue::SpellObject;

// Blue Fireball's blast is the first child of its projectile.
bool HasExplosionChild(const engine::GameObject& prefab)
{
    return prefab.childCount() > 0 && prefab.GetChild(0).GetComponent<SpellParticle>();
}

// What is missing from the template for the spell object its handler makes; empty when nothing.
std::string SpellObjectProblem(SpellObject needed, const engine::GameObject& prefab)
{
    // The returned texts are appended straight after the quoted template name, so each begins with
    // a space or a colon.
    const Barrier* zone = prefab.GetComponent<Barrier>();
    const bool projectile = prefab.GetComponent<Fireball>() != nullptr;
    switch (needed) {
    case SpellObject::Fireball:
    case SpellObject::ExplodingFireball:
        if (!projectile)
            return " has no Fireball component, but the ability launches it as a projectile";
        // Both fireball kinds share the component test above; only the exploding one also needs
        // the blast child.
        if (needed == SpellObject::ExplodingFireball && !HasExplosionChild(prefab))
            return ": its first child has no SpellParticle, but the projectile explodes through it";
        return {};
    case SpellObject::Barrier:
    case SpellObject::TickingBarrier:
        if (!zone)
            return " has no Barrier component, but the ability places it as a zone";
        // An updateTime of 0.5 passes and 0 fails, but just for zones that work by ticking; a
        // plain Barrier may have 0.
        if (needed == SpellObject::TickingBarrier && zone->updateTime <= 0.0f)
            return ": its Barrier never ticks (updateTime 0 or less), but the zone deals its damage at each tick";
        return {};
    case SpellObject::Blizzard:
        return prefab.GetComponent<Blizzard>() ? "" : " has no Blizzard component, but the ability casts it as a storm";
    // CheckSpellObject returns before asking about None, so this case merely completes the switch.
    case SpellObject::None:
        break;
    }
    return {};
}

// A spell whose template lacks its spell object would be paid for and do nothing.
void CheckSpellObject(const Ability& record, const Source& source)
{
    // The lookup key is the record's name passed through RemoveSpace, as in Amelioration::Finish.
    // Renaming an ability in the data can therefore change which object is expected of it.
    const SpellObject needed = SpellObjectCatalogue::ObjectNeeded(Extends::RemoveSpace(record.Name));
    if (needed == SpellObject::None)
        return;
    if (!record.prefab) {
        // Resolve accepts an empty optional name silently, so that case is reported here. A name
        // that is filled in but unknown already has its line from Resolve.
        if (record.prefabName.empty())
            source.Report(record.Name, "prefab", "missing, but the ability makes its spell object from its template");
        return;
    }
    if (const std::string problem = SpellObjectProblem(needed, *record.prefab); !problem.empty())
        source.Report(record.Name, "prefab", "template \"" + record.prefabName + "\"" + problem);
}

void CheckRace(const Race& race, const Source& source)
{
    for (const Building& record : race.building)
        if (record.prefab)
            CheckEntity(record, *record.prefab, source);
    // Heroes are units too, so they go through this same check before their own.
    const auto checkUnit = [&source](const Unit& record) {
        if (!record.prefab)
            return;
        CheckEntity(record, *record.prefab, source);
        CheckUnit(record, *record.prefab, source);
    };
    for (const Unit& record : race.unit)
        checkUnit(record);
    for (const Hero& record : race.hero) {
        checkUnit(record);
        if (record.prefab)
            CheckHero(record, *record.prefab, source);
        // Spells have their own templates, so they are checked even when the hero's prefab is
        // missing.
        for (const Spell& spell : record.spell)
            CheckSpellObject(spell, source);
    }
    for (const Ability& record : race.ability)
        CheckSpellObject(record, source);
}
}

void CatalogueTemplates::Resolve(General& general, const std::vector<std::string>& files, const std::string& generalFile,
                                 const engine::TemplateLibrary& templates, std::vector<std::string>& problems)
{
    for (std::size_t i = 0; i < general.race.size(); ++i) {
        const Source source(files[i], problems);
        // The temporary Resolver and the Source it refers to both last until ResolveRace returns.
        ResolveRace(general.race[i], Resolver(templates, source));
    }
    const Source source(generalFile, problems);
    const Resolver resolve(templates, source);
    ResolveStatistic(general.corpseStructure, resolve);
    // The tile belongs to no record, so its problems carry the label "general", the same one the
    // loader gives its reader for that file.
    resolve("general", "rottenSoil", general.rottenSoilName, true, general.rottenSoil);
}

// Run before Resolve, this would find null prefabs and skip the entity checks without a word.
void CatalogueTemplates::Check(const General& general, const std::vector<std::string>& files, std::vector<std::string>& problems)
{
    for (std::size_t i = 0; i < general.race.size(); ++i)
        CheckRace(general.race[i], Source(files[i], problems));
}
