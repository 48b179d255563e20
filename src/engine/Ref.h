#pragma once

#include "engine/Object.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine
{
// Weak handle to a scene object or component: reads as empty once its target is gone.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : cell(target ? target->Life() : nullptr), target(target) { Hold(); }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {
    }
    Ref(const Ref& other) : cell(other.cell), target(other.target) { Hold(); }
    Ref(Ref&& other) noexcept : cell(std::exchange(other.cell, nullptr)), target(std::exchange(other.target, nullptr)) {}
    Ref& operator=(Ref other) noexcept
    {
        std::swap(cell, other.cell);
        std::swap(target, other.target);
        return *this;
    }
    ~Ref() { Release(); }

    T* Get() const { return cell && cell->alive ? target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() { *this = Ref(); }

    template <class U>
    bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    void Hold()
    {
        if (cell)
            ++cell->handles;
    }
    // The last handle to a gone object frees the cell; the object frees it when it goes first.
    void Release()
    {
        if (cell && --cell->handles == 0 && !cell->alive)
            delete cell;
    }

    LifeCell* cell = nullptr;
    T* target = nullptr;
};
}
