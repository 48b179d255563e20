#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine { class Scene; }
class Initializer;

// Scene 1: the battle, assembled from the "Battle" scene template. The race catalogue is
// bound first, then the bootstrap creates the map and the sides.
class BattleScene
{
public:
    static constexpr int index = 1;

    // Loads the game's data and makes scene 1 buildable; false (with the problems) when the
    // data is broken, so no battle starts on it.
    static bool Register(const std::string& dataDir, std::vector<std::string>& problems);
    static void Build(engine::Scene& scene);

    // Runs on the bootstrap component just before the bootstrap, when set: a headless match
    // puts the computer on both sides there.
    inline static std::function<void(Initializer&)> setup;
};
