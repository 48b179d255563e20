/*
 * Applies the chosen time scale at the start and quits at the time limit.
 */
#include "app/WatchClock.h"

#include "engine/AppServices.h"
#include "engine/Time.h"

void WatchClock::Start() { engine::Time::SetTimeScale(speed); }

void WatchClock::Update()
{
    if (seconds > 0.0f && engine::Time::time() >= seconds)
        engine::AppServices::Quit();
}
