#include "support/DisplayNeeded.h"
#include "support/ProgramRun.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr int sampleRate = 44100; // the game's mix: float samples, left and right

std::vector<float> ReadSamples(const std::string& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::vector<float> samples(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)) / sizeof(float));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return samples;
}

float RootMeanSquare(const float* first, const float* last)
{
    double sum = 0.0;
    for (const float* sample = first; sample != last; ++sample)
        sum += *sample * *sample;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(last - first)));
}
}

// A minute of a computer-against-computer battle at eight times the speed, in the real window,
// heard through SDL's disk audio driver: the sound file holds the mix as the device got it.
// The music is always there, so no second after the battle's loading is silent, and nothing
// reaches full scale.
TEST(WatchCommandTest, AWatchedMinuteOfBattleIsHeardAndNeverClips)
{
    if (!DisplayNeeded::Present())
        GTEST_SKIP() << "the watch needs a display; run the tests under xvfb-run";
    TemporaryDirectory folder;
    const std::string sound = (folder.Path() / "battle.raw").string();
    const ProgramRun run = ProgramRun::Of("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + sound + " XDG_CONFIG_HOME=" + folder.Path().string() +
                                          " " ROTSOIL_BINARY " watch --speed 8 --seconds 60 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;

    const std::vector<float> samples = ReadSamples(sound);
    const std::size_t second = 2 * sampleRate;
    ASSERT_GE(samples.size(), 5 * second) << "about 7.5 s of real time were heard";
    const auto loudest = std::max_element(samples.begin(), samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_LT(std::abs(*loudest), 0.99f);
    for (std::size_t start = second; start + second <= samples.size(); start += second)
        EXPECT_GT(RootMeanSquare(&samples[start], &samples[start + second]), 0.003f) << "second " << start / second;
}
