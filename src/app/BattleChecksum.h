#pragma once

#include <cstdint>
#include <vector>

namespace engine { class Scene; }
class Contender;
class Data;

// A hash of what a match is made of at one moment: each side's stock, food and supply, and
// every entity's side, position, health, death and production queue, in the order the scene
// holds them. Two runs that are still the same match give the same number.
class BattleChecksum
{
public:
    // `entities` is a buffer kept between calls, so that a long match does not allocate per sample.
    std::uint64_t Of(const engine::Scene& scene, const std::vector<const Contender*>& sides);

private:
    std::vector<Data*> entities;
};
