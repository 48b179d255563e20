#pragma once

#include "engine/Ref.h"
#include "engine/Vectors.h"

class Plug;

// Values and services that outlive scene loads: the scene last loaded, half the screen size,
// the advertising component, gathering distances, the undead corpse stack.
class Engine
{
public:
    Engine() = delete;

    inline static bool firstRun = true;
    inline static Vector2 screenHalf{0.0f, 0.0f};
    inline static int undeadStack = 3;
    inline static int goldDistance = 6;   // farthest a gold building may stand from its mine
    inline static int lumberDistance = 8; // farthest a wood building may stand from its tree
    inline static engine::Ref<Plug> plug;
    inline static int scene = 0;

    static void SceneLoad(int id);
    static void Restart() { SceneLoad(scene); }
    static void Quit();
    static bool IsMenu() { return scene == 0; }
    static bool InternetConnection();
    static bool InterstitalShow();
    static bool RewardVideShow();
};
