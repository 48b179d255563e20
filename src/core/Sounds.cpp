/*
 * Passes sound requests on to the shared audio and turns stored option indexes into volumes. Spell
 * and RaceMusic first choose a name, from the family table and the race list. The required names
 * are the ones SoundFile checks its loaded recipes against.
 */
#include "core/Sounds.h"

#include "engine/Audio.h"
#include "engine/Settings.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::array<std::string_view, 2> raceMusic{"MusicHumans", "MusicUndead"};

// The size is written out, so adding a name means raising it too, or the array does not compile.
constexpr std::array<std::string_view, 20> required{
    Sounds::hit, Sounds::missileLaunch, Sounds::missileLand, Sounds::cannonShot, Sounds::cannonBlast, Sounds::death,
    Sounds::buildingRising, Sounds::buildingFinished, Sounds::buildingDestroyed, Sounds::unitTrained, Sounds::spellCast,
    Sounds::refusal, Sounds::select, Sounds::order, Sounds::click, Sounds::victory, Sounds::defeat, Sounds::menuMusic,
    raceMusic[0], raceMusic[1],
};

float StoredVolume(int option) { return Sounds::Volume(engine::Settings::Shared().GetInt("option" + std::to_string(option), 0)); }
}

void Sounds::At(std::string_view sound, Vector3 position) { engine::Audio::Shared().Play(sound, position); }

void Sounds::Everywhere(std::string_view sound) { engine::Audio::Shared().Play(sound, std::nullopt); }

void Sounds::Spell(const std::string& ability, Vector3 position)
{
    const auto family = spellFamily.find(ability);
    At(family == spellFamily.end() ? spellCast : std::string_view(family->second), position);
}

void Sounds::RaceMusic(int race)
{
    // Out-of-range races are clamped: -1 plays the first track and 5 the last.
    engine::Audio::Shared().PlayMusic(raceMusic[static_cast<std::size_t>(std::clamp(race, 0, static_cast<int>(raceMusic.size()) - 1))]);
}

void Sounds::MenuMusic() { engine::Audio::Shared().PlayMusic(menuMusic); }

const std::vector<std::string>& Sounds::VolumeNames()
{
    static const std::vector<std::string> names{"100%", "75%", "50%", "25%", "Off"};
    return names;
}

float Sounds::Volume(int option)
{
    const int last = static_cast<int>(VolumeNames().size()) - 1;
    // Equal steps from 1 to 0, which must match VolumeNames: with five names, option 1 gives 1 -
    // 1/4 = 0.75, and 9 is clamped to 4, silence.
    return 1.0f - static_cast<float>(std::clamp(option, 0, last)) / static_cast<float>(last);
}

void Sounds::VolumesApply()
{
    engine::Audio::Shared().SetVolumes({StoredVolume(masterOption), StoredVolume(effectsOption), StoredVolume(musicOption)});
}

std::span<const std::string_view> Sounds::Required() { return required; }
