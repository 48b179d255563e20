/*
 * Renders each recipe when it is added, so Find is just a lookup that shares ownership; adding a
 * name again leaves earlier holders with their old samples.
 */
#include "engine/SoundBank.h"

#include "engine/SoundSynth.h"

namespace engine
{
void SoundBank::Add(const std::string& name, const SoundRecipe& recipe)
{
    sounds[name] = std::make_shared<const std::vector<float>>(SoundSynth::Render(recipe, sampleRate));
}

SoundBank::Samples SoundBank::Find(std::string_view name) const
{
    const auto found = sounds.find(name);
    return found == sounds.end() ? nullptr : found->second;
}
}
