/*
 * Registers the menu's builder only once its template is known to exist, which is why Build can
 * dereference the result of Find directly.
 */
#include "app/MenuScene.h"

#include "app/GameContent.h"
#include "app/SceneTemplates.h"
#include "control/Plug.h"
#include "core/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

bool MenuScene::Register()
{
    if (!GameContent::Shared().templates.Find(SceneTemplates::menuName))
        return false;
    engine::SceneManager::Register(index, Build);
    return true;
}

void MenuScene::Build(engine::Scene& scene)
{
    scene.Instantiate(*GameContent::Shared().templates.Find(SceneTemplates::menuName), Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    engine::SceneManager* scenes = engine::SceneManager::Instance();
    // Tested on each visit, so returning to the menu adds no second component while one is set.
    if (!Engine::plug && scenes)
        scenes->Persistent().CreateObject("Plug").AddComponent<Plug>();
}
