#include "AllocationCounter.h"

#include "core/SoundFile.h"
#include "core/Sounds.h"
#include "engine/MixedAudio.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// The sound device's share of a frame: one buffer of the mix when every voice is busy and the
// music plays, and the game's requests of a busy battle frame. Both must stay free of
// allocations (the device's thread may not wait on the heap).
namespace
{
engine::SoundBank ShippedBank()
{
    SoundFile file;
    std::vector<std::string> problems;
    file.Load(SoundFile::PathIn(ROTSOIL_DATA_DIR), problems);
    return file.Bank();
}

void AudioMixBufferAtFullVoices(benchmark::State& state)
{
    engine::MixedAudio audio(ShippedBank());
    audio.PlayMusic("MusicUndead");
    std::vector<float> buffer(1024 * engine::AudioMixer::channels);
    const std::uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) {
        for (const std::string_view sound : Sounds::Required())
            audio.Play(sound, std::nullopt); // refills the voices that ended
        audio.Render(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["voices"] = audio.Mixer().VoicesPlaying();
    state.counters["allocations_per_buffer"] = static_cast<double>(AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(AudioMixBufferAtFullVoices)->Unit(benchmark::kMicrosecond);
}
