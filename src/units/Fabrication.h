#pragma once

#include "core/BuildingInfo.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"

#include <vector>

class Data;
class IProduction;

// A building's production queue: items are queued at the back and made one after another
// from the head; the end of the head item is the call "ProductionEnd" after its build time.
class Fabrication : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Fabrication>& c);

    int ameliorationAmount = 0;          // ameliorations queued or completed here
    IProduction* production = nullptr;   // the item in progress
    float productionStart = 0.0f;        // game time at which it began
    std::vector<IProduction*> queue;     // index 0 is the item in progress
    engine::Ref<Data> data;              // the building
    bool loop = false;                   // an item is in progress and its end is scheduled

    // Called after the price has been paid.
    virtual void ProductionNew(IProduction& item);
    virtual void ProductionStart(); // begins the head item, or goes idle on an empty queue
    virtual bool Availability() const; // whether it can take a new order now
    virtual void Beginning();          // the building was completed
    virtual int Load() const;          // how many orders it holds
    // Where a unit made here stands up: the first free side of the building, farther out when
    // buildings stand on all four (its own place only when no point out along the four is free).
    virtual Vector3 Position();
    virtual bool VisibleBar() const; // whether the HUD shows the queue and its progress
    float Facing() const; // 1, or -1 for a side starting in the map's upper half

    void ProductionEnd();
    void ProductionCancel(int id); // the order in slot `id`, refunded
    void ProductionBegin();
    // Takes over the queue and the amelioration count of the building this one replaces.
    void ProductionContinue(Data& dataOld);
    // The building is lost: every order still held is refunded and cancelled.
    void ProductionRefund();

    // What the side pays for `item`; it is also what a refund gives back.
    BuildingInfo PriceOf(const IProduction& item) const;

protected:
    // Instantiated where Data is complete.
    template <class T>
    static void DescribeFabrication(engine::ClassBuilder<T>& c)
    {
        c.Field("data", static_cast<engine::Ref<Data> T::*>(&Fabrication::data))
            .Field("ameliorationAmount", static_cast<int T::*>(&Fabrication::ameliorationAmount))
            .Operation("ProductionEnd", &T::ProductionEnd);
    }
};
