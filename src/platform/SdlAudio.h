#pragma once

#include "engine/MixedAudio.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform
{
// The game's mix played on SDL's audio device. SDL pulls the mix from its own thread; the
// mixer's lock keeps that apart from the game's requests. Where no device opens the game goes
// on silent.
class SdlAudio : public engine::MixedAudio
{
public:
    // Empty when SDL's audio cannot start or no device opens, with the reason in `error`.
    static std::unique_ptr<SdlAudio> Open(engine::SoundBank bank, std::string& error);

    explicit SdlAudio(engine::SoundBank bank) : MixedAudio(std::move(bank)) {}
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

private:
    static constexpr int framesPerBuffer = 1024; // about 23 ms: short enough for a hit to land with its blow

    bool Start(std::string& error);
    static void Pull(void* self, std::uint8_t* stream, int length);

    std::uint32_t device = 0;
};
}
