/*
 * Checks the built sound folder against the names the game plays and the names the generator
 * makes, then measures the sounds themselves. The suite reads the files once into a map keyed by
 * file name, and the tests take their bytes from it. For lengths, peaks and loop seams the bytes
 * go through Decode, which keeps one channel, and on to Peak or a direct comparison of samples.
 * Other tests load the effects into an audio backend to add up their size, or render a sound again
 * to compare it with the built one.
 */
#include "SoundGenerator.h"

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Platform/Audio/AudioBackend.h"
#include "Engine/Platform/Audio/OggDecoder.h"
#include "game/scenes/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Content
{
namespace
{

constexpr int32_t kMinus1Dbfs = 29204; // 32768 x 10^(-1/20)

// Left channel of a decoded file at the device rate.
std::vector<int16_t> Decode(const std::string& bytes)
{
    OggDecoder decoder;
    std::vector<int16_t> left;
    // A file that does not open gives an empty result instead of a failure here, so callers check
    // for empty before using front, back or a peak.
    if (!decoder.Open(bytes.data(), static_cast<uint32_t>(bytes.size())))
    {
        return left;
    }
    // Room for 1024 frames of two channels, matching the count passed to Read. The two numbers
    // must change together, or Read could write past the end.
    std::vector<int16_t> chunk(2048);
    for (uint32_t got; (got = decoder.Read(chunk.data(), 1024)) > 0;)
    {
        for (uint32_t i = 0; i < got; ++i)
        {
            // The channels alternate, so frame 3 has its left sample at index 6 and its right one
            // at 7. The result holds one value per frame, and its size is therefore the length in
            // frames.
            left.push_back(chunk[i * 2]);
        }
    }
    return left;
}

int32_t Peak(const std::vector<int16_t>& pcm)
{
    int32_t peak = 0;
    for (int16_t s : pcm)
    {
        // Widened before abs, so the lowest 16-bit value, -32768, counts as 32768 and does not
        // overflow. An empty list gives 0.
        peak = std::max(peak, std::abs(static_cast<int32_t>(s)));
    }
    return peak;
}

// The sound folder the build made, read once for all the tests here.
class SoundGeneratorTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        for (const auto& entry :
             std::filesystem::directory_iterator(Testing::BuiltData::Path() / "sounds"))
        {
            // The key is the file name with its extension, the form used by the game's tables and
            // the generator's lists.
            ASSERT_TRUE(ReadFileBytes(entry.path(), Files[entry.path().filename().string()]));
        }
    }
    static void TearDownTestSuite() { Files.clear(); }

    static inline std::map<std::string, std::string> Files;
};

TEST_F(SoundGeneratorTest, EverySoundTheGamePlaysByNameExists)
{
    std::vector<std::string> expected;
    // Takes tables of different types and keeps only the entries that end in .ogg, so other
    // strings in them are not looked for as files. A name added twice does no harm, as each is
    // only looked up.
    const auto add = [&expected](const auto& table)
    {
        for (std::string_view name : table)
        {
            if (name.ends_with(".ogg"))
            {
                expected.emplace_back(name);
            }
        }
    };
    add(GameSounds::EffectSounds);
    add(GameSounds::Match3LevelSounds);
    add(GameSounds::AlchemyLevelSounds);
    add(GameSounds::MapSounds);
    add(GameSounds::MusicFiles);
    for (int n : {0, 1, 7, 15})
    {
        expected.push_back(GameSounds::ComboSoundName(n));
    }
    for (const char* jingle : {"1", "6", "a"})
    {
        expected.push_back(std::string("chip_match_jingle") + jingle + ".ogg");
    }
    expected.push_back("tutorial_active_tutorial.ogg");
    for (const std::string& name : expected)
    {
        EXPECT_TRUE(Files.contains(name)) << name;
    }
    // With the lookups above, the equal count also catches a file left in the folder that the
    // generator does not list.
    EXPECT_EQ(Files.size(),
              SoundGenerator::EffectNames().size() + SoundGenerator::MusicNames().size());
    EXPECT_TRUE(SoundGenerator::RenderEffect("no_such_sound.ogg").empty());
    // Close to a real name on purpose: 1, 6 and a have jingles, so a matching beginning must not
    // be enough to render something.
    EXPECT_TRUE(SoundGenerator::RenderEffect("chip_match_jingle7.ogg").empty());
}

TEST_F(SoundGeneratorTest, EveryPreloadedSoundIsMade)
{
    std::string text;
    // Read from the content sources rather than from the built folder, so the list is compared
    // with what the build really made.
    ASSERT_TRUE(ReadFileBytes(std::filesystem::path(QS_CONTENT_DIR) / "sounds.preload", text));
    Engine::DescNode desc;
    desc.SetText(text);
    std::vector<std::string> names;
    ASSERT_TRUE(desc.GetStringList("PreloadedSounds", names));
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names)
    {
        EXPECT_TRUE(Files.contains(name)) << name;
    }
}

// Every shipped effect loaded at once decodes to a small share of what effects may hold
// together, so the sum refuses only files that are no effects of ours.
TEST_F(SoundGeneratorTest, EveryEffectLoadedTogetherStaysFarWithinTheirSum)
{
    AudioBackend audio{AudioBackend::Output::Manual};
    audio.Init();
    for (const std::string& name : SoundGenerator::EffectNames())
    {
        const std::string& bytes = Files[name];
        EXPECT_GT(audio.LoadSample(bytes.data(), static_cast<uint32_t>(bytes.size())), 0) << name;
    }
    // One backend has loaded all the effects by now and still holds them, so this is their sum and
    // not the size of the last one.
    const size_t held = audio.HeldSampleFrames();
    std::printf("%zu effects decode to %.2f MiB together, of %zu MiB\n",
                SoundGenerator::EffectNames().size(),
                static_cast<double>(held * AudioBackend::kSampleFrameBytes) / (1 << 20),
                AudioBackend::kMaxHeldSampleFrames * AudioBackend::kSampleFrameBytes >> 20);
    // Leaves a wide margin: the effects together may use less than a sixteenth of the limit.
    EXPECT_LT(held, AudioBackend::kMaxHeldSampleFrames / 16);
}

TEST_F(SoundGeneratorTest, EffectsAreShortAndPeakBelowMinusOneDbfs)
{
    for (const std::string& name : SoundGenerator::EffectNames())
    {
        SCOPED_TRACE(name);
        const std::vector<int16_t> pcm = Decode(Files[name]);
        ASSERT_FALSE(pcm.empty());
        // One sample per frame, so twice the rate means under two seconds.
        EXPECT_LT(pcm.size(), 2u * SoundGenerator::kRate);
        // Bounds the loudness from below as well, so a nearly silent effect fails. The integer
        // division gives 29204 / 3 = 9734, and a peak has to lie from 9735 to 29203.
        EXPECT_GT(Peak(pcm), kMinus1Dbfs / 3);
        EXPECT_LT(Peak(pcm), kMinus1Dbfs);
        // Made to start and end on silence, so it never clicks.
        const std::vector<float> made = SoundGenerator::RenderEffect(name);
        // Measured on the rendered samples rather than the decoded file, because Vorbis is lossy
        // and may shift values slightly at the ends.
        EXPECT_LT(std::abs(made.front()), 0.01f);
        EXPECT_LT(std::abs(made.back()), 0.01f);
    }
}

TEST_F(SoundGeneratorTest, MusicLoopsWholeBarsWithoutASeam)
{
    // Beats per minute of each loop, as its length in samples counts them.
    const std::map<std::string, int> bpm = {
        {"music_menu.ogg", 90}, {"music_gameplay1.ogg", 105}, {"music_gameplay2.ogg", 98}};
    for (const std::string& name : SoundGenerator::MusicNames())
    {
        SCOPED_TRACE(name);
        const std::vector<int16_t> pcm = Decode(Files[name]);
        ASSERT_FALSE(pcm.empty());
        // Four beats of 60 / bpm seconds each, multiplied out before the division to keep the
        // integer result exact. At 90 beats a bar lasts 2 2/3 seconds, so 16 to 32 bars run from
        // about 43 to 85 seconds. A new music file needs its tempo in the map above, as at()
        // throws for a name it does not have.
        const size_t bar = 4u * SoundGenerator::kRate * 60u / static_cast<size_t>(bpm.at(name));
        EXPECT_EQ(pcm.size() % bar, 0u);
        EXPECT_GE(pcm.size() / bar, 16u);
        EXPECT_LE(pcm.size() / bar, 32u);
        EXPECT_LT(Peak(pcm), kMinus1Dbfs);

        // The jump from the last sample back to the first is no larger than the music's own.
        int32_t steepest = 0;
        for (size_t i = 1; i < pcm.size(); ++i)
        {
            // The difference is taken as int, so two samples at opposite extremes do not overflow.
            steepest = std::max(steepest, std::abs(pcm[i] - pcm[i - 1]));
        }
        EXPECT_LE(std::abs(pcm.front() - pcm.back()), steepest);
    }
    EXPECT_TRUE(SoundGenerator::RenderMusic("music_none.ogg").empty());
}

TEST_F(SoundGeneratorTest, RebuildGivesTheSameBytes)
{
    // Renders and encodes the sound afresh, so anything that varies between runs, such as a random
    // number or a time in the stream, would show. The 0.4 has to match the value the build encodes
    // this effect with, or the bytes differ.
    const std::string again =
        SoundGenerator::EncodeOgg(SoundGenerator::RenderEffect("click.ogg"), 0.4f);
    EXPECT_EQ(again, Files["click.ogg"]);
}

} // namespace
} // namespace Content
