#include "engine/PhysicsWorld.h"

#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Scene.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace engine
{
namespace
{
constexpr int velocityIterations = 8;
// Few position passes: bodies that overlap part over a few steps instead of springing apart.
constexpr int positionIterations = 2;
// Box2D takes a weightless body for a body of mass 1; the lightest body weighs this instead.
constexpr float lightest = 0.01f;
// A rectangle thinner than Box2D's tolerance would have no area.
constexpr float thinnest = b2_linearSlop;
constexpr float poseTolerance = 1e-5f;
// Below this length a ray's shadow on the ground is a point.
constexpr float shortestShadow = 1e-4f;
// How far beyond a trigger's box its nearby list reaches: wider lists hold more volumes
// that touch nothing, narrower ones are gathered more often.
constexpr float nearbyMargin = 1.0f;
// Part of the margin kept back for the rounding of boxes and shapes.
constexpr float nearbyRounding = 1e-3f;

Collider& ColliderOf(b2Fixture& fixture) { return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer); }

Rigidbody* RigidbodyOf(b2Body& body) { return reinterpret_cast<Rigidbody*>(body.GetUserData().pointer); }

b2Vec2 Ground(Vector3 point) { return b2Vec2(point.x, point.z); }

b2Vec2 ToB2(Vector2 point) { return b2Vec2(point.x, point.y); }

b2Body* CreateBody(b2World& world, b2BodyType type, const GameObject& object, Rigidbody* owner)
{
    b2BodyDef definition;
    definition.type = type;
    definition.position = Ground(object.position());
    definition.angle = Geometry::PlanarAngle(object.rotation());
    definition.fixedRotation = true;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(owner);
    return world.CreateBody(&definition);
}

bool Moved(b2Vec2 position, float angle, const GameObject& object)
{
    const b2Vec2 offset = position - Ground(object.position());
    return std::abs(offset.x) > poseTolerance || std::abs(offset.y) > poseTolerance ||
           std::abs(angle - Geometry::PlanarAngle(object.rotation())) > poseTolerance;
}

// Teleports the body when code has moved or turned its object; answers whether it did.
bool Place(b2Body& body, const GameObject& object)
{
    if (!Moved(body.GetPosition(), body.GetAngle(), object))
        return false;
    body.SetTransform(Ground(object.position()), Geometry::PlanarAngle(object.rotation()));
    body.SetAwake(true); // Box2D does not look at contacts between two sleeping bodies
    return true;
}

bool Touching(const b2Body& body)
{
    for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
        if (edge->contact->IsTouching())
            return true;
    return false;
}

// A volume's shape on its body, put down at `position` and `angle` in the body's frame: the
// origin for a Rigidbody's own shapes, where the object stands for a shape of the static body.
b2Fixture* CreateFixture(b2Body& body, Collider& collider, const Collider::Footprint& footprint, b2Vec2 position, float angle)
{
    const b2Transform pose(position, b2Rot(angle));
    b2CircleShape circle;
    b2PolygonShape rectangle;
    b2FixtureDef definition;
    if (footprint.kind == Collider::Footprint::Kind::Circle) {
        circle.m_p = b2Mul(pose, ToB2(footprint.offset));
        circle.m_radius = std::max(footprint.halfSize.x, 0.0f);
        definition.shape = &circle;
    } else {
        rectangle.SetAsBox(std::max(footprint.halfSize.x, thinnest), std::max(footprint.halfSize.y, thinnest), b2Mul(pose, ToB2(footprint.offset)),
                           angle);
        definition.shape = &rectangle;
    }
    definition.friction = 0.0f; // crowds slide along each other and along walls
    definition.density = 0.0f;  // a Rigidbody's mass is its own field
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    return body.CreateFixture(&definition);
}

// A footprint put down at a ground position and angle.
Geometry::Area Placed(const Collider::Footprint& footprint, b2Vec2 position, float cosine, float sine)
{
    const Vector2 axis(cosine, sine);
    const Vector2 across(-sine, cosine);
    const Vector2 center = Vector2(position.x, position.y) + axis * footprint.offset.x + across * footprint.offset.y;
    return {footprint.kind == Collider::Footprint::Kind::Circle, center, axis, footprint.halfSize};
}

// Where a trigger's object puts it now.
Geometry::Area TriggerAreaNow(const Collider& trigger, const Collider::Footprint& footprint)
{
    const GameObject& object = trigger.gameObject();
    // A circle over its object does not turn with it (a round area's axis is never read).
    if (footprint.kind == Collider::Footprint::Kind::Circle && footprint.offset == Vector2(0.0f))
        return Placed(footprint, Ground(object.position()), 1.0f, 0.0f);
    const float angle = Geometry::PlanarAngle(object.rotation());
    return Placed(footprint, Ground(object.position()), std::cos(angle), std::sin(angle));
}

b2AABB Around(const Geometry::Area& area)
{
    const Vector2 span = Geometry::AreaHalfSpan(area);
    b2AABB box;
    box.lowerBound = ToB2(area.center - span);
    box.upperBound = ToB2(area.center + span);
    return box;
}

b2AABB Widened(const b2AABB& box, float margin)
{
    b2AABB wide;
    wide.lowerBound = box.lowerBound - b2Vec2(margin, margin);
    wide.upperBound = box.upperBound + b2Vec2(margin, margin);
    return wide;
}

// The farthest any side of a box moved.
float Shift(const b2AABB& before, const b2AABB& after)
{
    const b2Vec2 lower = after.lowerBound - before.lowerBound;
    const b2Vec2 upper = after.upperBound - before.upperBound;
    return std::max({std::abs(lower.x), std::abs(lower.y), std::abs(upper.x), std::abs(upper.y)});
}

b2AABB GroundArea(const Bounds& bounds)
{
    b2AABB area;
    area.lowerBound = Ground(bounds.min());
    area.upperBound = Ground(bounds.max());
    return area;
}

// Hands the volumes of one of the world's own trees whose box meets `area` to `visit`.
template <class Visit>
void VisitTree(const b2DynamicTree& tree, const b2AABB& area, Visit& visit)
{
    struct Callback
    {
        const b2DynamicTree& tree;
        Visit& visit;
        bool QueryCallback(int32 proxy)
        {
            visit(*static_cast<Collider*>(tree.GetUserData(proxy)));
            return true;
        }
    } callback{tree, visit};
    tree.Query(&callback, area);
}

// Hands the volumes in an area or along a segment to `visit`: the solid ones from Box2D's
// broad phase, the triggers from their own tree. For a segment, `visit` answers the
// fraction of the segment still worth searching.
template <class Visit>
class Search
{
public:
    Search(const b2World& world, const b2DynamicTree& triggers, Visit& visit)
        : solids(world.GetContactManager().m_broadPhase), triggers(triggers), visit(visit)
    {
    }

    void In(const b2AABB& area)
    {
        inSolids = true;
        solids.Query(this, area);
        inSolids = false;
        VisitTree(triggers, area, visit);
    }

    void Along(b2Vec2 from, b2Vec2 to)
    {
        b2RayCastInput input;
        input.p1 = from;
        input.p2 = to;
        input.maxFraction = 1.0f;
        inSolids = true;
        solids.RayCast(this, input);
        input.maxFraction = reached;
        inSolids = false;
        if (reached > 0.0f)
            triggers.RayCast(this, input);
    }

    bool QueryCallback(int32 proxy)
    {
        visit(At(proxy));
        return true;
    }

    float RayCastCallback(const b2RayCastInput&, int32 proxy)
    {
        reached = visit(At(proxy));
        return reached;
    }

private:
    Collider& At(int32 proxy) const
    {
        if (inSolids)
            return ColliderOf(*static_cast<b2FixtureProxy*>(solids.GetUserData(proxy))->fixture);
        return *static_cast<Collider*>(triggers.GetUserData(proxy));
    }

    const b2BroadPhase& solids;
    const b2DynamicTree& triggers;
    Visit& visit;
    bool inSolids = true;
    float reached = 1.0f;
};
}

// Box2D's contact filter, handed on to the world's layers and compounds.
class PhysicsWorld::Filter : public b2ContactFilter
{
public:
    explicit Filter(const PhysicsWorld& world) : world(world) {}

    bool ShouldCollide(b2Fixture* first, b2Fixture* second) override { return world.Meet(ColliderOf(*first), ColliderOf(*second)); }

private:
    const PhysicsWorld& world;
};

PhysicsWorld::PhysicsWorld() : PhysicsWorld(LayerCollisionMatrix()) {}

PhysicsWorld::PhysicsWorld(const LayerCollisionMatrix& matrix)
    : matrix(matrix), filter(std::make_unique<Filter>(*this)), world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      triggers(std::make_unique<b2DynamicTree>()), detectables(std::make_unique<b2DynamicTree>())
{
    world->SetContactFilter(filter.get());
    // Bodies are placed by code every step; a sleeping body would miss its contacts.
    world->SetAllowSleeping(false);
    // Units move a fraction of their size per step: they cannot tunnel, and the search for
    // times of impact would cost as much as the rest of the step.
    world->SetContinuousPhysics(false);
    // Bodies get velocities, never forces: zeroing the forces of every body (trees and rocks
    // among them) after each step would change nothing.
    world->SetAutoClearForces(false);
    // Buildings, trees and rocks are shapes of one static body: Box2D walks its bodies
    // twice a step, and thousands of standing ones would cost more than the units.
    b2BodyDef definition;
    definition.type = b2_staticBody;
    ground = world->CreateBody(&definition);
}

PhysicsWorld::~PhysicsWorld()
{
    // The bodies go with the Box2D world; the components only forget them.
    for (const auto* list : {&colliders, &planes})
        for (const Ref<Collider>& ref : *list)
            if (Collider* collider = ref.Get()) {
                collider->world = nullptr;
                collider->standing = false;
                collider->fixture = nullptr;
                collider->triggerProxy = -1;
                collider->detectProxy = -1;
                collider->touching.clear();
            }
    for (const Ref<Rigidbody>& ref : rigidbodies)
        if (Rigidbody* rigidbody = ref.Get()) {
            rigidbody->world = nullptr;
            rigidbody->body = nullptr;
        }
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) { return dynamic_cast<PhysicsWorld*>(scene.Physics()); }

PhysicsWorld* PhysicsWorld::Current()
{
    Scene* scene = Scene::Current();
    return scene ? Of(*scene) : nullptr;
}

void PhysicsWorld::SetCollisionMatrix(const LayerCollisionMatrix& layers)
{
    matrix = layers;
    ForgetNearby();
    detectedLayers = 0;
    for (const Ref<Collider>& trigger : triggerList)
        detectedLayers |= matrix.Row(trigger->builtLayer);
    for (const Ref<Collider>& ref : colliders)
        if (ref && ref->fixture) {
            ref->fixture->Refilter();
            shapesChanging = 2;
            TrackDetection(*ref);
        }
}

void PhysicsWorld::Step(float fixedDeltaTime)
{
    SyncTransforms();
    DriveBodies(fixedDeltaTime);
    world->Step(fixedDeltaTime, velocityIterations, positionIterations);
    WriteBack(fixedDeltaTime);
    UpdateTouches();
    DispatchTriggers();
}

void PhysicsWorld::SyncTransforms()
{
    // Buildings, trees and rocks stand still: after the step following their arrival they
    // are only looked at again when switched off or moved through SyncTransform.
    WakeSwitchedOff();
    bool settling = false;
    for (std::size_t i = 0; i < awake.size(); ++i)
        if (Collider* collider = awake[i].Get()) {
            Refresh(*collider);
            collider->settled = collider->standing && !collider->isTrigger && collider->fixture;
            settling = settling || collider->settled;
        }
    if (settling)
        Settle();
}

void PhysicsWorld::WakeSwitchedOff()
{
    // An object is switched off through itself or a parent, and that only ever happens
    // when some object's switch or parent changed: only then are the parents looked at.
    const bool hierarchyChanged = hierarchySeen != GameObject::HierarchyChanges();
    hierarchySeen = GameObject::HierarchyChanges();
    bool woken = false;
    for (Collider* collider : settledSolids)
        if (!collider->fixture || !collider->enabled || (hierarchyChanged && !collider->gameObject().activeInHierarchy())) {
            collider->settled = false;
            woken = true;
        }
    if (!woken)
        return;
    std::size_t kept = 0;
    for (Collider* collider : settledSolids)
        if (collider->settled)
            settledSolids[kept++] = collider;
        else
            InsertBySerial(awake, *collider);
    settledSolids.resize(kept);
}

void PhysicsWorld::Settle()
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < awake.size(); ++i) {
        Collider* collider = awake[i].Get();
        if (!collider)
            continue;
        if (collider->settled) {
            InsertBySerial(settledSolids, *collider);
            continue;
        }
        if (kept != i)
            awake[kept] = std::move(awake[i]);
        ++kept;
    }
    awake.resize(kept);
}

template <class Entry>
void PhysicsWorld::InsertBySerial(std::vector<Entry>& list, Collider& collider)
{
    const auto place = std::upper_bound(list.begin(), list.end(), collider.serial, [](std::uint64_t serial, const Entry& entry) { return serial < entry->serial; });
    list.insert(place, Entry(&collider));
}

void PhysicsWorld::Add(Collider& collider)
{
    if (collider.world)
        return;
    collider.world = this;
    collider.serial = ++serials;
    if (collider.PlanarFootprint().kind == Collider::Footprint::Kind::None) {
        planes.emplace_back(collider);
        return;
    }
    colliders.emplace_back(collider);
    awake.emplace_back(collider);
    Refresh(collider);
}

void PhysicsWorld::Remove(Collider& collider)
{
    Unbuild(collider);
    auto leaving = [&](const Ref<Collider>& ref) { return !ref || ref.Get() == &collider; };
    for (auto* list : {&colliders, &planes, &awake})
        std::erase_if(*list, leaving);
    std::erase(settledSolids, &collider);
    collider.world = nullptr;
    collider.compound = nullptr;
}

void PhysicsWorld::Sync(Collider& collider)
{
    if (collider.PlanarFootprint().kind == Collider::Footprint::Kind::None)
        return;
    Refresh(collider);
    if (collider.fixture && !collider.standing) {
        Place(*collider.fixture->GetBody(), collider.gameObject());
        TakeBodyArea(collider);
    }
    if (collider.triggerProxy >= 0)
        PlaceTrigger(collider);
}

void PhysicsWorld::Add(Rigidbody& rigidbody)
{
    if (rigidbody.world)
        return;
    rigidbody.world = this;
    rigidbodies.emplace_back(rigidbody);
    RebuildTree(rigidbody.gameObject());
}

void PhysicsWorld::Remove(Rigidbody& rigidbody)
{
    for (const Ref<Collider>& ref : colliders)
        if (ref && ref->compound == &rigidbody)
            Unbuild(*ref);
    if (rigidbody.body)
        world->DestroyBody(rigidbody.body);
    rigidbody.body = nullptr;
    std::erase_if(rigidbodies, [&](const Ref<Rigidbody>& ref) { return !ref || ref.Get() == &rigidbody; });
    rigidbody.world = nullptr;
}

void PhysicsWorld::Refresh(Collider& collider)
{
    if (!collider.IsActiveAndEnabled() || collider.gameObject().IsBeingDestroyed()) {
        Unbuild(collider);
        return;
    }
    const Collider::Footprint footprint = collider.PlanarFootprint();
    const bool built = collider.fixture || collider.triggerProxy >= 0;
    const bool sameKind = built && collider.isTrigger == collider.builtTrigger;
    if (sameKind && (collider.isTrigger || footprint == collider.builtFootprint)) {
        collider.builtFootprint = footprint; // a trigger simply takes its new shape
        if (collider.layer() != collider.builtLayer) {
            collider.builtLayer = collider.layer();
            ForgetNearby();
            if (collider.fixture) {
                collider.fixture->Refilter();
                shapesChanging = 2;
                TrackDetection(collider);
            } else {
                DetectLayersMetBy(collider.builtLayer);
            }
        }
    } else {
        Unbuild(collider);
        Build(collider, footprint);
    }
    if (collider.gameObject().parent() != collider.builtParent) {
        ForgetNearby();
        TakeCompound(collider);
        if (collider.fixture) {
            collider.fixture->Refilter();
            shapesChanging = 2;
        }
    }
    // A trigger is placed after the bodies have moved, when its touches are looked at.
    if (collider.standing && Moved(ToB2(collider.standingPosition), collider.standingAngle, collider.gameObject()))
        Stand(collider);
}

void PhysicsWorld::Build(Collider& collider, const Collider::Footprint& footprint)
{
    collider.builtFootprint = footprint;
    collider.builtTrigger = collider.isTrigger;
    collider.builtLayer = collider.layer();
    TakeCompound(collider);
    if (!collider.isTrigger) {
        BuildSolid(collider);
        return;
    }
    collider.area = TriggerAreaNow(collider, footprint);
    collider.triggerProxy = triggers->CreateProxy(Around(collider.area), &collider);
    collider.touching.reserve(touchRoom);
    collider.nearby.reserve(nearbyRoom);
    collider.nearbyEra = 0;
    InsertBySerial(triggerList, collider);
    DetectLayersMetBy(collider.builtLayer);
}

void PhysicsWorld::BuildSolid(Collider& collider)
{
    // A solid volume is the shape of its object's Rigidbody, or else a static body.
    Rigidbody* host = collider.GetComponent<Rigidbody>();
    if (host)
        Add(*host); // it may come after the volume in its object's components
    if (host && host->world == this) {
        collider.fixture = CreateFixture(*BodyOf(*host), collider, collider.builtFootprint, b2Vec2(0.0f, 0.0f), 0.0f);
        shapesChanging = 2;
        TakeBodyArea(collider);
    } else {
        Stand(collider);
    }
    TrackDetection(collider);
}

void PhysicsWorld::Stand(Collider& solid)
{
    // Standing shapes move seldom (SyncTransform after code moved one): the shape is laid out
    // again where the object is now.
    if (solid.fixture)
        ground->DestroyFixture(solid.fixture);
    const GameObject& object = solid.gameObject();
    solid.standing = true;
    solid.standingPosition = Vector2(object.position().x, object.position().z);
    solid.standingAngle = Geometry::PlanarAngle(object.rotation());
    solid.fixture = CreateFixture(*ground, solid, solid.builtFootprint, ToB2(solid.standingPosition), solid.standingAngle);
    shapesChanging = 2;
    TakeBodyArea(solid);
}

void PhysicsWorld::TakeBodyArea(Collider& solid)
{
    const b2Transform pose = solid.standing ? b2Transform(ToB2(solid.standingPosition), b2Rot(solid.standingAngle)) : solid.fixture->GetBody()->GetTransform();
    const Geometry::Area before = solid.area;
    solid.area = Placed(solid.builtFootprint, pose.p, pose.q.c, pose.q.s);
    if (solid.detectProxy < 0)
        return;
    const b2AABB box = Around(solid.area);
    detectableShift = std::max(detectableShift, Shift(Around(before), box));
    detectables->MoveProxy(solid.detectProxy, box, ToB2(solid.area.center - before.center));
}

void PhysicsWorld::DetectLayersMetBy(int triggerLayer)
{
    const std::uint32_t added = matrix.Row(triggerLayer) & ~detectedLayers;
    if (added == 0)
        return;
    detectedLayers |= added;
    for (const Ref<Collider>& ref : colliders)
        if (ref && ref->fixture && (added & LayerMask::Bit(ref->builtLayer)) != 0)
            TrackDetection(*ref);
}

void PhysicsWorld::TrackDetection(Collider& solid)
{
    const bool detectable = solid.fixture && (detectedLayers & LayerMask::Bit(solid.builtLayer)) != 0;
    if (detectable && solid.detectProxy < 0) {
        solid.detectProxy = detectables->CreateProxy(Around(solid.area), &solid);
        ForgetNearby();
    } else if (!detectable && solid.detectProxy >= 0) {
        detectables->DestroyProxy(solid.detectProxy);
        solid.detectProxy = -1;
        ForgetNearby();
    }
}

void PhysicsWorld::ForgetNearby() { ++detectablesEra; }

void PhysicsWorld::Unbuild(Collider& collider)
{
    if (collider.triggerProxy >= 0) {
        // The touches end: their leave notifications wait for the step's dispatch, which
        // skips volumes that are gone by then.
        for (Collider::Touch& touch : collider.touching)
            RecordLeave(collider, touch);
        collider.touching.clear();
        triggers->DestroyProxy(collider.triggerProxy);
        collider.triggerProxy = -1;
        std::erase_if(triggerList, [&](const Ref<Collider>& ref) { return ref.Get() == &collider; });
    }
    b2Fixture* fixture = collider.fixture;
    if (!fixture)
        return;
    collider.fixture = nullptr;
    TrackDetection(collider);
    b2Body* body = fixture->GetBody();
    if (collider.standing) {
        collider.standing = false;
        body->DestroyFixture(fixture);
        return;
    }
    body->DestroyFixture(fixture);
    if (Rigidbody* owner = RigidbodyOf(*body))
        owner->builtMass = -1.0f; // Box2D resets the mass when a fixture goes
}

void PhysicsWorld::RebuildTree(GameObject& root)
{
    // Volumes built before their Rigidbody joined move into its compound, and solid ones
    // onto its body.
    ForgetNearby();
    std::vector<Collider*> tree;
    root.GetComponentsInChildren(tree);
    for (Collider* collider : tree) {
        if (collider->world != this)
            continue;
        TakeCompound(*collider);
        if (collider->fixture) {
            Unbuild(*collider);
            Refresh(*collider);
        }
    }
}

void PhysicsWorld::TakeCompound(Collider& collider)
{
    // Volumes of one compound never meet: the nearest Rigidbody at or above the volume
    // carries it, or else it stands alone.
    GameObject& own = collider.gameObject();
    collider.builtParent = own.parent();
    collider.compound = &own;
    collider.carried = false;
    for (const GameObject* object = &own; object; object = object->parent())
        if (const Rigidbody* rigidbody = object->GetComponent<Rigidbody>()) {
            collider.compound = rigidbody;
            collider.carried = true;
            return;
        }
}

b2Body* PhysicsWorld::BodyOf(Rigidbody& rigidbody)
{
    if (!rigidbody.body) {
        rigidbody.body = CreateBody(*world, rigidbody.isKinematic ? b2_kinematicBody : b2_dynamicBody, rigidbody.gameObject(), &rigidbody);
        rigidbody.builtMass = -1.0f;
    }
    return rigidbody.body;
}

void PhysicsWorld::PlaceTrigger(Collider& trigger)
{
    const Geometry::Area area = TriggerAreaNow(trigger, trigger.builtFootprint);
    const Vector2 moved = area.center - trigger.area.center;
    const b2AABB box = Around(area);
    trigger.nearbySlack -= Shift(Around(trigger.area), box);
    trigger.area = area;
    triggers->MoveProxy(trigger.triggerProxy, box, ToB2(moved));
}

void PhysicsWorld::DriveBodies(float fixedDeltaTime)
{
    for (const Ref<Rigidbody>& ref : rigidbodies) {
        Rigidbody* rigidbody = ref.Get();
        if (!rigidbody)
            continue;
        const GameObject& object = rigidbody->gameObject();
        rigidbody->stepStart = object.position();
        b2Body* body = rigidbody->body;
        if (!body)
            continue;
        const b2BodyType type = rigidbody->isKinematic ? b2_kinematicBody : b2_dynamicBody;
        if (body->GetType() != type) {
            body->SetType(type);
            rigidbody->builtMass = -1.0f;
        }
        if (type == b2_dynamicBody && rigidbody->builtMass != rigidbody->mass) {
            const b2MassData mass{std::max(rigidbody->mass, lightest), b2Vec2(0.0f, 0.0f), 0.0f};
            body->SetMassData(&mass);
            rigidbody->builtMass = rigidbody->mass;
        }
        const bool teleported = Place(*body, object);
        // The velocity that reaches the goal in one step: contacts then shove the body off
        // its way, and next step it heads for its goal again from where it was shoved.
        const b2Vec2 goal = Ground(rigidbody->moving ? rigidbody->target : rigidbody->stepStart);
        const b2Vec2 velocity = (1.0f / fixedDeltaTime) * (goal - body->GetPosition());
        body->SetLinearVelocity(velocity);
        body->SetAwake(teleported || velocity != b2Vec2_zero || shapesChanging > 0 || !Resting(*rigidbody, *body));
    }
    if (shapesChanging > 0)
        --shapesChanging;
}

bool PhysicsWorld::Resting(const Rigidbody& rigidbody, const b2Body& body)
{
    // A body that stands still, stood still the step before (so that Box2D has already
    // fitted its broad-phase box) and touches nothing steps exactly as it would asleep, and
    // asleep it costs Box2D nothing: every awake body is an island of its own, which reads
    // the clock for its timers. Any touch that begins wakes it (Box2D wakes both bodies);
    // a new or refiltered shape, whose contacts Box2D does not look at while both sides
    // sleep, keeps every body awake for two steps (a refiltered shape's contacts are found
    // at the end of one step and first looked at in the next).
    return rigidbody.lastVelocity == Vector3(0.0f) && !Touching(body);
}

void PhysicsWorld::WriteBack(float fixedDeltaTime)
{
    for (const Ref<Rigidbody>& ref : rigidbodies) {
        Rigidbody* rigidbody = ref.Get();
        if (!rigidbody)
            continue;
        const Vector3 start = rigidbody->stepStart;
        Vector3 end = rigidbody->moving ? rigidbody->target : start;
        if (b2Body* body = rigidbody->body) {
            const b2Vec2 reached = body->GetPosition();
            end.x = reached.x;
            end.z = reached.y;
            for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
                TakeBodyArea(ColliderOf(*fixture));
        }
        if (end != start)
            rigidbody->gameObject().SetPosition(end);
        rigidbody->lastVelocity = (end - start) / fixedDeltaTime;
        rigidbody->moving = false;
    }
}

void PhysicsWorld::UpdateTouches()
{
    // All triggers are placed where the step left their objects before any compares.
    triggerLayers = 0;
    for (const Ref<Collider>& trigger : triggerList) {
        PlaceTrigger(*trigger);
        triggerLayers |= LayerMask::Bit(trigger->builtLayer);
    }
    for (const Ref<Collider>& trigger : triggerList) {
        trigger->nearbySlack -= detectableShift;
        UpdateTouches(*trigger);
    }
    detectableShift = 0.0f;
}

void PhysicsWorld::UpdateTouches(Collider& trigger)
{
    FindTouches(trigger);
    CompareTouches(trigger);
}

void PhysicsWorld::FindTouches(Collider& trigger)
{
    // What the trigger touches now. A pair of triggers is kept by the older. The volumes it
    // touched before carry a mark, so that only the newcomers need sorting by serial.
    touchMarks += 2;
    const std::uint64_t touchedBefore = touchMarks;
    const std::uint64_t touchedStill = touchMarks + 1;
    for (const Collider::Touch& touch : trigger.touching)
        if (Collider* other = touch.other.Get())
            other->touchMark = touchedBefore;
    entrants.clear();
    keptTouches = 0;
    auto touch = [&](Collider& other) {
        if (!Geometry::AreasOverlap(trigger.area, other.area))
            return;
        if (other.touchMark == touchedBefore) {
            other.touchMark = touchedStill;
            ++keptTouches;
        } else {
            entrants.push_back({other.serial, &other});
        }
    };
    if (trigger.nearbyEra != detectablesEra || trigger.nearbySlack <= nearbyRounding)
        GatherNearby(trigger);
    for (Collider* other : trigger.nearby)
        touch(*other);
    // Detection volumes meet bodies, seldom each other: the trigger tree is searched only
    // when it holds a layer the trigger can meet.
    if ((matrix.Row(trigger.builtLayer) & triggerLayers) == 0)
        return;
    auto visit = [&](Collider& other) {
        if (other.serial > trigger.serial && Meet(trigger, other))
            touch(other);
    };
    VisitTree(*triggers, Around(trigger.area), visit);
}

void PhysicsWorld::GatherNearby(Collider& trigger)
{
    // A detectable left out is farther than the margin from the trigger's box: it cannot
    // reach the trigger before their boxes have moved that far between them.
    trigger.nearby.clear();
    auto gather = [&](Collider& other) {
        if (Meet(trigger, other))
            trigger.nearby.push_back(&other);
    };
    VisitTree(*detectables, Widened(Around(trigger.area), nearbyMargin), gather);
    trigger.nearbySlack = nearbyMargin;
    trigger.nearbyEra = detectablesEra;
    if (trigger.nearby.size() > nearbyRoom)
        GrowNearbyRoom(trigger.nearby.size());
}

void PhysicsWorld::CompareTouches(Collider& trigger)
{
    std::vector<Collider::Touch>& before = trigger.touching;
    if (entrants.empty() && keptTouches == before.size())
        return; // no one came, no one left
    // The touches before are in serial order, and so are the newcomers once sorted: one pass
    // merges them and records who came and who left, in serial order.
    std::sort(entrants.begin(), entrants.end(), [](const Candidate& a, const Candidate& b) { return a.serial < b.serial; });
    const std::uint64_t touchedStill = touchMarks + 1;
    nextTouches.clear();
    std::size_t next = 0;
    const auto enter = [&](const Candidate& entrant) {
        nextTouches.push_back({entrant.serial, Ref<Collider>(entrant.collider)});
        pending.push_back({Ref<Collider>(trigger), Ref<Collider>(entrant.collider), true});
    };
    for (Collider::Touch& touch : before) {
        for (; next < entrants.size() && entrants[next].serial < touch.serial; ++next)
            enter(entrants[next]);
        const Collider* other = touch.other.Get();
        if (other && other->touchMark == touchedStill)
            nextTouches.push_back(std::move(touch));
        else
            RecordLeave(trigger, touch);
    }
    for (; next < entrants.size(); ++next)
        enter(entrants[next]);
    // Moved back rather than swapped: each trigger keeps a list as long as it ever needed,
    // so that a step allocates nothing once the crowds have met.
    if (before.capacity() < nextTouches.size())
        GrowTouchRoom(nextTouches.size());
    before.assign(std::make_move_iterator(nextTouches.begin()), std::make_move_iterator(nextTouches.end()));
}

void PhysicsWorld::GrowTouchRoom(std::size_t needed)
{
    // Every trigger gets room for twice the longest touch list so far: once the densest
    // crowd has been met, no list grows again, whichever trigger meets it next.
    touchRoom = std::max(touchRoom, 2 * needed);
    nextTouches.reserve(touchRoom);
    entrants.reserve(touchRoom);
    for (const Ref<Collider>& trigger : triggerList)
        if (trigger)
            trigger->touching.reserve(touchRoom);
}

void PhysicsWorld::GrowNearbyRoom(std::size_t needed)
{
    // As with the touch lists: once the densest crowd has been gathered, no list grows again.
    nearbyRoom = 2 * needed;
    for (const Ref<Collider>& trigger : triggerList)
        if (trigger)
            trigger->nearby.reserve(nearbyRoom);
}

void PhysicsWorld::RecordLeave(Collider& trigger, Collider::Touch& touch)
{
    pending.push_back({Ref<Collider>(trigger), std::move(touch.other), false});
}

void PhysicsWorld::DispatchTriggers()
{
    // Handlers may add or remove volumes, which records new notifications: those wait for
    // the next dispatch.
    dispatching.swap(pending);
    for (const TriggerEvent& event : dispatching) {
        if (!event.first || !event.second)
            continue;
        Notify(*event.first, *event.second, event.enter);
        if (event.first && event.second)
            Notify(*event.second, *event.first, event.enter);
    }
    dispatching.clear();
    // The two lists take turns: both keep the room of the busiest step.
    if (pending.capacity() < dispatching.capacity())
        pending.reserve(dispatching.capacity());
}

void PhysicsWorld::Notify(Collider& self, Collider& other, bool enter)
{
    GameObject& object = self.gameObject();
    const Ref<GameObject> alive(object);
    const Ref<Collider> otherAlive(other);
    for (std::size_t i = 0; alive && otherAlive && i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        if (!component.enabled)
            continue;
        if (enter)
            component.OnTriggerEnter(other);
        else
            component.OnTriggerExit(other);
    }
}

bool PhysicsWorld::Meet(const Collider& first, const Collider& second) const
{
    return first.compound != second.compound && (first.carried || second.carried) && matrix.Collides(first.builtLayer, second.builtLayer);
}

bool PhysicsWorld::Eligible(const Collider& collider, std::uint32_t layerMask) const
{
    return LayerMask::Contains(layerMask, collider.layer()) && collider.IsActiveAndEnabled() && !collider.gameObject().IsBeingDestroyed();
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask, RaycastHit& hit) const
{
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance >= 0.0f))
        return false;
    const Vector3 way = direction / length;
    float limit = std::min(maxDistance, reach);
    bool found = false;
    RaycastHit candidate;
    auto consider = [&](Collider& collider) {
        if (Eligible(collider, layerMask) && collider.Raycast(origin, way, limit, candidate) && (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            hit.collider = &collider;
            found = true;
            limit = candidate.distance;
        }
    };
    for (const Ref<Collider>& plane : planes)
        if (plane)
            consider(*plane);

    // Candidates are the volumes whose ground shape the ray's shadow crosses; the shadow is
    // cut short at each nearer hit.
    const float shadowLimit = limit;
    const b2Vec2 from = Ground(origin);
    const b2Vec2 to = Ground(origin + way * shadowLimit);
    auto visit = [&](Collider& collider) {
        consider(collider);
        return shadowLimit > 0.0f ? limit / shadowLimit : 0.0f;
    };
    Search<decltype(visit)> search(*world, *triggers, visit);
    if (b2Distance(from, to) > shortestShadow) {
        search.Along(from, to);
    } else {
        b2AABB area;
        area.lowerBound = b2Min(from, to) - b2Vec2(shortestShadow, shortestShadow);
        area.upperBound = b2Max(from, to) + b2Vec2(shortestShadow, shortestShadow);
        search.In(area);
    }
    return found;
}

template <class Touches>
std::size_t PhysicsWorld::Overlap(const Bounds& area, std::uint32_t layerMask, const Touches& touches, std::vector<Collider*>& results) const
{
    results.clear();
    auto consider = [&](Collider& collider) {
        if (Eligible(collider, layerMask) && touches(collider))
            results.push_back(&collider);
        return 1.0f;
    };
    Search<decltype(consider)>(*world, *triggers, consider).In(GroundArea(area));
    for (const Ref<Collider>& plane : planes)
        if (plane)
            consider(*plane);
    return results.size();
}

std::size_t PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& results) const
{
    if (!(radius >= 0.0f)) {
        results.clear();
        return 0;
    }
    return Overlap(Bounds(center, Vector3(radius)), layerMask, [&](const Collider& collider) { return collider.OverlapsSphere(center, radius); }, results);
}

std::size_t PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, std::uint32_t layerMask, std::vector<Collider*>& results) const
{
    const Geometry::Box box{center, glm::abs(halfExtents), rotation};
    return Overlap(Geometry::BoxBounds(box), layerMask, [&](const Collider& collider) { return collider.OverlapsBox(box); }, results);
}
}
