#include "Engine/Platform/Audio/OggDecoder.h"
#include "Common_Source/Engine/Platform/Audio/AudioTestData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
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

// A rate below the range would be resampled up into hours of audio from a few bytes.
TEST(OggDecoder, RefusesARateOutsideTheRangeRealSoundsUse)
{
    const std::vector<uint8_t> ogg =
        AudioTestData::EncodeOgg(AudioTestData::Tone(4410, 1, 44100, 440.0f, 0.5f), 1, 44100);
    struct Case
    {
        uint32_t rate;
        bool opens;
    };
    for (const Case c :
         {Case{1, false}, Case{68, false}, Case{7999, false}, Case{8000, true}, Case{44100, true},
          Case{192000, true}, Case{192001, false}, Case{0x7FFFFFFF, false}})
    {
        SCOPED_TRACE(c.rate);
        const std::vector<uint8_t> labelled = AudioTestData::Relabelled(ogg, c.rate);
        OggDecoder decoder;
        EXPECT_EQ(decoder.Open(labelled.data(), static_cast<uint32_t>(labelled.size())), c.opens);
        if (c.opens)
        {
            // The 4410 frames, resampled to the device rate.
            std::vector<int16_t> out;
            ASSERT_TRUE(decoder.ReadAll(out, 1000000));
            EXPECT_NEAR(static_cast<double>(out.size() / 2), 4410.0 * 44100 / c.rate, 8.0);
            EXPECT_TRUE(decoder.Refusal().empty());
        }
        else
        {
            EXPECT_NE(decoder.Refusal().find("rate of " + std::to_string(c.rate) + " Hz"),
                      std::string::npos)
                << decoder.Refusal();
            EXPECT_EQ(ReadFrames(decoder, 16).size(), 0u);
        }
    }
}

// Each link of a chained file has a rate of its own; one bad link refuses the whole. A good
// chain plays from its first link on.
TEST(OggDecoder, RefusesAChainedStreamWithALinkOutsideTheRange)
{
    const std::vector<uint8_t> first =
        AudioTestData::EncodeOgg(AudioTestData::Tone(4410, 1, 44100, 440.0f, 0.5f), 1, 44100);
    for (const uint32_t rate : {22050u, 68u})
    {
        SCOPED_TRACE(rate);
        std::vector<uint8_t> chained = first;
        const std::vector<uint8_t> second = AudioTestData::Relabelled(first, rate, 2);
        chained.insert(chained.end(), second.begin(), second.end());
        OggDecoder decoder;
        const bool opens = decoder.Open(chained.data(), static_cast<uint32_t>(chained.size()));
        EXPECT_EQ(opens, rate == 22050u) << decoder.Refusal();
        if (opens)
        {
            std::vector<int16_t> out;
            ASSERT_TRUE(decoder.ReadAll(out, 1000000));
            EXPECT_NEAR(static_cast<double>(out.size() / 2), 4410.0 + 4410.0 * 2, 4.0);
        }
    }
}

TEST(OggDecoder, ReadingWholeStopsAtTheCapWithoutGrowingPastIt)
{
    const std::vector<uint8_t> ogg =
        AudioTestData::EncodeOgg(AudioTestData::Tone(44100, 2, 44100, 440.0f, 0.5f), 2, 44100);
    OggDecoder whole;
    ASSERT_TRUE(whole.Open(ogg.data(), static_cast<uint32_t>(ogg.size())));
    std::vector<int16_t> all;
    ASSERT_TRUE(whole.ReadAll(all, 1000000));
    const size_t length = all.size() / 2;
    ASSERT_NEAR(static_cast<double>(length), 44100.0, 2.0);
    struct Case
    {
        size_t cap;
        bool whole;
    };
    for (const Case c : {Case{length - 1, false}, Case{20000, false}, Case{4096, false},
                         Case{1, false}, Case{length, true}, Case{100000, true}})
    {
        SCOPED_TRACE(c.cap);
        OggDecoder decoder;
        ASSERT_TRUE(decoder.Open(ogg.data(), static_cast<uint32_t>(ogg.size())));
        std::vector<int16_t> out;
        EXPECT_EQ(decoder.ReadAll(out, c.cap), c.whole);
        EXPECT_EQ(out.size(), std::min(c.cap, length) * 2);
        EXPECT_EQ(std::vector<int16_t>(all.begin(),
                                       all.begin() + static_cast<std::ptrdiff_t>(out.size())),
                  out);
        EXPECT_LE(out.capacity(), c.cap * 2) << "nothing held beyond the cap";
    }
}

// What a file's lengths promise is learnt at open, before any decoding, and is never more than
// it decodes to, or a sample that fits its cap exactly would be refused. Lengths that say less
// than the file holds promise less; they cannot make it decode less.
TEST(OggDecoder, ItsDeclaredLengthIsLearntWithoutDecodingAndNeverPromisesTooMuch)
{
    const auto tone = [](uint32_t frames, int rate) {
        return AudioTestData::EncodeOgg(AudioTestData::Tone(frames, 1, rate, 440.0f, 0.5f), 1,
                                        rate);
    };
    std::vector<uint8_t> chained = tone(4410, 44100);
    const std::vector<uint8_t> second = AudioTestData::Relabelled(chained, 22050, 2);
    chained.insert(chained.end(), second.begin(), second.end());
    struct Case
    {
        std::string name;
        std::vector<uint8_t> data;
        size_t sourceFrames; // what the file holds at its own rate
        size_t shortBy;      // the most the promise may fall short of the output
        size_t trimmed = 0;  // the most a closing length may cut off the last Vorbis block
    };
    const std::vector<Case> cases = {
        {"at the device rate", tone(44100, 44100), 44100, 0},
        {"at 8 kHz", tone(12345, 8000), 12345, 1},
        {"at 22.05 kHz, one frame past a decoding chunk", tone(4097, 22050), 4097, 0},
        {"at 48 kHz", tone(1000, 48000), 1000, 1},
        // Counted at the faster link's rate: the slower one's frames count half.
        {"a chain of 44.1 and 22.05 kHz", chained, 8820, 4410 + 1},
        {"saying 100 frames", AudioTestData::WithClosingGranule(tone(44100, 44100), 100), 44100,
         44100, 2048},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OggDecoder decoder;
        ASSERT_TRUE(decoder.Open(c.data.data(), static_cast<uint32_t>(c.data.size())));
        const std::optional<uint64_t> declared = decoder.DeclaredFrames();
        EXPECT_EQ(decoder.DecodedFrames(), 0u);
        ASSERT_TRUE(declared.has_value());
        std::vector<int16_t> out;
        ASSERT_TRUE(decoder.ReadAll(out, 1000000));
        const size_t frames = out.size() / 2;
        EXPECT_LE(*declared, frames);
        EXPECT_LE(frames - *declared, c.shortBy) << *declared << " of " << frames;
        EXPECT_LE(decoder.DecodedFrames(), c.sourceFrames);
        EXPECT_GE(decoder.DecodedFrames() + c.trimmed, c.sourceFrames);
    }
    EXPECT_FALSE(OggDecoder().DeclaredFrames().has_value()) << "nothing open";
}

} // namespace
