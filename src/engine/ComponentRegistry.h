#pragma once

#include "engine/ClassBuilder.h"
#include "engine/ClassInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine
{
// Component classes by name (for template files) and by type (for AddComponent).
// A class describes itself in `static void Describe(ClassBuilder<T>&)`: its name, the
// fields a template may set or that hold references, and the operations callable by name.
class ComponentRegistry
{
public:
    template <class T>
    static const ClassInfo& Of()
    {
        static const ClassInfo& info = Build<T>();
        return info;
    }

    template <class T>
    static void Register() { Of<T>(); }

    static const ClassInfo* Find(std::string_view name);

private:
    template <class T>
    static const ClassInfo& Build()
    {
        auto info = std::make_unique<ClassInfo>();
        ClassBuilder<T> builder(*info);
        if constexpr (requires { T::Describe(builder); })
            T::Describe(builder);
        if (info->name.empty())
            info->name = typeid(T).name();
        return Add(std::move(info));
    }

    static const ClassInfo& Add(std::unique_ptr<ClassInfo> info);
    static std::unordered_map<std::string, std::unique_ptr<ClassInfo>, NameHash, std::equal_to<>>& Classes();
};
}
