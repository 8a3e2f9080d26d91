/*
 * Sums voices into a float accumulator, then converts the total to 16-bit samples. Adding in float
 * lets loud voices exceed the 16-bit range until the final clip.
 */
#include "Engine/Platform/Audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Mixer
{

bool MixVoice(Voice& voice, float gain, std::span<float> acc)
{
    if (voice.frames == nullptr || voice.length == 0)
    {
        return false;
    }
    const uint32_t wanted = static_cast<uint32_t>(acc.size() / kChannels);
    uint32_t done = 0;
    while (done < wanted)
    {
        // The wrap waits until more frames are wanted, so position can equal length between calls.
        if (voice.position >= voice.length)
        {
            if (!voice.loop)
            {
                return false;
            }
            voice.position = 0;
        }
        const uint32_t run = std::min(wanted - done, voice.length - voice.position);
        const int16_t* src = voice.frames + static_cast<size_t>(voice.position) * kChannels;
        float* dst = acc.data() + static_cast<size_t>(done) * kChannels;
        for (uint32_t i = 0; i < run * kChannels; ++i)
        {
            dst[i] += static_cast<float>(src[i]) * gain;
        }
        voice.position += run;
        done += run;
    }
    // A one-shot that ends exactly with the accumulator is reported finished now, not on the next
    // call.
    return voice.loop || voice.position < voice.length;
}

void ToPcm16(std::span<const float> acc, std::span<int16_t> out)
{
    const size_t count = std::min(acc.size(), out.size());
    for (size_t i = 0; i < count; ++i)
    {
        // Clamped before the cast, as converting an out-of-range float is undefined: 40000 becomes
        // 32767.
        const float clipped = std::clamp(std::nearbyint(acc[i]), -32768.0f, 32767.0f);
        out[i] = static_cast<int16_t>(clipped);
    }
}

} // namespace Mixer
