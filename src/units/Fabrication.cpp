#include "units/Fabrication.h"

#include "core/Data.h"
#include "core/Info.h"
#include "core/StatisticCommon.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "units/Grid.h"

namespace
{
constexpr float sideShift = 0.5f; // how far a new unit may stand off the middle of the side
}

void Fabrication::Beginning() {}

// Sides are tried back, forward, right, left, one unit beyond the building's size; the unit
// is then shifted along the side by up to half a unit.
Vector3 Fabrication::Position()
{
    const Data& data = *GetComponent<Data>(); // the building this queue belongs to
    const Vector3 p = data.Position();
    const float reach = data.statistic->size + 1.0f;
    const std::size_t count = Info::direction.size();
    for (std::size_t k = 0; k < count; ++k) {
        const Vector3 point = p + Info::direction[k] * reach;
        if (!Info::grid->GridCheck(point))
            return point - engine::Random::Range(-sideShift, sideShift) * Info::direction[(k + 2) % count];
    }
    return p;
}
