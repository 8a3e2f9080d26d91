#include "Engine/Platform/Audio/OggDecoder.h"
#include "Common_Source/Engine/Platform/Audio/AudioTestData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// The Ogg pages of a stream, each as its bytes.
std::vector<std::vector<uint8_t>> Pages(const std::vector<uint8_t>& ogg)
{
    const std::string text(ogg.begin(), ogg.end());
    std::vector<std::vector<uint8_t>> pages;
    for (size_t at = text.find("OggS"); at != std::string::npos;)
    {
        const size_t next = text.find("OggS", at + 4);
        pages.emplace_back(ogg.begin() + static_cast<std::ptrdiff_t>(at),
                           next == std::string::npos
                               ? ogg.end()
                               : ogg.begin() + static_cast<std::ptrdiff_t>(next));
        at = next;
    }
    return pages;
}

std::vector<int16_t> ReadFrames(OggDecoder& decoder, uint32_t frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    out.resize(static_cast<size_t>(decoder.Read(out.data(), frames)) * 2);
    return out;
}

// Whole pages with good checksums, but one in the middle missing: decoding meets a hole.
TEST(OggDecoder, AStreamThatMetDamageStartsOverInsteadOfSeeking)
{
    const std::vector<uint8_t> ogg =
        AudioTestData::EncodeOgg(AudioTestData::Tone(44100 * 30, 1, 44100, 440.0f, 0.5f), 1, 44100);
    const std::vector<std::vector<uint8_t>> pages = Pages(ogg);
    ASSERT_GT(pages.size(), 5u);
    std::vector<uint8_t> holed;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        if (i != pages.size() / 2)
        {
            holed.insert(holed.end(), pages[i].begin(), pages[i].end());
        }
    }

    OggDecoder fresh;
    ASSERT_TRUE(fresh.Open(holed.data(), static_cast<uint32_t>(holed.size())));
    const std::vector<int16_t> start = ReadFrames(fresh, 4096);

    OggDecoder decoder;
    ASSERT_TRUE(decoder.Open(holed.data(), static_cast<uint32_t>(holed.size())));
    while (!ReadFrames(decoder, 4096).empty())
    {
    }
    EXPECT_TRUE(decoder.Damaged());

    ASSERT_TRUE(decoder.Rewind());
    EXPECT_FALSE(decoder.Damaged()) << "reopened, not sought in";
    EXPECT_EQ(ReadFrames(decoder, 4096), start);
    while (!ReadFrames(decoder, 4096).empty())
    {
    }
    EXPECT_TRUE(decoder.Damaged()) << "the same hole, met again";
}

} // namespace
