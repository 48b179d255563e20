#include "magic/Wizard.h"

#include "magic/Spellcaster.h"

void Wizard::Describe(engine::ClassBuilder<Wizard>& c)
{
    c.Name("Wizard").Field("spellcaster", &Wizard::spellcaster);
}
