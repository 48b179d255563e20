/*
 * Contributes zero extra damage and keeps no state between hits.
 */
#include "units/Attack_Null.h"

float Attack_Null::AttackStart(Data&, Data&)
{
    return 0.0f;
}
