#include "app/ComputerMatch.h"

#include "ai/AI.h"
#include "ai/AI_Army.h"
#include "ai/AI_Economy.h"
#include "core/Contender.h"
#include "core/Info.h"
#include "core/Initializer.h"
#include "core/MapInitializer.h"
#include "engine/GameObject.h"

void ComputerMatch::Prepare(Initializer& initializer, int ai0, int ai1)
{
    const engine::GameObject& model = *initializer.contenderModel;
    Contender& computer0 = *ComputerSide(model, ai0, nullptr).GetComponent<Contender>();
    computer0.team = initializer.contender->team;
    computer0.fabricationMax = MapInitializer::ComputerFabricationMax(Info::contenderRace[0]);
    initializer.contender = computer0;

    // Side 1 is copied from the template by the bootstrap, so it gets a template of its own,
    // kept under an inactive holder where it takes no part in the battle.
    engine::GameObject& holder = engine::GameObject::Create("Computer side models");
    holder.SetActive(false);
    initializer.contenderModel = ComputerSide(model, ai1, &holder);
}

engine::GameObject& ComputerMatch::ComputerSide(const engine::GameObject& model, int aiType, engine::GameObject* parent)
{
    engine::GameObject& side = engine::GameObject::Instantiate(model, parent);
    AI& ai = *side.GetComponent<AI>();
    ai.aiType = aiType;
    if (aiType == none) {
        engine::GameObject::Destroy(*ai.economy);
        engine::GameObject::Destroy(*ai.army);
        ai.economy = {};
        ai.army = {};
    }
    return side;
}
