#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"

#include <string>

class Contender;

// The panels and the hold-and-fade of the message line come with the battle HUD; until then
// the message line is its text.
class UI : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<UI>& c) { c.Name("UI"); }

    std::string communique; // the message line

    // Tells the user why something was refused; a computer side has no HUD, so nothing shows.
    static void Communique(const std::string& message, Contender& contender);
    void CommuniqueStart(const std::string& message);
    // Fills the command panel for group `id` of the side's selection, which becomes the active group.
    void CapabilityUpdate(Contender& contender, int id, bool build);
};
