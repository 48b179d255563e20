#include "control/UI.h"

#include "control/Player.h"
#include "core/ArmyGroup.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/ICapability.h"
#include "core/IProduction.h"
#include "core/InformationCommon.h"
#include "core/Main.h"
#include "core/Price.h"
#include "core/Race.h"
#include "core/StatisticCommon.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "units/Fabrication.h"
#include "core/Sounds.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace
{
constexpr int capabilityColumns = 4;
constexpr int capabilityMax = 8;          // two rows of four
constexpr float capabilitySpacing = 110.0f; // columns grow to the left, rows upward
constexpr float beltWidth = 740.0f;
constexpr float beltHeight = 80.0f;
constexpr float communiqueHold = 2.0f; // game seconds fully visible before the fade
constexpr const char* trainingControlState = "TrainingControlState";
constexpr const char* communiqueRoutine = "Communique";

// Touches the active flag only when it differs.
void Show(engine::GameObject& object, bool visible)
{
    if (object.activeSelf() != visible)
        object.SetActive(visible);
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible)
{
    if (object)
        Show(*object, visible);
}

// Slot i shows icon i while there are icons; the remaining slots hide.
template <class IconOf>
void SlotsFill(const std::vector<engine::Ref<engine::UIImage>>& slots, std::size_t count, IconOf iconOf)
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::UIImage* slot = slots[i].Get();
        if (!slot)
            continue;
        if (i < count)
            slot->SetSprite(iconOf(i));
        Show(slot->gameObject(), i < count);
    }
}

// The group's commands that its first member may use now; false when there are none.
bool GroupCapabilities(Contender& contender, int id)
{
    contender.capability.clear();
    if (id < 0 || id >= static_cast<int>(contender.group.size()))
        return false;
    const ArmyGroup& group = contender.group[static_cast<std::size_t>(id)];
    Data* reference = group.group.empty() ? nullptr : group.group.front().Get();
    if (!reference)
        return false;
    contender.groupId = id;
    for (ICapability* capability : group.statistic->capability)
        if (capability->Check(*reference))
            contender.capability.push_back(capability);
    return !contender.capability.empty();
}
}

void UI::Describe(engine::ClassBuilder<UI>& c)
{
    c.Name("UI")
        .Field("capabilityObject", &UI::capabilityObject)
        .Field("capabilityOptions", &UI::capabilityOptions)
        .Field("capabilityParent", &UI::capabilityParent)
        .Field("communique", &UI::communique)
        .Field("groupImage", &UI::groupImage)
        .Field("groupParent", &UI::groupParent)
        .Field("resources", &UI::resources)
        .Field("trainingImage", &UI::trainingImage)
        .Field("trainingParent", &UI::trainingParent)
        .Field("trainingStateBelt", &UI::trainingStateBelt);
}

void UI::ResourcesUpdate(const Price& price, int limit)
{
    const std::string texts[] = {std::to_string(price.gold), std::to_string(price.wood), std::to_string(price.food) + "/" + std::to_string(limit)};
    const std::size_t count = std::min(resources.size(), std::size(texts));
    for (std::size_t i = 0; i < count; ++i)
        if (resources[i])
            resources[i]->SetText(texts[i]);
}

void UI::CapabilityUpdate(Contender& contender, int id, bool build)
{
    if (build)
        contender.capability.assign(contender.race->construction.begin(), contender.race->construction.end());
    else if (!GroupCapabilities(contender, id)) {
        CapabilityCommon(false);
        return;
    }
    CapabilityCommon(true);
    const int shown = std::min(static_cast<int>(contender.capability.size()), capabilityMax);
    for (int k = 0; k < shown; ++k)
        CapabilityButtonNew(*contender.capability[static_cast<std::size_t>(k)], k);
}

// A press may come from a button removed here, so buttons leave the panel at once (the new
// ones count their index from 0) and are freed at the end of the frame, after the press.
void UI::CapabilityCommon(bool result)
{
    if (!capabilityParent)
        return;
    engine::GameObject& panel = *capabilityParent;
    while (panel.childCount() > 0) {
        engine::GameObject& button = panel.GetChild(panel.childCount() - 1);
        button.SetActive(false);
        button.SetParent(nullptr, false);
        engine::GameObject::Destroy(button);
    }
    Show(panel, result);
}

void UI::CapabilityEnd() { CapabilityCommon(false); }

void UI::CapabilityButtonNew(const ICapability& capability, int index)
{
    if (!capabilityObject || !capabilityParent)
        return;
    const InformationCommon& information = capability.GetInformation();
    engine::GameObject& button = engine::GameObject::Instantiate(*capabilityObject, capabilityParent.Get());
    const auto column = static_cast<float>(index % capabilityColumns);
    const auto row = static_cast<float>(index / capabilityColumns);
    Main::CanvasChildNew(*capabilityParent, button, Vector2(-capabilitySpacing * column, capabilitySpacing * row));
    button.name = information.Name;
    if (auto* image = button.GetComponent<engine::UIImage>())
        image->SetSprite(information.GetIcon());
    // The keyboard shortcut of entry k is the digit k + 1.
    if (auto* key = button.GetComponentInChildren<engine::UIText>())
        key->SetText(std::to_string(index + 1));
    button.SetActive(true);
}

void UI::CapabilityOptionsStart(bool build)
{
    if (!capabilityOptions)
        return;
    Show(capabilityOptions, true);
    if (capabilityOptions->childCount() > 0)
        Show(capabilityOptions->GetChild(0), build);
}

void UI::CapabilityOptionsEnd() { Show(capabilityOptions, false); }

void UI::GroupStart(Contender& contender)
{
    Show(groupParent, true);
    GroupUpdate(contender);
}

void UI::GroupUpdate(Contender& contender)
{
    SlotsFill(groupImage, contender.group.size(), [&contender](std::size_t i) { return contender.group[i].statistic->GetIcon(); });
}

void UI::GroupEnd() { Show(groupParent, false); }

bool UI::IsGroupActive() const { return groupParent && groupParent->activeSelf(); }

// The running routine is what says the panel is shown: it outlives a building removed under
// it until its next check, and a second one would only repeat its work.
void UI::TrainingStart(Data* data, Contender& contender)
{
    Fabrication* shown = data ? data->fabrication.Get() : nullptr;
    if (!shown || !contender.IsGroupMembershipContainsOne() || !shown->VisibleBar()) {
        TrainingEnd();
        return;
    }
    fabrication = shown;
    TrainingUpdate();
    Show(trainingParent, true);
    if (!IsRoutineRunning(trainingControlState))
        StartRoutine(trainingControlState, TrainingControlState(this));
}

void UI::TrainingUpdate()
{
    if (!fabrication)
        return;
    const std::vector<IProduction*>& queue = fabrication->queue;
    SlotsFill(trainingImage, queue.size(), [&queue](std::size_t i) { return queue[i]->GetIcon(); });
    if (trainingStateBelt)
        Show(trainingStateBelt->gameObject(), !queue.empty());
    fabricationQueueAmount = static_cast<int>(queue.size());
}

// Hides the panel even when the building went first, so that a removed building never leaves
// its last queue on the screen.
void UI::TrainingEnd()
{
    fabrication.Reset();
    Show(trainingParent, false);
}

// The belt counts the time the queue really waits, which is the side's price of the item (a
// side's first hero trains quicker than the list says), so it always ends full.
void UI::TrainingBelt()
{
    if (!trainingStateBelt || !fabrication->loop || !fabrication->production)
        return;
    const float time = fabrication->PriceOf(*fabrication->production).time;
    const float elapsed = engine::Time::time() - fabrication->productionStart;
    const float share = time > 0.0f ? std::clamp(elapsed / time, 0.0f, 1.0f) : 1.0f;
    trainingStateBelt->sizeDelta = Vector2(share * beltWidth, beltHeight);
}

engine::Routine UI::TrainingControlState(UI* ui)
{
    while (ui->fabrication) {
        ui->TrainingBelt();
        if (static_cast<int>(ui->fabrication->queue.size()) == ui->fabricationQueueAmount)
            co_await engine::EndOfFrame{};
        else
            ui->TrainingUpdate();
    }
    ui->TrainingEnd();
}

void UI::Communique(const std::string& message, Contender& contender)
{
    if (contender.player && contender.player->ui)
        contender.player->ui->CommuniqueStart(message);
}

void UI::CommuniqueStart(const std::string& message)
{
    lastMessage = message;
    Sounds::Everywhere(Sounds::refusal);
    if (!communique)
        return;
    communique->SetText(message);
    StartRoutine(communiqueRoutine, CommuniqueShow(this, ++communiqueId));
}

void UI::CommuniqueAlpha(float alpha)
{
    if (communique)
        communique->colour.w = alpha;
}

// Older messages' routines stop at their next look at the counter; only the newest fades the
// line. Each frame takes its own time off before showing the alpha, so a pause freezes what is
// shown and the last step reaches 0: a faded message leaves nothing behind.
engine::Routine UI::CommuniqueShow(UI* ui, unsigned id)
{
    ui->CommuniqueAlpha(1.0f);
    co_await engine::WaitSeconds{communiqueHold};
    float alpha = 1.0f;
    while (alpha > 0.0f) {
        co_await engine::EndOfFrame{};
        if (ui->communiqueId != id)
            co_return;
        alpha = std::max(alpha - engine::Time::deltaTime(), 0.0f);
        ui->CommuniqueAlpha(alpha);
    }
}
