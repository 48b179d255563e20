#pragma once

#include <string>
#include <vector>

namespace engine { class Scene; }
class Contender;

// What must hold at any moment of a match between the sides' lists, the entities standing in
// the scene, the food and the walk grid. Long computer matches (`rotsoil simulate --check`,
// scripts/soak) run it every game second, so that a fault shows where it begins.
class MatchInvariants
{
public:
    MatchInvariants() = delete;

    // The first broken rule, described; empty when every rule holds:
    // - no list of a side holds a removed entity;
    // - food in use is what the side's living units and queued orders hold;
    // - every living entity of a side is in exactly the one list of that side it belongs to;
    // - every standing building's footprint is blocked on the walk grid.
    static std::string Check(const engine::Scene& scene, const std::vector<const Contender*>& sides);
};
