/*
 * Makes a replayed battle run from its recording alone: the random numbers are reseeded, the
 * recorded commands go to the input component, and clicks and scene loads are cut off.
 */
#include "app/UserMatch.h"

#include "app/MatchLog.h"
#include "control/Steerage.h"
#include "core/Initializer.h"
#include "engine/AppServices.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

#include <limits>

std::uint32_t UserMatch::NewSeed() { return static_cast<std::uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max())); }

namespace
{
engine::GameObject& Battle(Initializer& initializer)
{
    return initializer.gameObject().parent() ? *initializer.gameObject().parent() : initializer.gameObject();
}
}

void UserMatch::PlayBack(Initializer& initializer, MatchLog& log, std::uint32_t seed)
{
    engine::Random::Seed(seed);
    // The callback keeps a reference to `log`, so the log must outlive the battle that plays it.
    if (Steerage* steerage = Battle(initializer).GetComponentInChildren<Steerage>())
        steerage->replay = [&log](Steerage& input) { log.PlayCommands(input); };
    InputOff(initializer);
}

void UserMatch::InputOff(Initializer& initializer)
{
    if (engine::EventSystem* events = Battle(initializer).GetComponentInChildren<engine::EventSystem>())
        events->enabled = false;
    // This hook belongs to the whole program, not to the battle.
    engine::AppServices::sceneLoader = [](int) { return false; };
}
