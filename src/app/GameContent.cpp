#include "app/GameContent.h"

#include "app/GameClasses.h"
#include "core/GameConfig.h"
#include "engine/MaterialLibrary.h"

GameContent& GameContent::Shared()
{
    static GameContent content;
    return content;
}

bool GameContent::Load(const std::string& folder, std::vector<std::string>& problems)
{
    if (loaded && folder == dataDir)
        return true;
    GameClasses::Register();
    const std::size_t before = problems.size();
    GameConfig::Shared().Load(folder + "/config.json", problems);
    engine::MaterialLibrary::LoadFile(folder + "/materials.json", problems);
    layers.LoadFile(folder + "/physics.json", problems);
    templates.LoadFolder(folder + "/prefabs", problems);
    templates.LoadFolder(folder + "/scenes", problems);
    maps.LoadAll(folder, problems);
    loaded = problems.size() == before;
    dataDir = folder;
    return loaded;
}
