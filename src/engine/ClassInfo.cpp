/*
 * Finds fields by a linear scan and operations by hash, giving null for unknown names. The
 * pointers lead into the tables themselves, so adding a field may invalidate an earlier field
 * pointer.
 */
#include "engine/ClassInfo.h"

#include <algorithm>

namespace engine
{
const Field* ClassInfo::FindField(std::string_view fieldName) const
{
    auto found = std::find_if(fields.begin(), fields.end(), [&](const Field& field) { return field.name == fieldName; });
    return found == fields.end() ? nullptr : &*found;
}

const ClassInfo::Operation* ClassInfo::FindOperation(std::string_view operationName) const
{
    auto found = operations.find(operationName);
    return found == operations.end() ? nullptr : &found->second;
}
}
