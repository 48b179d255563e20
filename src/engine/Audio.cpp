/*
 * Owns the one shared audio and makes a silent one when none is set.
 */
#include "engine/Audio.h"

#include "engine/SilentAudio.h"

namespace engine
{
Audio& Audio::Shared()
{
    if (!shared)
        shared = std::make_unique<SilentAudio>();
    return *shared;
}

void Audio::SetShared(std::unique_ptr<Audio> audio) { shared = std::move(audio); }
}
