#include "app/BattleScene.h"

#include "app/GameContent.h"
#include "core/General.h"
#include "core/Initializer.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

#include <iostream>

bool BattleScene::Register(const std::string& dataDir, std::vector<std::string>& problems)
{
    if (!GameContent::Shared().Load(dataDir, problems))
        return false;
    if (!GameContent::Shared().templates.Find("Battle")) {
        problems.push_back(dataDir + "/scenes: Battle: -: no battle scene template");
        return false;
    }
    engine::SceneManager::Register(index, Build);
    return true;
}

void BattleScene::Build(engine::Scene& scene)
{
    GameContent& content = GameContent::Shared();
    scene.SetPhysics(std::make_unique<engine::PhysicsWorld>(content.layers));
    engine::GameObject& battle = scene.Instantiate(*content.templates.Find("Battle"), Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

    // The catalogue was checked when the content loaded; a problem here is a broken install.
    std::vector<std::string> problems;
    General& general = *battle.GetComponentInChildren<General>();
    if (!general.Load(content.dataDir, content.templates, problems)) {
        for (const std::string& problem : problems)
            std::cerr << problem << '\n';
        return;
    }
    general.BattleStart();

    Initializer& initializer = *battle.GetComponentInChildren<Initializer>();
    initializer.mapArray.clear();
    for (engine::GameObject* map : content.maps.Maps())
        initializer.mapArray.emplace_back(map);
    if (setup)
        setup(initializer);
    initializer.Beginning();
}
