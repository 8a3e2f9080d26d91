#pragma once

#include "Engine/Platform/Audio/Mixer.h"

#include <cstdint>
#include <vector>

// Decoded music waiting for the mixer: a fixed ring of stereo frames, filled ahead of the device
// so that the device callback never decodes. Not locked itself; the owner guards it.
class FrameRing
{
public:
    explicit FrameRing(uint32_t capacity);

    uint32_t Available() const { return count_; }
    uint32_t Free() const { return capacity_ - count_; }
    // Appends up to Free() frames; returns how many were taken.
    uint32_t Write(const int16_t* frames, uint32_t count);
    // Mixes up to acc.size() / 2 frames into acc and consumes them; returns the frames mixed.
    uint32_t MixInto(float gain, std::span<float> acc);
    void Clear();

private:
    std::vector<int16_t> storage_;
    uint32_t capacity_;
    uint32_t read_ = 0;
    uint32_t count_ = 0;
};
