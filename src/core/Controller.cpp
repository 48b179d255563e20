#include "core/Controller.h"

#include "control/Player.h"
#include "core/Contender.h"
#include "core/Info.h"

#include <algorithm>

void Controller::ContenderDefeat(Contender& eliminated)
{
    const bool enemyLeft = std::any_of(contender.begin(), contender.end(), [&eliminated](const engine::Ref<Contender>& side) {
        return side && side.Get() != &eliminated && side->team != eliminated.team;
    });
    if (eliminated.player)
        playerDefeat = true;
    if (!enemyLeft)
        return;
    const std::uint8_t before = teamLeft--;
    if (before != 1)
        return;
    Info::gameEnd = true;
}
