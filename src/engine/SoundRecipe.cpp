/*
 * Measures a recipe and maps wave names to the enum by exact match, leaving `wave` untouched for
 * an unknown name.
 */
#include "engine/SoundRecipe.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine
{
float SoundRecipe::Length() const
{
    // Layers may overlap, so the latest end counts: 0 + 0.5 and 0.2 + 0.1 give 0.5. No layers give
    // 0.
    float end = 0.0f;
    for (const Layer& layer : layers)
        end = std::max(end, layer.start + layer.length);
    return end;
}

bool SoundRecipe::WaveFromName(const std::string& name, Wave& wave)
{
    static constexpr std::array<std::pair<const char*, Wave>, 5> names{{
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"noise", Wave::Noise},
    }};
    for (const auto& [text, value] : names)
        if (name == text) {
            wave = value;
            return true;
        }
    return false;
}
}
