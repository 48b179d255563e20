#pragma once

#include <string>

namespace engine
{
class Scene;
}

// A battlefield put together from primitives, for pictures and render measurements while
// no battle scene is registered: the Wasteland layout (trees, rocks, gold mines) on its
// soil layer with a rotten patch and fog tiles, two bases, two armies meeting in the middle
// with health bars and selection rings, arrows with trails, a spell, and a HUD.
class DemoScene
{
public:
    static constexpr int defaultUnits = 60;

    // The layout comes from DATA_DIR/maps/wasteland.json and the side colours from
    // DATA_DIR/materials.json; without them the ground is open and the colours built in.
    static void Build(engine::Scene& scene, int unitCount, const std::string& dataDir);
};
