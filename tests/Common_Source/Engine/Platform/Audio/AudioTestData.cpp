/*
 * Builds sound files in memory for tests: a sine goes through the content encoder, finished Ogg
 * bytes are patched in place, and a module is assembled field by field. The patching functions
 * start at offset 0 and step from page to page by each page's own segment table, so they need
 * whole, well-formed pages. Every header edit is followed by a new page checksum, because a
 * decoder rejects a page whose checksum does not match.
 */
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

namespace
{

void PutLittleEndian(uint8_t* at, uint32_t value)
{
    // Low byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
    {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, over the page with its
// checksum field zeroed.
uint32_t PageChecksum(const uint8_t* page, size_t length)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i)
    {
        // Bytes enter at the top because this CRC shifts left; it starts at 0 and has no final
        // inversion.
        crc ^= static_cast<uint32_t>(page[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
        {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

constexpr size_t kHeader = 27;

size_t PageLength(const std::vector<uint8_t>& ogg, size_t page)
{
    const size_t segments = ogg[page + 26];
    size_t length = kHeader + segments;
    for (size_t i = 0; i < segments; ++i)
    {
        // The body is the sum of the segment lengths: two segments of 255 and 10 give 27 + 2 + 265
        // = 294 bytes.
        length += ogg[page + kHeader + i];
    }
    return length;
}

void Reseal(std::vector<uint8_t>& ogg, size_t page, size_t length)
{
    // The field lies inside the summed range, so it is zeroed first; other edits to the page must
    // already be done.
    PutLittleEndian(&ogg[page + 22], 0);
    PutLittleEndian(&ogg[page + 22], PageChecksum(&ogg[page], length));
}

} // namespace

std::vector<uint8_t> Relabelled(std::vector<uint8_t> ogg, uint32_t rate, uint32_t serial)
{
    for (size_t page = 0; page + kHeader <= ogg.size();)
    {
        const size_t length = PageLength(ogg, page);
        // Each page carries the serial, and pages with differing serials would not belong to one
        // stream.
        PutLittleEndian(&ogg[page + 14], serial);
        if (page == 0)
        {
            // The identification packet: type, "vorbis", version, channels, then the rate.
            PutLittleEndian(&ogg[page + kHeader + ogg[page + 26] + 12], rate);
        }
        Reseal(ogg, page, length);
        page += length;
    }
    return ogg;
}

std::vector<uint8_t> WithClosingGranule(std::vector<uint8_t> ogg, uint64_t granule)
{
    size_t last = 0;
    for (size_t page = 0; page < ogg.size(); page += PageLength(ogg, page))
    {
        last = page;
    }
    // The granule is 64 bits, low half first. The audio packets stay untouched, so the file can
    // hold more frames than it now declares.
    PutLittleEndian(&ogg[last + 6], static_cast<uint32_t>(granule));
    PutLittleEndian(&ogg[last + 10], static_cast<uint32_t>(granule >> 32));
    Reseal(ogg, last, PageLength(ogg, last));
    return ogg;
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
            // Lengths count 16-bit words, so 32 bytes are written as 16; the loop start stays 0.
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

    // 64 rows of 4 channels with 4 bytes per cell, 1024 bytes; zeroed cells play no new note.
    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    const uint16_t period = 428;                    // C-2
    pattern[0] = static_cast<uint8_t>(period >> 8); // sample 1 high nibble is 0
    pattern[1] = static_cast<uint8_t>(period & 0xFF);
    pattern[2] = 0x10; // sample 1, no effect
    mod.insert(mod.end(), pattern.begin(), pattern.end());

    for (size_t i = 0; i < kSampleBytes; ++i)
    {
        // Samples are signed 8-bit, so -100 is stored as 156.
        mod.push_back(static_cast<uint8_t>(i < kSampleBytes / 2 ? 100 : -100));
    }
    return mod;
}

} // namespace AudioTestData
