#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

// The menu scene's driver: a stack of windows with a back action.
class MainMenu : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<MainMenu>& c) { c.Name("MainMenu").Field("canvas", &MainMenu::canvas); }

    void Update() override;

    void WindowShow(engine::GameObject& window);
    void WindowShow(int id);
    void Return();

    std::vector<engine::Ref<engine::GameObject>> activity; // back stack of windows
    engine::Ref<engine::GameObject> canvas;                // its children are the windows
    bool block = false;                                    // while true the back key is ignored
    engine::Ref<engine::GameObject> windowOld;             // the window shown now
};
