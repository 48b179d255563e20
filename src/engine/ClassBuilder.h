/*
 * Builds the runtime description of a component class from its C++ type, so that fields can be
 * loaded from JSON and operations called by name. The constructor fills in the type, factory,
 * copier and hooks; the chained Name, Field and Operation calls add the rest. Field chooses its
 * loader at compile time: reference, list of references, or plain value. The stored functions take
 * a plain Component and cast it to T, so they must only be given components of that class.
 */
#pragma once

#include "engine/ClassInfo.h"
#include "engine/JsonMath.h"
#include "engine/Ref.h"

#include <string>
#include <type_traits>
#include <vector>

namespace engine
{
class Component;
class GameObject;

namespace detail
{
// Tells Ref members from others at compile time and exposes the type they point to.
template <class M>
struct RefTraits : std::false_type
{
};
template <class X>
struct RefTraits<Ref<X>> : std::true_type
{
    using Target = X;
};

// GameObject is only forward-declared here, so the walk over its components is compiled elsewhere
// and the templates pass in just a type test.
Component* FindComponent(GameObject& object, bool (*matches)(const Component*));

// The object or component a template path names, or null.
template <class X>
X* ResolveTarget(ReferenceResolver& resolver, const std::string& path)
{
    GameObject* object = resolver.Resolve(path);
    if constexpr (std::is_same_v<X, GameObject>)
        return object;
    else
        return object ? static_cast<X*>(FindComponent(*object, [](const Component* c) { return dynamic_cast<const X*>(c) != nullptr; })) : nullptr;
}

// Points a reference at the copy of its target if the target was copied too. A reference out of
// the copied tree, or an empty one, stays as it was. The cast relies on a copy having the same
// class as its original.
template <class X>
Ref<X> Remapped(const Ref<X>& original, const CopyMap& copies)
{
    X* target = original.Get();
    if (!target)
        return original;
    Object* copy = copies.Find(target);
    return copy ? Ref<X>(static_cast<X*>(copy)) : original;
}
}

// Fills a ClassInfo: `builder.Name("Movement").Field("speed", &Movement::speed)`.
template <class T>
class ClassBuilder
{
public:
    explicit ClassBuilder(ClassInfo& info) : info(info)
    {
        info.type = typeid(T);
        info.create = [] { return std::make_unique<T>(); };
        // The cast is unchecked: the original must really be a T.
        info.copy = [](const Component& original) -> std::unique_ptr<Component> { return std::make_unique<T>(static_cast<const T&>(original)); };
        info.hooks = HooksOf();
    }

    ClassBuilder& Name(std::string name)
    {
        info.name = std::move(name);
        return *this;
    }

    // The loaders capture the member pointer rather than an instance, so one table entry serves
    // every component of the class. They return false and fill in the error on bad input, leaving
    // the field at its earlier value.
    template <class M>
    ClassBuilder& Field(std::string name, M T::*member)
    {
        engine::Field field{std::move(name), {}, {}};
        if constexpr (detail::RefTraits<M>::value) {
            using Target = typename detail::RefTraits<M>::Target;
            field.load = [member](Component& c, const nlohmann::json& value, ReferenceResolver& resolver, std::string& error) {
                if (!value.is_string()) {
                    error = "expected a reference path";
                    return false;
                }
                Target* target = detail::ResolveTarget<Target>(resolver, value.get<std::string>());
                if (!target) {
                    error = "no object or component at \"" + value.get<std::string>() + "\"";
                    return false;
                }
                static_cast<T&>(c).*member = Ref<Target>(target);
                return true;
            };
            // Copying a component copies its references as they are, so they still point into the
            // original tree until this runs.
            field.remap = [member](Component& c, const CopyMap& copies) {
                auto& ref = static_cast<T&>(c).*member;
                ref = detail::Remapped(ref, copies);
            };
        } else if constexpr (requires { typename M::value_type; requires detail::RefTraits<typename M::value_type>::value; }) {
            using Target = typename detail::RefTraits<typename M::value_type>::Target;
            field.load = [member](Component& c, const nlohmann::json& value, ReferenceResolver& resolver, std::string& error) {
                if (!value.is_array()) {
                    error = "expected a list of reference paths";
                    return false;
                }
                // The list is gathered apart and moved in only once each path has resolved, so one
                // bad entry cannot leave the field half filled.
                M refs;
                for (const auto& path : value) {
                    Target* target = path.is_string() ? detail::ResolveTarget<Target>(resolver, path.get<std::string>()) : nullptr;
                    if (!target) {
                        error = "no object or component at " + path.dump();
                        return false;
                    }
                    refs.push_back(Ref<Target>(target));
                }
                static_cast<T&>(c).*member = std::move(refs);
                return true;
            };
            field.remap = [member](Component& c, const CopyMap& copies) {
                for (auto& ref : static_cast<T&>(c).*member)
                    ref = detail::Remapped(ref, copies);
            };
        } else {
            field.load = [member](Component& c, const nlohmann::json& value, ReferenceResolver&, std::string& error) {
                try {
                    // The conversion throws before the assignment happens. Only JSON exceptions
                    // become an error text; any other passes on to the caller.
                    static_cast<T&>(c).*member = value.get<M>();
                    return true;
                } catch (const nlohmann::json::exception& problem) {
                    error = WrongValue(value, problem);
                    return false;
                }
            };
        }
        info.fields.push_back(std::move(field));
        return *this;
    }

    ClassBuilder& Operation(std::string name, void (T::*operation)())
    {
        // Both forms of Operation share one table keyed by name, so registering a name again
        // replaces the earlier entry. This form ignores an argument if one is passed.
        info.operations[std::move(name)] = [operation](Component& c, std::any*) {
            (static_cast<T&>(c).*operation)();
            return true;
        };
        return *this;
    }

    template <class A>
    ClassBuilder& Operation(std::string name, void (T::*operation)(A))
    {
        info.operations[std::move(name)] = [operation](Component& c, std::any* argument) {
            using Value = std::remove_cvref_t<A>;
            // any_cast needs the exact type and converts nothing: an int passed to an operation
            // taking a float yields null, so the operation is not called and the result is false.
            // A missing argument ends the same way.
            Value* value = argument ? std::any_cast<Value>(argument) : nullptr;
            if (!value)
                return false;
            (static_cast<T&>(c).*operation)(*value);
            return true;
        };
        return *this;
    }

private:
    // An inherited Update has the type of a Component member pointer, while one declared in T or
    // in a base between has another type and sets the bit. Declaring Update and LateUpdate gives 1
    // | 4 = 5. The hooks must be accessible from here and not overloaded, or taking their address
    // fails to compile.
    static unsigned HooksOf()
    {
        // A class that declares a hook gets a member pointer of its own type.
        unsigned hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            hooks |= HookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            hooks |= HookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            hooks |= HookLateUpdate;
        return hooks;
    }

    static std::string WrongValue(const nlohmann::json& value, const nlohmann::json::exception& problem)
    {
        // The JSON library starts its messages with a bracketed exception name and number; only
        // the text after "] " helps someone editing a data file. Without a bracket the whole
        // message is kept.
        std::string text = problem.what();
        const auto bracket = text.find("] ");
        return "wrong value " + value.dump() + ": " + (bracket == std::string::npos ? text : text.substr(bracket + 2));
    }

    // Held by reference, so the ClassInfo must outlive the builder.
    ClassInfo& info;
};
}

