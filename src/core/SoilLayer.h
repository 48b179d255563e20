#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"

#include <vector>

namespace engine { class GameObject; }

// Lays a map's soil when the map is copied into the scene: four quarter tiles per cell, as
// children of its object in key order, tagged "Blockade" under blocked cells. Map templates
// stay small; the copy gets its tiles before anything asks for them.
class SoilLayer : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<SoilLayer>& c);

    engine::Ref<engine::GameObject> tile; // template of a quarter tile, half a cell square
    int width = 0;
    int height = 0;
    std::vector<bool> blockade; // per cell, column by column: cell (x, z) at x * height + z

    void Awake() override;

    // A copy of `tile` laid as the last child of `soil` at the local point `at` (exactly, so
    // that its key is exact) turned by `turn` within the layer; placed before it joins the scene.
    static engine::GameObject& Lay(engine::GameObject& soil, const engine::GameObject& tile, Vector3 at, Quaternion turn);
};
