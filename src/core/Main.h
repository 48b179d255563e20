#pragma once

#include "engine/Ref.h"
#include "engine/Vectors.h"

#include <span>
#include <vector>

namespace engine { class GameObject; }
class Contender;
class Corpse;
class Data;
class Movement;

// Shared spatial and vector queries. Distances are on the ground plane (x, z) unless a name
// says otherwise.
class Main
{
public:
    Main() = delete;

    static float RandomBetweenOne(); // uniform in [-1, 1]
    static int RandomSign();         // -1 or +1
    // The element nearest to `target` in 3D; ties keep the earlier one; (0, 0, 0) when nothing
    // lies nearer than 10000.
    static Vector3 Vector3ClosestPoint(std::span<const Vector3> array, Vector3 target);
    // The units' positions in list order (units gone meanwhile are left out), and the closest of them.
    static std::vector<Vector3> MovementListToVector2Array(const std::vector<engine::Ref<Movement>>& list);
    static Vector3 MovementListClosestPoint(const std::vector<engine::Ref<Movement>>& list, Vector3 target);
    static Vector2 Vector2Center(Vector2 p1, Vector2 p2);
    static Vector3 Vector3Center(Vector3 p1, Vector3 p2);
    static Vector3 Vector3Diffrence(Vector3 start, Vector3 target);    // y is 0
    static Vector3 Vector3DiffrenceAbs(Vector3 start, Vector3 target); // y is 0
    static Vector3 Vector3Direction(Vector3 start, Vector3 target);    // zero when x and z agree
    static float Vector3Distance(Vector3 a, Vector3 b);
    // Rounds x and z to the nearest whole number, exact halves to the even one; y is 0.
    static Vector3 Vector3Round(Vector3 vector);

    // Queries over the sides and corpses of the running battle.

    // Which sides a query takes, relative to one side.
    class ArmyCommon
    {
    public:
        explicit ArmyCommon(const Contender& contender) : contender(&contender) {}
        virtual ~ArmyCommon() = default;

        virtual bool Equals(const Contender& other) const;
        bool Equals(const Data& other) const;

        const Contender* contender;
    };
    class Enemy : public ArmyCommon // the sides of other teams
    {
    public:
        using ArmyCommon::ArmyCommon;
        using ArmyCommon::Equals;
        bool Equals(const Contender& other) const override;
    };
    class Team : public ArmyCommon // the side's team, the side included
    {
    public:
        using ArmyCommon::ArmyCommon;
        using ArmyCommon::Equals;
        bool Equals(const Contender& other) const override;
    };

    // Every free unit of the side nearer than `range` to `position` attack-moves to `target`.
    static void UnitAlarm(Contender& contender, Vector3 position, Vector3 target, float range);
    // The units (never buildings) of every side the filter takes, side by side.
    static std::vector<engine::Ref<Data>> ArmyUnit(const ArmyCommon& army);
    // Larger units must be nearer to count: each unit's own size comes off the range.
    static std::vector<engine::Ref<Data>> ArmyUnitInRange(const ArmyCommon& army, Vector3 position, float range);
    // Magic health change for every entity of the list; answers the list's count.
    static int ArmyUnitHealth(const std::vector<engine::Ref<Data>>& list, Data* source, float value);
    // Corpses strictly nearer than `range` in 3D, oldest first.
    static std::vector<engine::Ref<Corpse>> CorpseInRange(Vector3 position, float range);
    static std::vector<engine::Ref<Corpse>> CorpseOwnInRange(const Contender& contender, Vector3 position, float range);
    static Corpse* CorpseInRangeOldest(Vector3 position, float range); // null when none
    // A path that keeps a unit where it stands.
    static std::vector<Vector2> MovementPathEmpty(const engine::GameObject& object);

    // Makes `element` a child of `parent` with unit scale and no rotation (at `position`).
    static engine::GameObject& CanvasChildNew(engine::GameObject& parent, engine::GameObject& element);
    static engine::GameObject& CanvasChildNew(engine::GameObject& parent, engine::GameObject& element, Vector2 position);
};
