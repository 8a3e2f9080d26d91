/*
 * Turns interleaved float samples into a complete Ogg Vorbis file held in a string. The samples
 * pass through the analysis state into blocks, the blocks become packets through the bitrate
 * manager, and the stream gathers the packets into pages that are appended to the result. The
 * three header packets go in before any audio, and an empty write at the end lets the encoder
 * finish the last blocks.
 */
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>

namespace Content
{

std::string OggEncoder::Encode(const std::vector<float>& interleaved, int channels, int rate,
                               float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0)
    {
        // The info was initialised above, so it has to be cleared even though the encoder refused
        // the settings.
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1); // a fixed serial: the same input gives the same bytes

    std::string out;
    const auto append = [&out](const ogg_page& page)
    {
        out.append(reinterpret_cast<const char*>(page.header),
                   static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing writes out the headers now, so that audio begins on a fresh page as the Vorbis
    // mapping demands.
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        append(page);
    }

    // Fed in chunks of frames, each split into one plane per channel.
    constexpr size_t kChunk = 4096;
    const size_t width = static_cast<size_t>(channels);
    // A trailing partial frame is dropped: 7 floats in 2 channels give 3 frames.
    const size_t frames = interleaved.size() / width;
    for (size_t done = 0; done <= frames;)
    {
        // With 10000 frames the counts are 4096, 4096, 1808 and then 0, and that last round ends
        // the stream. Empty input goes straight to the 0 round.
        const size_t count = std::min(kChunk, frames - done);
        if (count > 0)
        {
            float** planes = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
            {
                for (size_t c = 0; c < width; ++c)
                {
                    planes[c][i] = interleaved[(done + i) * width + c];
                }
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count)); // 0 marks the end
        done += count;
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
                    append(page);
                }
            }
        }
        if (count == 0)
        {
            break;
        }
    }
    // Page output only hands over full pages, so the remainder is forced out here.
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        append(page);
    }

    // Torn down in reverse order of setup; the info goes last because the analysis state refers to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace Content
