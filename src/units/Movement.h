#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vectors.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace engine
{
class Animation;
class Rigidbody;
}
class Attack;
class Data;
class Unit;

// Walks a mobile unit along its waypoints one physics step at a time, makes it follow another
// unit, plays its walk and stand clips and keeps its health bar above it. Paths come from the
// grid or the army orders; this component never plans on its own except for follow legs.
class Movement : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Movement>& c);

    bool attackPriority = true; // false while a plain move order runs: the unit then ignores enemies
    bool move = false;          // walking a path
    engine::Ref<Movement> objectFollow; // the unit being followed
    bool followAttack = false;          // follow legs are attack-moves
    std::vector<Vector2> path;          // waypoints after the current one; reused from walk to walk
    float speed = 0.05f;                // world units per physics step
    Vector3 target{0.0f};               // the current waypoint
    Unit* unit = nullptr;               // catalogue records outlive the match
    engine::Ref<engine::Animation> animation;
    engine::Ref<Attack> attack;
    engine::Ref<Data> data;
    engine::Ref<engine::Rigidbody> rigidbody;
    float speedMultiplier = 1.0f;       // slows and hastes; also the walk clip's playback speed
    float requirementDistance = 0.01f;  // how close counts as arrived: looser at waypoints than at the goal
    // Pushed against another body or caught on an obstacle's corner, a unit may never reach
    // its waypoint, and it would walk on the spot for good. One that got no nearer to it by
    // `stallProgress` over `stallSteps` physics steps searches its way on from where it was
    // shoved to; after `stallReplans` such searches that did not bring it `replanProgress`
    // nearer the end of its walk, it stops where it is.
    static constexpr int stallSteps = 50;
    static constexpr float stallProgress = 0.05f;
    static constexpr int stallReplans = 5;
    static constexpr float replanProgress = 1.0f;

    void Beginning(Unit& type);

    // `automatic` is true for moves the unit makes on its own (closing in on a target, follow
    // legs); those keep the order state. `movement` is the unit to follow, or null. The
    // waypoints are copied into `path`, whose storage serves walk after walk.
    void MovementStart(std::span<const Vector2> list, bool attackMove, Movement* movement, bool automatic);
    void MovementStart(std::initializer_list<Vector2> list, bool attackMove, Movement* movement, bool automatic)
    {
        MovementStart(std::span<const Vector2>(list.begin(), list.size()), attackMove, movement, automatic);
    }
    void MovementEnd();
    void FollowStart(Movement& movement, bool attackFollow);
    bool FollowNotFarEnough() const; // near the leader's current waypoint
    bool IsFree() const;             // not walking and no attack target

    void AnimationPlay(const std::string& name);
    void AnimationStop();
    void AnimationOverWrite(const std::string& name);
    void AnimationMovementSpeed();
    void AnimationAttackSpeed();

    void SpeedChangeEnable(float value);
    void SpeedChangeDisable(float value);

    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void PathTargetAssignment();
    bool IsStalled(float distance); // counts the steps of the current leg
    bool Replan();                  // a new way to the end of the walk; false when it gives up
    Vector3 WalkEnd() const;
    void MoveBody(Vector3 position);
    void SetMass(float mass);

    int stallStep = 0;
    float stallDistance = 0.0f;  // distance to the waypoint at the start of the current count
    int replans = 0;             // searches since the walk last got nearer its end
    float replanDistance = 0.0f; // distance to the end of the walk when that count began

    static engine::Routine FollowProcess(Movement* movement);
    static engine::Routine FollowWait(Movement* movement);
};
