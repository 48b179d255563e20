#pragma once

#include "engine/Ref.h"
#include "engine/Vectors.h"

#include <array>
#include <memory>

namespace engine
{
class Collider;
class GameObject;
}
class Building;
class Contender;
class Controller;
class Data;
class FogOfWar;
class General;
class Grid;
class IAttackEffect;
class MainMenu;
class Map;
class Player;
class Race;

// The registry of the running match. Its statics outlive scene loads: the menu writes the
// skirmish settings, each battle scene rewires the singletons.
class Info
{
public:
    Info() = delete;

    static bool IsGoldBuilding(const Building& building);
    static bool IsWoodBuilding(const Building& building);
    static bool IsNotCollectingBuilding(const Building& building);
    // The base main building, not one of its upgrades.
    static bool IsMainBuilding(const Building& building);
    static bool IsUndead(const Race& race);

    // Predicates on entities and sides.
    static bool IsMainBuilding(const Data& data);
    // A construction or an in-place upgrade is in progress on the entity.
    static bool IsBuildingProducing(const Data& data);
    static bool IsUnit(const engine::GameObject& object); // on one of the unit layers
    static bool SameContender(const Data& target, const Contender& contender);
    static bool SameTeam(const Data& target, const Contender& contender);
    static bool SameTeam(const Data& target, const Data& source);
    static bool SameTeam(const engine::Collider& collider, const Contender& contender); // false for a volume of no entity

    inline static engine::Ref<FogOfWar> fogOfWar;
    inline static engine::Ref<Controller> controller;
    inline static engine::Ref<General> general;
    inline static engine::Ref<Grid> grid;
    inline static engine::Ref<MainMenu> menu;
    inline static engine::Ref<Map> map;
    inline static engine::Ref<engine::GameObject> objectEmpty; // scratch frame for orientation maths
    inline static engine::Ref<Player> player;
    inline static std::shared_ptr<IAttackEffect> attackEffectNull; // the neutral hit modifier all attackers share
    inline static Quaternion cameraRotation{0.0f, 0.0f, 0.0f, 0.0f};
    inline static std::array<int, 2> contenderRace{0, 0}; // race index per side slot
    // Back, forward, right, left on the ground: the order in which places around a building are tried.
    inline static const std::array<Vector3, 4> direction{Vector3(0, 0, -1), Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(-1, 0, 0)};
    inline static float gameTime = 0.0f;
    inline static bool gameEnd = false;
    inline static int aiType = 3; // 0 Passive, 1 Normal, 2 Aggressive, 3 Random
    inline static int mapId = 0;  // 0 Wasteland, 1 Forest
};
