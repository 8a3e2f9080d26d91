// How long one device buffer takes to mix with many effects playing at once.
#include "Engine/Platform/Audio/Mixer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

void MixDeviceBuffer(benchmark::State& state)
{
    constexpr uint32_t kFrames = 1024;
    const auto voices = static_cast<size_t>(state.range(0));
    std::vector<int16_t> pcm(44100 * 2, 1000);
    std::vector<Mixer::Voice> playing(voices);
    std::vector<float> acc(kFrames * 2);
    std::vector<int16_t> out(kFrames * 2);
    for (size_t i = 0; i < voices; ++i)
    {
        // Start values are staggered by 97, so with 256 voices the last gets 255 * 97 = 24735,
        // still below 44100.
        playing[i] = Mixer::Voice{pcm.data(), 44100, static_cast<uint32_t>(i * 97), true};
    }
    for (auto _ : state)
    {
        // Clearing sits inside the timed loop, so its cost is part of each measured buffer.
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (Mixer::Voice& voice : playing)
        {
            Mixer::MixVoice(voice, 0.5f, acc);
        }
        Mixer::ToPcm16(acc, out);
        benchmark::DoNotOptimize(out.data());
    }
    // An item is one frame of one voice: 16 voices count 16 * 1024 = 16384 per iteration, which
    // keeps rates comparable across voice counts.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(voices) * kFrames);
}
BENCHMARK(MixDeviceBuffer)->Arg(1)->Arg(16)->Arg(256);

} // namespace
