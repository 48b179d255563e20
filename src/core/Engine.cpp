#include "core/Engine.h"

#include "control/Plug.h"
#include "core/Info.h"
#include "engine/AppServices.h"
#include "engine/Time.h"

// A load that cannot happen leaves everything as it was: a finished match stays frozen on
// its result rather than playing on.
void Engine::SceneLoad(int id)
{
    if (!engine::AppServices::LoadScene(id))
        return;
    scene = id;
    engine::Time::SetTimeScale(1.0f);
    Info::gameEnd = false;
}

void Engine::Quit() { engine::AppServices::Quit(); }

bool Engine::InternetConnection() { return engine::AppServices::IsNetworkReachable(); }

bool Engine::InterstitalShow()
{
    if (!plug || !InternetConnection())
        return false;
    plug->Interstital();
    return true;
}

bool Engine::RewardVideShow()
{
    if (!plug || !InternetConnection())
        return false;
    plug->RewardVideo();
    return true;
}
