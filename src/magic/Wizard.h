#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

class Spellcaster;

// Mana, its regeneration and the cool-down flags come with the abilities framework.
class Wizard : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Wizard>& c);

    std::vector<bool> used;               // cool-down flags, one per command position
    engine::Ref<Spellcaster> spellcaster; // the hero component on the same object; empty for other casters
};
