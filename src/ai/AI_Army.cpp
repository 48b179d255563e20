#include "ai/AI_Army.h"

void AI_Army::ArmyNumberChanged(int) {}
