#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace engine
{
class RectTransform;
class UIImage;
class UIText;
}
class Contender;
class Data;
class Fabrication;
class ICapability;
struct Price;

// The battle HUD of the user's side: the resource line, the capability panel, the targeting
// panel, the group bar, the training panel of one selected building and the fading message
// line. Player and Steerage drive it; anything may tell the user something through Communique.
class UI : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<UI>& c);

    void ResourcesUpdate(const Price& price, int limit);

    // Fills the capability panel with group `id`'s commands (it becomes the active group) or,
    // with `build`, with the race's buildings.
    void CapabilityUpdate(Contender& contender, int id, bool build);
    void CapabilityCommon(bool result); // empties the panel, then shows or hides it
    void CapabilityEnd();
    void CapabilityOptionsStart(bool build); // the apply button only for a placement
    void CapabilityOptionsEnd();

    void GroupStart(Contender& contender);
    void GroupUpdate(Contender& contender);
    void GroupEnd();
    bool IsGroupActive() const;

    void TrainingStart(Data* data, Contender& contender);
    void TrainingUpdate();
    void TrainingEnd();

    // Tells the user why something was refused; a computer side has no HUD, so nothing shows.
    static void Communique(const std::string& message, Contender& contender);
    void CommuniqueStart(const std::string& message);

    engine::Ref<Fabrication> fabrication;            // the queue shown in the training panel
    int fabricationQueueAmount = 0;                  // queue length last drawn
    engine::Ref<engine::GameObject> capabilityObject; // template of one capability button
    engine::Ref<engine::GameObject> capabilityOptions; // targeting panel; first child is the apply button
    engine::Ref<engine::GameObject> capabilityParent;  // holds the capability buttons
    engine::Ref<engine::UIText> communique;            // the message line
    std::vector<engine::Ref<engine::UIImage>> groupImage;
    engine::Ref<engine::GameObject> groupParent;
    std::vector<engine::Ref<engine::UIText>> resources; // gold, wood, food
    std::vector<engine::Ref<engine::UIImage>> trainingImage;
    engine::Ref<engine::GameObject> trainingParent;
    engine::Ref<engine::RectTransform> trainingStateBelt;
    unsigned communiqueId = 0;

    std::string lastMessage; // the newest message, also where no message line is laid out

private:
    void CapabilityButtonNew(const ICapability& capability, int index);
    void TrainingBelt(); // the belt's width follows the running production
    void CommuniqueAlpha(float alpha);
    static engine::Routine TrainingControlState(UI* ui);
    static engine::Routine CommuniqueShow(UI* ui, unsigned id);
};
