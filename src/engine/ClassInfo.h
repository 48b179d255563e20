#pragma once

#include "engine/Ref.h"

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine
{
class Component;
class GameObject;
class Object;

// Lets operation tables be searched with a string_view.
struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Hooks a class overrides; found at registration, so the scene calls only those.
enum Hook : unsigned
{
    HookUpdate = 1,
    HookFixedUpdate = 2,
    HookLateUpdate = 4,
};

// Resolves a reference written in a template file: a path inside the template tree
// ("" is the root, "Model/Arm" a descendant) or "@Name" for another template.
class ReferenceResolver
{
public:
    virtual ~ReferenceResolver() = default;
    virtual GameObject* Resolve(const std::string& path) = 0;
};

// Maps originals to their copies while a tree is copied.
class CopyMap
{
public:
    void Add(const Object* original, Object* copy) { copies[original] = copy; }
    Object* Find(const Object* original) const
    {
        auto found = copies.find(original);
        return found == copies.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<const Object*, Object*> copies;
};

// One field of a component class: loads its value from a template file and, for
// references, remaps it after a copy.
struct Field
{
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, ReferenceResolver&, std::string& error)> load;
    std::function<void(Component&, const CopyMap&)> remap; // empty for plain values
};

// Class name, factory, copy, field table and operation table of one component class.
class ClassInfo
{
public:
    using Operation = std::function<bool(Component&, std::any*)>;

    std::string name;
    std::type_index type = typeid(void);
    unsigned hooks = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> copy;
    std::vector<Field> fields;
    std::unordered_map<std::string, Operation, NameHash, std::equal_to<>> operations;

    const Field* FindField(std::string_view fieldName) const;
    const Operation* FindOperation(std::string_view operationName) const;
};
}
