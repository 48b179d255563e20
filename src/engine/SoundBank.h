#pragma once

#include "engine/SoundRecipe.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// The game's sounds by name, each made once from its recipe and shared by every voice that
// plays it.
class SoundBank
{
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    static constexpr int sampleRate = 44100;

    void Add(const std::string& name, const SoundRecipe& recipe);
    Samples Find(std::string_view name) const; // empty when no sound has the name
    bool Has(std::string_view name) const { return sounds.find(name) != sounds.end(); }
    std::size_t Size() const { return sounds.size(); }

private:
    std::map<std::string, Samples, std::less<>> sounds;
};
}
