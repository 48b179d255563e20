#pragma once

#include <cstdint>

namespace engine
{
// A set of the 32 scene layers as one bit each. Layer numbers wrap around at 32 (layer 33
// is bit 1): a stray number still names a bit instead of shifting past the word.
class LayerMask
{
public:
    static constexpr std::uint32_t Bit(int layer) { return 1u << (static_cast<std::uint32_t>(layer) & 31u); }

    static constexpr bool Contains(std::uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }

    template <typename... Layers>
    static constexpr std::uint32_t Of(Layers... layers)
    {
        return (0u | ... | Bit(layers));
    }
};
}
