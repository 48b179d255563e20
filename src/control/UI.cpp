#include "control/UI.h"

#include "control/Player.h"
#include "core/Contender.h"

void UI::Communique(const std::string& message, Contender& contender)
{
    if (contender.player && contender.player->ui)
        contender.player->ui->CommuniqueStart(message);
}

void UI::CommuniqueStart(const std::string& message)
{
    communique = message;
}

void UI::CapabilityUpdate(Contender& contender, int id, bool)
{
    contender.groupId = id;
}
