/*
 * Mixes bytes into the running state, so pieces hash like their concatenation.
 */
#include "engine/Fnv1aHash.h"

namespace engine
{
void Fnv1aHash::Add(std::string_view bytes)
{
    constexpr std::uint64_t prime = 1099511628211ull;
    for (const char byte : bytes)
        state = (state ^ static_cast<unsigned char>(byte)) * prime;
}
}
