#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"

class Contender;
class Data;
class Price;

// A gold mine or a tree on the map: its stock and whether a collecting building draws from it.
// The component sits on the resource's own scene object (`gameObject()`), whose first child is
// its model.
class ResourceCommon : public engine::Component
{
public:
    int value = 0;                    // remaining stock in units; a unit is worth 5 gold or 5 wood
    bool occupied = false;            // a collecting building is bound to it
    engine::Ref<Contender> contender; // the side that bound it last; kept after a release
    Vector2 position{0.0f};           // ground point (x, z)

    // A collecting building bound to it leaves the computer side's lists.
    virtual void AIRemove(Data& data);
    virtual void CollectAction(Price& resources, int amount);
    // The stock ran dry: it leaves the map and its scene object goes.
    virtual void CollectEnd();
    virtual int Distance() const; // reach of a building that draws from it
    virtual int Type() const;     // 1 gold, 2 wood

    void CollectStart(Contender& side);
    // Released by a building that goes away: the last waiting building of its kind within
    // reach takes it over.
    void CollectCancel();

protected:
    static constexpr int unitWorth = 5;

    template <class T>
    static void DescribeResource(engine::ClassBuilder<T>& c)
    {
        c.Field("value", static_cast<int T::*>(&ResourceCommon::value))
            .Field("occupied", static_cast<bool T::*>(&ResourceCommon::occupied))
            .Field("position", static_cast<Vector2 T::*>(&ResourceCommon::position));
    }
};
