#pragma once

#include <cstdint>

// Something that decodes to interleaved stereo 16-bit at the device rate as it is read.
class AudioSource
{
public:
    static constexpr uint32_t kRate = 44100;

    virtual ~AudioSource() = default;
    // Fills up to frames frames; fewer only at the end of the data, 0 once it is over.
    virtual uint32_t Read(int16_t* out, uint32_t frames) = 0;
    // Back to the first frame; false when the source cannot seek.
    virtual bool Rewind() = 0;
};
