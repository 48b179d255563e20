#include "control/Player.h"

#include "control/UI.h"
#include "core/Contender.h"
#include "core/General.h"
#include "core/Info.h"
#include "engine/RaycastHit.h"

void Player::Describe(engine::ClassBuilder<Player>& c)
{
    c.Name("Player")
        .Field("buildingTesterObject", &Player::buildingTesterObject)
        .Field("contender", &Player::contender)
        .Field("selectionSprite", &Player::selectionSprite)
        .Field("ui", &Player::ui)
        .Field("waypointTransform", &Player::waypointTransform);
}

void Player::ArmySelection(Vector3, Vector3, std::uint32_t) {}
void Player::ArmySelectAll() {}
void Player::BuildingSelectAlll() {}
void Player::ArmySelectOne(Data&) {}
void Player::ArmyDeselectAll() {}
void Player::GroupChoose(int) {}
void Player::GroupUpdateTry() {}
void Player::ObjectChoosen(engine::GameObject&) {}
void Player::ArmyMarch(Vector3, bool) {}
void Player::ArmyAttack(engine::GameObject&) {}
void Player::ArmyAttackTry(Data&) {}
void Player::ArmyFollow(engine::GameObject&) {}
void Player::TrainingCancel(int) {}
void Player::TrainingTryUpdate() {}

void Player::CapabilityStart(int id, bool)
{
    if (Info::general && id >= 0 && static_cast<std::size_t>(id) < Info::general->layer.size())
        layerCapability = Info::general->layer[static_cast<std::size_t>(id)];
    capabilityUse = true;
    waypointSet = false;
}

void Player::CapabilityAction(const engine::RaycastHit&) {}
void Player::CapabilityEnd() {}
bool Player::AreaSelectionPossibility() const { return !capabilityUse || waypointSet; }
void Player::BuildStart() {}
bool Player::BuildUpdate(Vector3) { return false; }
void Player::BuildEnd() {}
void Player::BuildCancel() {}
void Player::BuildingCommon() {}
void Player::WaypointStart() {}
void Player::WaypointSet(const engine::RaycastHit&) {}
void Player::WaypointEnd() {}
void Player::ResourcesUpdate() {}
