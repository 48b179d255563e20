#include "control/Player.h"

#include "control/UI.h"
#include "core/Contender.h"

void Player::Describe(engine::ClassBuilder<Player>& c)
{
    c.Name("Player").Field("contender", &Player::contender).Field("ui", &Player::ui);
}

void Player::ResourcesUpdate() {}

void Player::GroupUpdateTry() {}

void Player::TrainingTryUpdate() {}
