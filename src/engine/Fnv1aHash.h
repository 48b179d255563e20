#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine
{
// A 64-bit FNV-1a hash built up piece by piece: cheap, stable across builds and machines, and
// good enough to tell two states or two files apart (not meant to withstand a forger).
class Fnv1aHash
{
public:
    void Add(std::string_view bytes);
    // A number by its bytes: a float's exact bit pattern, so any difference in the state shows.
    template <class T>
        requires std::is_arithmetic_v<T>
    void Add(T value)
    {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        Add(std::string_view(bytes, sizeof(T)));
    }

    std::uint64_t Value() const { return state; }

private:
    std::uint64_t state = 14695981039346656037ull;
};
}
