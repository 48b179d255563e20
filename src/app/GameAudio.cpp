/*
 * Opens the sound device, hands it over to the shared audio and drops it again at the end.
 */
#include "app/GameAudio.h"

#include "core/SoundFile.h"
#include "core/Sounds.h"
#include "engine/AppServices.h"
#include "engine/Audio.h"
#include "platform/SdlAudio.h"

bool GameAudio::Start(const SoundFile& sounds, std::string& error)
{
    std::unique_ptr<platform::SdlAudio> audio = platform::SdlAudio::Open(sounds.Bank(), error);
    if (!audio)
        return false;
    Sounds::spellFamily = sounds.spellFamilies;
    // The pause state must be set before the move below empties `audio`.
    audio->SetPaused(engine::AppServices::IsAudioPaused());
    engine::Audio::SetShared(std::move(audio));
    Sounds::VolumesApply();
    return true;
}

void GameAudio::Stop() { engine::Audio::SetShared(nullptr); }
