#pragma once

namespace engine { class Scene; }

// Scene 0: the main menu, assembled from the "Menu" scene template, and the program's one
// advertising component, which lives in the persistent scene from the first visit on.
class MenuScene
{
public:
    static constexpr int index = 0;

    // Makes scene 0 buildable; false when the game's data has no menu scene.
    static bool Register();
    static void Build(engine::Scene& scene);
};
