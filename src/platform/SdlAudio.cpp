/*
 * Opens an SDL output device whose callback fills each buffer with the mix. Start gives SDL the
 * object's address, so the object must not move while the device is open; Open keeps it on the
 * heap for that.
 */
#include "platform/SdlAudio.h"

#include <SDL2/SDL.h>

#include <span>

namespace platform
{
std::unique_ptr<SdlAudio> SdlAudio::Open(engine::SoundBank bank, std::string& error)
{
    auto audio = std::make_unique<SdlAudio>(std::move(bank));
    if (!audio->Start(error))
        return nullptr;
    return audio;
}

SdlAudio::~SdlAudio()
{
    // Closing here stops the callback before the base class, which Pull still renders from, is
    // destroyed. Zero means no device was opened.
    if (device)
        SDL_CloseAudioDevice(device);
}

// The device plays floats in stereo at the bank's rate; SDL converts if the hardware wants
// otherwise.
bool SdlAudio::Start(std::string& error)
{
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = engine::SoundBank::sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = engine::AudioMixer::channels;
    wanted.samples = framesPerBuffer;
    wanted.callback = &SdlAudio::Pull;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!device) {
        error = std::string("cannot open a sound device: ") + SDL_GetError();
        return false;
    }
    // SDL opens a device paused; Pull gets no calls until this.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudio::Pull(void* self, std::uint8_t* stream, int length)
{
    auto* samples = reinterpret_cast<float*>(stream);
    // The length is in bytes: 1024 stereo frames come as 8192, making 2048 floats.
    static_cast<SdlAudio*>(self)->Render(std::span<float>(samples, static_cast<std::size_t>(length) / sizeof(float)));
}
}
