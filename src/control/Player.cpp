#include "control/Player.h"

#include "control/UI.h"
#include "core/Contender.h"
#include "core/General.h"
#include "core/Info.h"

void Player::Describe(engine::ClassBuilder<Player>& c)
{
    c.Name("Player").Field("contender", &Player::contender).Field("ui", &Player::ui);
}

void Player::CapabilityStart(int id, bool placement)
{
    if (Info::general && id >= 0 && static_cast<std::size_t>(id) < Info::general->layer.size())
        layerCapability = Info::general->layer[static_cast<std::size_t>(id)];
    capabilityUse = true;
    build = placement;
    waypointSet = false;
}

void Player::ResourcesUpdate() {}

void Player::GroupUpdateTry() {}

void Player::TrainingTryUpdate() {}
