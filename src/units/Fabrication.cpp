#include "units/Fabrication.h"

void Fabrication::Beginning() {}
