#pragma once

#include "platform/InstanceBatch.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform
{
// Tells which of a frame's shadow casters may come from depth kept from earlier frames: trees,
// rocks and buildings, and units standing idle, drawn into a shadow map of their own once and
// copied into the frame's, which then takes only the casters that moved. A caster is known
// by its mesh and placement alone (no handle to the object that drew it): one placed as in
// the frame before is still, and once still for `stillFor` frames it may be kept. The kept
// depth holds while the sun's box stays and every kept caster is there, unchanged; when it
// no longer does, or many more casters have stood still long enough, those still long
// enough then are drawn into it anew. A caster that starts to move leaves the kept depth at
// once, so its shadow never stays behind; one that stops is drawn every frame until it is
// kept.
class StillCasters
{
public:
    static constexpr int stillFor = 30; // frames, half a second: a unit pausing in a fight is not kept

    // Starts a frame whose shadow map is seen through `sunViewProjection`.
    void Begin(const glm::mat4& sunViewProjection);
    // Every caster of the frame's shadow map, of the mesh kind `kind`.
    void Add(int kind, const Instance& instance);
    // After the last Add: true when the kept depth must be drawn anew, of the casters IsKept
    // then names (maybe none).
    bool Finish();
    // Of the casters in the order added: whether its depth is in the kept depth.
    bool IsKept(std::size_t added) const { return keptFlags[added] != 0; }
    bool AnyKept() const { return !kept.empty(); }

private:
    struct Key
    {
        std::uint64_t hash;
        int kind;
        std::array<glm::vec4, 3> rows;
        bool operator==(const Key& other) const;
        bool operator<(const Key& other) const;
    };
    struct Entry
    {
        Key key;
        std::uint32_t added; // this frame's order
        int age;             // frames it has stood as it is
    };

    std::size_t FlagKept(); // of this frame's casters; how many are still long enough but not kept

    glm::mat4 sun{0.0f};
    glm::mat4 lastSun{0.0f};
    glm::mat4 keptSun{0.0f};
    std::vector<Entry> entries; // this frame's, sorted by key in Finish
    std::vector<Entry> last;    // the frame before's, sorted
    std::vector<Key> kept;      // sorted
    std::vector<unsigned char> keptFlags;
};
}
