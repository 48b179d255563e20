/*
 * Stores the owner's side beside the owner, so the side is read without going through the entity.
 */
#include "magic/SpellInfo.h"

#include "core/Contender.h"
#include "core/Data.h"

SpellInfo::SpellInfo(Data& data, float value) : contender(data.contender), data(&data), value(value) {}
