/*
 * Lets a footman and an archer fight at close range and prints their health, clips and states as
 * they go. It expects nothing, so it serves for reading the output, not for checking a result.
 */
#include "core/Data.h"
#include "engine/Animation.h"
#include "support/CombatField.h"
#include "units/Attack.h"
#include "units/Movement.h"
#include <gtest/gtest.h>
#include <cstdio>
TEST(ZzDebug, Melee)
{
    CombatField field;
    SmallBattle& battle = field.battle;
    Unit& f = battle.race.unit[0]; f.damage = 30; f.attackTime = 0.4f; f.attackBreak = 0.6f;
    Unit& a = battle.race.unit[1]; a.damage = 8; a.attackTime = 0.5f; a.attackBreak = 0.5f;
    Data& footman = field.MakeFighter(battle.user, 0, Vector3(10, 0, 10));
    Data& archer = field.MakeFighter(battle.computer, 1, Vector3(11, 0, 10));
    for (int i = 0; i < 150; ++i) {
        field.Run(0.02f);
        // Every fifth pass is 0.1 s of battle, so 3 s give at most 30 lines.
        if (i % 5 == 0)
            std::printf("%d fh=%.1f ah=%.1f fclip=%s aclip=%s fatk=%d aatk=%d fmove=%d pos=%.2f,%.2f\n", i, footman.health, archer.health, footman.movement->animation->clip().c_str(), archer.movement->animation->clip().c_str(), footman.attack->attack, archer.attack->attack, footman.movement->move, footman.Position().x, archer.Position().x);
        if (archer.health <= 0) break;
    }
}
