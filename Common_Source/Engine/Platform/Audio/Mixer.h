#pragma once

#include <cstdint>
#include <span>

// The mixer core: plain functions over buffers, so they run the same in the device callback and
// in tests. All audio is interleaved stereo 16-bit at the device rate.
namespace Mixer
{

constexpr uint32_t kChannels = 2;

struct Voice
{
    const int16_t* frames = nullptr;
    uint32_t length = 0; // in frames
    uint32_t position = 0;
    bool loop = false;
};

// Adds the voice, scaled by gain, into the accumulator (acc.size() / 2 frames) and advances it.
// A looping voice wraps to its start; returns false when a one-shot voice has run out, which
// may happen part-way through the accumulator.
bool MixVoice(Voice& voice, float gain, std::span<float> acc);

// Rounds the accumulator into 16-bit output, clipping to the int16 range.
void ToPcm16(std::span<const float> acc, std::span<int16_t> out);

} // namespace Mixer
