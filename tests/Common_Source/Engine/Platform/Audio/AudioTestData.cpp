#include "Common_Source/Engine/Platform/Audio/AudioTestData.h"

#include "OggEncoder.h"

#include <cmath>
#include <string>

namespace AudioTestData
{

std::vector<float> Tone(uint32_t frames, int channels, int rate, float frequency, float level)
{
    std::vector<float> out(static_cast<size_t>(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i)
    {
        const float value = level * std::sin(6.2831853f * frequency * static_cast<float>(i) / rate);
        for (int c = 0; c < channels; ++c)
        {
            out[static_cast<size_t>(i) * channels + c] = value;
        }
    }
    return out;
}

std::vector<uint8_t> EncodeOgg(const std::vector<float>& interleaved, int channels, int rate)
{
    const std::string bytes = Content::OggEncoder::Encode(interleaved, channels, rate, 0.5f);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> MakeModule()
{
    constexpr size_t kSampleBytes = 32;
    std::vector<uint8_t> mod;
    mod.resize(20, 0); // title

    for (int s = 0; s < 31; ++s)
    {
        uint8_t header[30] = {};
        if (s == 0)
        {
            header[22] = 0; // length in words, big-endian
            header[23] = kSampleBytes / 2;
            header[25] = 64;               // volume
            header[29] = kSampleBytes / 2; // loop over the whole sample
        }
        mod.insert(mod.end(), header, header + sizeof(header));
    }
    mod.push_back(1);                // song length
    mod.push_back(127);              // restart position
    mod.resize(mod.size() + 128, 0); // order list: pattern 0
    for (char c : std::string("M.K."))
    {
        mod.push_back(static_cast<uint8_t>(c));
    }

    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    const uint16_t period = 428;                    // C-2
    pattern[0] = static_cast<uint8_t>(period >> 8); // sample 1 high nibble is 0
    pattern[1] = static_cast<uint8_t>(period & 0xFF);
    pattern[2] = 0x10; // sample 1, no effect
    mod.insert(mod.end(), pattern.begin(), pattern.end());

    for (size_t i = 0; i < kSampleBytes; ++i)
    {
        mod.push_back(static_cast<uint8_t>(i < kSampleBytes / 2 ? 100 : -100));
    }
    return mod;
}

} // namespace AudioTestData
