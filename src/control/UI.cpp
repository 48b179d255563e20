#include "control/UI.h"

#include "control/Player.h"
#include "core/Contender.h"
#include "core/Price.h"
#include "engine/RectTransform.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "units/Fabrication.h"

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

void UI::ResourcesUpdate(const Price&, int) {}

void UI::CapabilityUpdate(Contender& contender, int id, bool)
{
    contender.groupId = id;
}

void UI::CapabilityCommon(bool) {}
void UI::CapabilityEnd() { CapabilityCommon(false); }
void UI::CapabilityOptionsStart(bool) {}
void UI::CapabilityOptionsEnd() {}
void UI::GroupStart(Contender&) {}
void UI::GroupUpdate(Contender&) {}
void UI::GroupEnd() {}
bool UI::IsGroupActive() const { return false; }
void UI::TrainingStart(Data*, Contender&) {}
void UI::TrainingUpdate() {}
void UI::TrainingEnd() {}

void UI::Communique(const std::string& message, Contender& contender)
{
    if (contender.player && contender.player->ui)
        contender.player->ui->CommuniqueStart(message);
}

void UI::CommuniqueStart(const std::string& message)
{
    lastMessage = message;
}
