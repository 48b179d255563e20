#include "magic/Spellcaster.h"

#include "core/Data.h"

void Spellcaster::Describe(engine::ClassBuilder<Spellcaster>& c)
{
    c.Name("Spellcaster").Field("data", &Spellcaster::data);
}
