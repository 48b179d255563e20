#include "app/BattleScene.h"

#include "app/GameContent.h"
#include "app/SceneTemplates.h"
#include "core/Data.h"
#include "core/General.h"
#include "core/Info.h"
#include "core/Initializer.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

bool BattleScene::Register(const std::string& dataDir, std::vector<std::string>& problems)
{
    if (!GameContent::Shared().Load(dataDir, problems))
        return false;
    engine::SceneManager::Register(index, Build);
    return true;
}

void BattleScene::Build(engine::Scene& scene)
{
    GameContent& content = GameContent::Shared();
    Data::EntityIdsRestart();
    scene.SetPhysics(std::make_unique<engine::PhysicsWorld>(content.layers));
    engine::GameObject& battle =
        scene.Instantiate(*content.templates.Find(SceneTemplates::battleName), Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

    // Everything below was checked when the content loaded, before this scene was registered.
    General& general = *battle.GetComponentInChildren<General>();
    general.CopyCatalogue(content.catalogue);
    general.BattleStart();

    Initializer& initializer = *battle.GetComponentInChildren<Initializer>();
    // Only the map played is built, the first time it is played.
    initializer.mapArray.assign(content.maps.Layouts().size(), nullptr);
    if (static_cast<std::size_t>(Info::mapId) < initializer.mapArray.size())
        initializer.mapArray[static_cast<std::size_t>(Info::mapId)] = content.maps.Played(Info::mapId);
    if (setup)
        setup(initializer);
    // Whatever the last match of this process left in the registry, this one starts undecided
    // and running.
    Info::gameEnd = false;
    engine::Time::SetTimeScale(1.0f);
    initializer.Beginning();
}
