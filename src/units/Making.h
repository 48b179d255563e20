#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"

namespace engine { class GameObject; }
class Building;
class Data;

// Raises a placed building by itself: its health grows at the type's healthPerSecond and its
// model rises out of the ground with it; at full progress the building is completed. Lives on
// the building's construction field and goes with it.
class Making : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Making>& c) { c.Name("Making"); }

    float health = 0.0f;           // progress in health points; damage does not set it back
    Building* building = nullptr;  // the type being raised
    engine::Ref<Data> data;        // the building
    engine::Ref<engine::GameObject> model;
    Vector3 target{0.0f};          // the model's final position
    Vector3 start{0.0f};           // the model sunk just below the ground

    void Beginning(Data& data, Building& building);
    void Update() override;
    void Finish();

private:
    void Progress(); // one frame's worth of construction
};
