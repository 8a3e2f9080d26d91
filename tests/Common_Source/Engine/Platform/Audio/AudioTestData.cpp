#include "Common_Source/Engine/Platform/Audio/AudioTestData.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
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

namespace
{

void Append(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> EncodeOgg(const std::vector<float>& interleaved, int channels, int rate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.5f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        Append(out, page);
    }

    const int frames = static_cast<int>(interleaved.size() / channels);
    float** planes = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
    {
        for (int c = 0; c < channels; ++c)
        {
            planes[c][i] = interleaved[static_cast<size_t>(i) * channels + c];
        }
    }
    vorbis_analysis_wrote(&dsp, frames);
    vorbis_analysis_wrote(&dsp, 0);

    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1)
    {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
        {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0)
            {
                Append(out, page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        Append(out, page);
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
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
