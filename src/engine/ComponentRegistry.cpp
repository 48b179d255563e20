/*
 * Owns the class descriptions in one map by name, kept until the program ends.
 */
#include "engine/ComponentRegistry.h"

namespace engine
{
std::unordered_map<std::string, std::unique_ptr<ClassInfo>, NameHash, std::equal_to<>>& ComponentRegistry::Classes()
{
    static std::unordered_map<std::string, std::unique_ptr<ClassInfo>, NameHash, std::equal_to<>> classes;
    return classes;
}

const ClassInfo& ComponentRegistry::Add(std::unique_ptr<ClassInfo> info)
{
    // Names must be unique: a second class of the same name would free the ClassInfo that Of still
    // refers to.
    auto& slot = Classes()[info->name];
    slot = std::move(info);
    return *slot;
}

const ClassInfo* ComponentRegistry::Find(std::string_view name)
{
    auto found = Classes().find(name);
    return found == Classes().end() ? nullptr : found->second.get();
}
}
