#include "platform/StillCasters.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform
{
bool StillCasters::Key::operator==(const Key& other) const
{
    return hash == other.hash && kind == other.kind && std::memcmp(rows.data(), other.rows.data(), sizeof rows) == 0;
}

bool StillCasters::Key::operator<(const Key& other) const
{
    if (hash != other.hash)
        return hash < other.hash;
    if (kind != other.kind)
        return kind < other.kind;
    return std::memcmp(rows.data(), other.rows.data(), sizeof rows) < 0;
}

void StillCasters::Begin(const glm::mat4& sunViewProjection)
{
    lastSun = sun;
    sun = sunViewProjection;
    entries.clear();
}

void StillCasters::Add(int kind, const Instance& instance)
{
    // Placements compare bit for bit: a caster left alone is placed by the same arithmetic.
    const std::string_view bytes(reinterpret_cast<const char*>(instance.rows.data()), sizeof instance.rows);
    const std::uint64_t hash = std::hash<std::string_view>{}(bytes) ^ static_cast<std::uint64_t>(kind);
    entries.push_back({{hash, kind, instance.rows}, static_cast<std::uint32_t>(entries.size()), 0});
}

bool StillCasters::Finish()
{
    const auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    std::sort(entries.begin(), entries.end(), byKey);
    // Walking both sorted lists together: ages from the frame before, and whether every kept
    // caster is still there.
    std::size_t before = 0, keptAt = 0;
    bool keptHold = std::memcmp(&sun, &keptSun, sizeof sun) == 0;
    for (Entry& entry : entries) {
        while (before < last.size() && last[before].key < entry.key)
            ++before;
        if (before < last.size() && last[before].key == entry.key)
            entry.age = last[before++].age + 1;
        while (keptAt < kept.size() && kept[keptAt] < entry.key) {
            keptHold = false; // a kept caster moved or went
            ++keptAt;
        }
        if (keptAt < kept.size() && kept[keptAt] == entry.key)
            ++keptAt;
    }
    keptHold = keptHold && keptAt == kept.size();
    const std::size_t waiting = keptHold ? FlagKept() : 0; // still long enough, not kept yet
    // Kept anew when the kept depth no longer holds, or when many casters have come to stand
    // still since it was drawn (an eighth of those it holds: a unit stopping now and then
    // does not redraw it every time). While the camera moves, the sun's box moves with it:
    // nothing is kept then, since it would not be used.
    const bool keepAnew = !keptHold || waiting > kept.size() / 8;
    if (keepAnew) {
        kept.clear();
        keptSun = sun;
        const bool sunSteady = std::memcmp(&sun, &lastSun, sizeof sun) == 0;
        for (const Entry& entry : entries)
            if (sunSteady && entry.age >= stillFor)
                kept.push_back(entry.key);
        FlagKept();
    }
    last.swap(entries);
    return keepAnew;
}

std::size_t StillCasters::FlagKept()
{
    keptFlags.assign(entries.size(), 0);
    std::size_t keptAt = 0, waiting = 0;
    for (const Entry& entry : entries) {
        while (keptAt < kept.size() && kept[keptAt] < entry.key)
            ++keptAt;
        // A caster placed twice alike (two of one part at one place) has one kept depth.
        if (keptAt < kept.size() && kept[keptAt] == entry.key)
            keptFlags[entry.added] = 1;
        else if (entry.age >= stillFor)
            ++waiting;
    }
    return waiting;
}
}
