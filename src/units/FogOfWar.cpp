#include "units/FogOfWar.h"

void FogOfWar::RevealStatic(Data&, int) {}

// The fog tiles come with the fog of war.
void FogOfWar::Beginning(Map&) {}
