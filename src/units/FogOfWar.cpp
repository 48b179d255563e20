#include "units/FogOfWar.h"

void FogOfWar::RevealStatic(Data&, int) {}
