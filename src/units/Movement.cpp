#include "units/Movement.h"

#include "core/Data.h"
#include "core/Extends.h"
#include "core/Info.h"
#include "core/Main.h"
#include "core/Unit.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "units/Attack.h"
#include "units/Grid.h"

#include <glm/geometric.hpp>

namespace
{
const std::string walkClip = "walk";
const std::string standClip = "stand";
const std::string attackClip = "attack";
const std::string followProcess = "FollowProcess";
const std::string followWait = "FollowWait";

constexpr float goalDistance = 0.01f;    // arrival at the last waypoint
constexpr float waypointSlack = 0.2f;    // added at the waypoints before it, so corners are cut
constexpr float walkingMassMax = 100.0f; // walking crowds shove each other unevenly
constexpr float standingMass = 1.0f;
constexpr float followNear = 1.5f;       // a follower this close to the leader's waypoint waits
constexpr float followReplan = 1.0f;     // seconds between follow legs while the leader is far
}

void Movement::Describe(engine::ClassBuilder<Movement>& c)
{
    c.Name("Movement")
        .Field("animation", &Movement::animation)
        .Field("attack", &Movement::attack)
        .Field("data", &Movement::data)
        .Field("rigidbody", &Movement::rigidbody);
}

void Movement::Beginning(Unit& type)
{
    unit = &type;
    speed = type.speed;
    target = gameObject().position();
    // Templates that do not link their body still have one beside this component.
    if (!rigidbody)
        rigidbody = GetComponent<engine::Rigidbody>();
}

// An empty list only comes from a successful approach search out of a blocked cell; the call
// is then ignored, so the unit goes on with what it was doing and the approach tries again.
void Movement::MovementStart(std::span<const Vector2> list, bool attackMove, Movement* movement, bool automatic)
{
    if (list.empty())
        return;
    if (!automatic) {
        if (attack && attack->attack) {
            if (attackMove)
                return; // an attack-move does not interrupt a fight
            attack->AttackBreak(false);
        }
        if (attack)
            attack->targetChoosen = false;
        objectFollow = movement;
        attackPriority = attackMove;
    }
    move = true;
    path.assign(list.begin(), list.end());
    replans = 0;
    replanDistance = glm::distance(gameObject().position(), Extends::ToVector3(path.back()));
    PathTargetAssignment();
    AnimationPlay(walkClip);
    SetMass(engine::Random::Value() * walkingMassMax);
}

void Movement::PathTargetAssignment()
{
    target = Extends::ToVector3(path.front());
    engine::GameObject& self = gameObject();
    self.LookAt(Vector3(target.x, self.position().y, target.z));
    path.erase(path.begin());
    stallStep = 0;
    stallDistance = glm::distance(self.position(), target);
    requirementDistance = waypointSlack * static_cast<float>(Extends::ToInt(!path.empty())) + goalDistance;
}

void Movement::MovementEnd()
{
    move = false;
    path.clear();
    AnimationPlay(standClip);
    SetMass(standingMass);
    const bool hadPriority = attackPriority;
    attackPriority = true;
    if (!hadPriority && attack)
        attack->AttackPreparing(); // a plain move is over: look for enemies at once
}

void Movement::FollowStart(Movement& movement, bool attackFollow)
{
    if (&movement == this || objectFollow == &movement)
        return;
    // Always, not only while a unit is followed: an order may have cleared objectFollow while
    // the old routine still waits for its next step, and two routines would re-plan twice as often.
    StopRoutine(followProcess);
    StopRoutine(followWait);
    if (attack)
        attack->targetChoosen = false;
    objectFollow = movement;
    followAttack = attackFollow;
    StartRoutine(followProcess, FollowProcess(this));
    if (data)
        data->OrderNew();
}

bool Movement::FollowNotFarEnough() const
{
    return glm::distance(gameObject().position(), objectFollow->target) < followNear;
}

engine::Routine Movement::FollowProcess(Movement* movement)
{
    while (Movement* leader = movement->objectFollow.Get()) {
        const Vector3 position = movement->gameObject().position();
        const Vector3 goal = leader->target;
        const Vector3 shortOfGoal = goal - Main::Vector3Direction(position, goal);
        if (movement->FollowNotFarEnough() || !Info::grid->PathFind(position, shortOfGoal)) {
            movement->StartRoutine(followWait, FollowWait(movement));
            co_return;
        }
        movement->MovementStart(Info::grid->path, movement->followAttack, leader, false);
        co_await engine::WaitSeconds{followReplan};
    }
}

// The watch waits before its first look: started right after a failed search, looking at once
// could restart the search in the same call, and so on without end.
engine::Routine Movement::FollowWait(Movement* movement)
{
    while (true) {
        co_await engine::EndOfFrame{};
        const Movement* leader = movement->objectFollow.Get();
        if (!leader)
            co_return;
        if (leader->move && leader->target != movement->target && !movement->FollowNotFarEnough()) {
            movement->StartRoutine(followProcess, FollowProcess(movement));
            co_return;
        }
    }
}

bool Movement::IsFree() const
{
    return !move && !(attack && attack->target);
}

void Movement::AnimationPlay(const std::string& name)
{
    if (animation)
        animation->Play(name);
}

void Movement::AnimationStop()
{
    if (animation)
        animation->Stop();
}

void Movement::AnimationOverWrite(const std::string& name)
{
    AnimationStop();
    AnimationPlay(name);
}

void Movement::AnimationMovementSpeed()
{
    if (animation)
        animation->SetSpeed(walkClip, speedMultiplier);
}

void Movement::AnimationAttackSpeed()
{
    if (animation && attack)
        animation->SetSpeed(attackClip, attack->speedMultiplier);
}

void Movement::SpeedChangeEnable(float value)
{
    speedMultiplier = Extends::ReturnEnable(speedMultiplier, value);
    AnimationMovementSpeed();
}

void Movement::SpeedChangeDisable(float value)
{
    speedMultiplier = Extends::ReturnDisable(speedMultiplier, value);
    AnimationMovementSpeed();
}

// The step length is per physics step, whatever the step's duration.
void Movement::FixedUpdate()
{
    if (!move)
        return;
    const Vector3 position = gameObject().position();
    const float distance = glm::distance(position, target);
    if (distance < requirementDistance) {
        if (path.empty()) {
            MovementEnd();
            return;
        }
        PathTargetAssignment();
    } else if (IsStalled(distance) && !Replan()) {
        MovementEnd();
        return;
    }
    MoveBody(Extends::MoveTowards(position, target, speed * speedMultiplier));
}

bool Movement::IsStalled(float distance)
{
    if (++stallStep < stallSteps)
        return false;
    if (stallDistance - distance < stallProgress)
        return true;
    stallStep = 0;
    stallDistance = distance;
    return false;
}

// The search ends in the cell of the walk's end; the exact point (a formation slot) is kept.
bool Movement::Replan()
{
    const Vector3 position = gameObject().position();
    const Vector3 end = WalkEnd();
    const float left = glm::distance(position, end);
    if (left < replanDistance - replanProgress) {
        replans = 0;
        replanDistance = left;
    }
    if (replans >= stallReplans || !Info::grid || !Info::grid->PathFind(position, end) || Info::grid->path.empty())
        return false;
    ++replans;
    path.assign(Info::grid->path.begin(), Info::grid->path.end());
    path.back() = Extends::ToVector2(end);
    PathTargetAssignment();
    return true;
}

Vector3 Movement::WalkEnd() const
{
    return path.empty() ? target : Extends::ToVector3(path.back());
}

// After every other per-frame logic, so the bar sits where the unit ended this frame.
void Movement::LateUpdate()
{
    if (unit && data && data->healthBar)
        data->healthBar->SetPosition(gameObject().position() + unit->healthBarPosition);
}

// Through the body, so that walking units shove each other; an object without one just moves.
void Movement::MoveBody(Vector3 position)
{
    if (rigidbody)
        rigidbody->MovePosition(position);
    else
        gameObject().SetPosition(position);
}

void Movement::SetMass(float mass)
{
    if (rigidbody)
        rigidbody->mass = mass;
}
