#include "Engine/Platform/Audio/AudioBackend.h"
#include "Common_Source/Engine/Platform/Audio/AudioTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr int kRate = 44100;

class AudioBackendTest : public testing::Test
{
protected:
    void SetUp() override { audio.Init(); }

    // Pulls audio the way the device and the feeder thread would, in device-sized steps.
    std::vector<int16_t> Render(uint32_t frames)
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        for (uint32_t done = 0; done < frames; done += 1024)
        {
            audio.FeedMusic();
            audio.Render(out.data() + static_cast<size_t>(done) * 2,
                         std::min(1024u, frames - done));
        }
        return out;
    }

    static int32_t Peak(const std::vector<int16_t>& pcm, size_t from = 0)
    {
        int32_t peak = 0;
        for (size_t i = from; i < pcm.size(); ++i)
        {
            peak = std::max(peak, std::abs(static_cast<int32_t>(pcm[i])));
        }
        return peak;
    }

    static std::vector<uint8_t> ToneOgg(uint32_t frames, int channels = 1, int rate = kRate)
    {
        return AudioTestData::EncodeOgg(AudioTestData::Tone(frames, channels, rate, 440.0f, 0.5f),
                                        channels, rate);
    }

    // Frames a one-shot sample plays before its channel goes inactive.
    uint32_t PlayedFrames(int32_t sample)
    {
        const int32_t channel = audio.PlaySample(sample, false);
        EXPECT_GT(channel, 0);
        uint32_t frames = 0;
        std::vector<int16_t> one(2);
        while (audio.IsChannelActive(channel) && frames < 10 * kRate)
        {
            audio.Render(one.data(), 1);
            ++frames;
        }
        return frames;
    }

    AudioBackend audio{AudioBackend::Output::Manual};
};

TEST_F(AudioBackendTest, SamplePlaysOnceAtTheDeviceRateThenEnds)
{
    struct Case
    {
        int channels;
        int rate;
    };
    for (const Case c : {Case{1, kRate}, Case{2, kRate}, Case{1, 22050}})
    {
        SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate));
        const std::vector<uint8_t> ogg =
            ToneOgg(static_cast<uint32_t>(c.rate / 10), c.channels, c.rate);
        const int32_t sample = audio.LoadSample(ogg.data(), static_cast<uint32_t>(ogg.size()));
        ASSERT_GT(sample, 0);

        // A tenth of a second, whatever the file's rate.
        const uint32_t played = PlayedFrames(sample);
        EXPECT_NEAR(played, kRate / 10, 2);

        const int32_t channel = audio.PlaySample(sample, false);
        const std::vector<int16_t> pcm = Render(kRate / 5);
        EXPECT_GT(Peak(pcm), 12000); // the tone at half scale
        EXPECT_EQ(Peak(pcm, kRate / 10 * 2 + 8), 0);
        EXPECT_FALSE(audio.IsChannelActive(channel));
        audio.FreeSample(sample);
    }
}

TEST_F(AudioBackendTest, AllPlaybacksBusyReplacesTheLongestPlaying)
{
    const std::vector<uint8_t> ogg = ToneOgg(kRate);
    const int32_t sample = audio.LoadSample(ogg.data(), static_cast<uint32_t>(ogg.size()));
    ASSERT_GT(sample, 0);

    // The first start sits paused at its beginning, so it has played least, not most.
    const int32_t paused = audio.PlaySample(sample, false);
    audio.PauseChannel(paused, true);
    std::vector<int32_t> channels;
    for (int i = 1; i < 256; ++i)
    {
        channels.push_back(audio.PlaySample(sample, false));
    }
    Render(10);

    const int32_t late = audio.PlaySample(sample, false); // the 257th start
    ASSERT_GT(late, 0);
    EXPECT_TRUE(audio.IsChannelActive(late));
    EXPECT_TRUE(audio.IsChannelActive(paused));
    EXPECT_FALSE(audio.IsChannelActive(channels[0])); // furthest on; first of the ties
    int active = 0;
    for (int32_t channel : channels)
    {
        active += audio.IsChannelActive(channel) ? 1 : 0;
    }
    EXPECT_EQ(active, 254);
}

TEST_F(AudioBackendTest, BrokenDataLoadsNothing)
{
    const std::vector<uint8_t> ogg = ToneOgg(kRate * 3); // many pages
    std::vector<uint8_t> damaged = ogg;
    damaged[damaged.size() - 200] ^= 0x5A; // fails its page checksum
    std::vector<uint8_t> garbled(4096);
    for (size_t i = 0; i < garbled.size(); ++i)
    {
        garbled[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    const std::vector<uint8_t> module = AudioTestData::MakeModule();
    // Whole pages, but the closing one missing.
    const std::string text(ogg.begin(), ogg.end());
    const std::vector<uint8_t> lastPageCut(ogg.begin(), ogg.begin() + text.rfind("OggS"));

    struct Case
    {
        std::string name;
        std::vector<uint8_t> data;
        bool asSample;
        bool asStream;
        bool asModule;
    };
    const std::vector<Case> cases = {
        {"empty", {}, true, true, true},
        {"garbled", garbled, true, true, true},
        {"cut in its headers", {ogg.begin(), ogg.begin() + 60}, true, true, true},
        {"cut mid-audio", {ogg.begin(), ogg.begin() + ogg.size() * 2 / 3}, true, true, false},
        {"cut between pages", lastPageCut, true, true, false},
        {"damaged page", damaged, true, true, false},
        {"a module", module, true, true, false},
        {"cut module", {module.begin(), module.begin() + 1000}, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto size = static_cast<uint32_t>(c.data.size());
        if (c.asSample)
        {
            EXPECT_EQ(audio.LoadSample(c.data.data(), size), 0);
        }
        if (c.asStream)
        {
            EXPECT_EQ(audio.LoadMusic(c.data.data(), size, false), 0);
        }
        if (c.asModule)
        {
            EXPECT_EQ(audio.LoadMusic(c.data.data(), size, true), 0);
        }
    }
    EXPECT_EQ(audio.LoadSample(nullptr, 100), 0);
    EXPECT_EQ(audio.LoadMusic(nullptr, 100, false), 0);
    EXPECT_EQ(audio.PlaySample(0, false), -1);
    EXPECT_FALSE(audio.PlayMusic(0));
    // The host's "none" is ignored everywhere.
    audio.FreeSample(-1);
    audio.FreeMusic(-1);
    audio.StopMusic(-1);
    audio.StopChannel(-1);
    EXPECT_FALSE(audio.IsChannelActive(-1));
}

// A small file that would decode to hours of audio, or to more than the cap, is refused and
// says why; the same file at a real rate within the cap plays.
TEST_F(AudioBackendTest, SoundBombsAreRefusedWithTheirReason)
{
    const std::vector<uint8_t> tone = ToneOgg(kRate / 10);
    const std::vector<uint8_t> oneHertz = AudioTestData::Relabelled(tone, 1);
    const std::vector<uint8_t> tooLong = ToneOgg(kRate);
    AudioBackend capped{AudioBackend::Output::Manual, {kRate / 2}};
    capped.Init();
    struct Case
    {
        std::string name;
        AudioBackend& backend;
        const std::vector<uint8_t>& data;
        std::string refusal; // empty: it loads
    };
    const std::vector<Case> cases = {
        {"1 Hz", audio, oneHertz, "its rate of 1 Hz is outside 8000 to 192000 Hz"},
        {"1 Hz under the cap", capped, oneHertz, "its rate of 1 Hz is outside"},
        {"a second over a cap of half a second", capped, tooLong, "it plays longer than 0.5 s"},
        {"a tenth under the cap", capped, tone, ""},
        {"a second under the real cap", audio, tooLong, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto size = static_cast<uint32_t>(c.data.size());
        const int32_t sample = c.backend.LoadSample(c.data.data(), size);
        EXPECT_EQ(sample == 0, !c.refusal.empty());
        EXPECT_EQ(c.backend.LastLoadRefusal().rfind(c.refusal, 0), 0u)
            << c.backend.LastLoadRefusal();
        EXPECT_EQ(c.backend.LoadMusic(c.data.data(), size, false) == 0,
                  c.refusal.find("rate") != std::string::npos)
            << "a stream has no cap, only the rates";
    }
}

// The real cap: three minutes and a second of silence at the lowest rate is a small file.
TEST_F(AudioBackendTest, ASampleLongerThanThreeMinutesIsRefused)
{
    const int rate = 8000;
    const std::vector<uint8_t> ogg = AudioTestData::EncodeOgg(
        std::vector<float>(static_cast<size_t>(rate) * (3 * 60 + 1), 0.0f), 1, rate);
    ASSERT_LT(ogg.size(), 65536u);
    EXPECT_EQ(audio.LoadSample(ogg.data(), static_cast<uint32_t>(ogg.size())), 0);
    EXPECT_EQ(audio.LastLoadRefusal(), "it plays longer than 180 s");
    EXPECT_GT(audio.LoadMusic(ogg.data(), static_cast<uint32_t>(ogg.size()), false), 0);
    EXPECT_TRUE(audio.LastLoadRefusal().empty());
}

// A sound file whose stream (any link of it) plays at a rate outside 8,000 to 192,000 Hz is
// refused, as is an effect that would decode to more than three minutes at the device rate
// (AudioBackendTest.SoundBombsAreRefusedWithTheirReason), or would take what the effects loaded
// hold decoded together past 256 MiB (AudioBackend::kMaxHeldSampleFrames, this test). A refusal is
// known from the file's lengths, else the effect is decoded only to its cap
// (AudioBackendTest.ARefusedSampleDecodesNothingOrNoMoreThanItsCap). A stream decodes as it plays
// and has neither cap. A refused file plays nothing, as a missing one does, and the host logs it
// once, by name and with the reason (SoundHostBackendTest); it is not read again in the session.
// The shipped effects stay far within the sum
// (SoundGeneratorTest.EveryEffectLoadedTogetherStaysFarWithinTheirSum).
//
// Samples loaded together stay within their sum: one that would take it past is refused, says
// why and holds nothing, and a freed sample makes room again. Each sample's own cap holds as ever.
// The 81 shipped effects take 5.9 MiB all loaded, so the sum refuses only files that are no
// effects of ours: a per-user file of 14 KB that shadows an effect and declares 8 kHz decodes to
// some 31 MB, and 60 of them took the program to 2,061 MB; with the sum it peaks at 458 MB
// (209 MB without them).
TEST_F(AudioBackendTest, SamplesTogetherStayWithinTheirSum)
{
    const std::vector<uint8_t> tenth = ToneOgg(kRate / 10);
    const auto size = static_cast<uint32_t>(tenth.size());
    // 48 KiB: room for two tenths of a second, not three.
    AudioBackend budget{AudioBackend::Output::Manual, {kRate / 2, 12 * 1024}};
    budget.Init();
    const int32_t first = budget.LoadSample(tenth.data(), size);
    ASSERT_GT(first, 0);
    const size_t one = budget.HeldSampleFrames();
    EXPECT_NEAR(static_cast<double>(one), kRate / 10, 2);
    const int32_t second = budget.LoadSample(tenth.data(), size);
    ASSERT_GT(second, 0);
    EXPECT_EQ(budget.HeldSampleFrames(), 2 * one);

    EXPECT_EQ(budget.LoadSample(tenth.data(), size), 0);
    EXPECT_EQ(budget.LastLoadRefusal(),
              "the effects loaded with it would decode to more than 0.046875 MiB");
    EXPECT_EQ(budget.HeldSampleFrames(), 2 * one);
    EXPECT_GT(budget.LoadMusic(tenth.data(), size, false), 0) << "a stream decodes as it plays";

    budget.FreeSample(first);
    EXPECT_EQ(budget.HeldSampleFrames(), one);
    budget.FreeSample(first);
    EXPECT_EQ(budget.HeldSampleFrames(), one);
    EXPECT_GT(budget.LoadSample(tenth.data(), size), 0);
    EXPECT_EQ(budget.HeldSampleFrames(), 2 * one);

    // The real sum: the three-minute cap eight times over, far above the shipped effects.
    EXPECT_EQ(AudioBackend::kMaxHeldSampleFrames * AudioBackend::kSampleFrameBytes,
              size_t{256} << 20);
    EXPECT_GT(AudioBackend::kMaxHeldSampleFrames, 8 * AudioBackend::kMaxSampleFrames);
}

// Refusing an effect costs no decoding where its lengths already say it would not fit, and no
// more than its cap where they say less than it holds; so a start whose effects are past their
// sum by far refuses them at once. An effect that fits its cap exactly still loads.
TEST_F(AudioBackendTest, ARefusedSampleDecodesNothingOrNoMoreThanItsCap)
{
    const std::vector<uint8_t> second = ToneOgg(kRate);
    const uint32_t size = static_cast<uint32_t>(second.size());
    ASSERT_GT(audio.LoadSample(second.data(), size), 0);
    const size_t exact = audio.HeldSampleFrames();
    EXPECT_EQ(audio.LastLoadDecodedFrames(), static_cast<uint64_t>(kRate));
    // Lengths that say a tenth of a second: the whole second is in the file all the same.
    const std::vector<uint8_t> understated =
        AudioTestData::WithClosingGranule(ToneOgg(kRate * 5), kRate / 10);
    const std::string ownCap = "it plays longer than";
    const std::string sum = "the effects loaded with it would decode to more than";
    struct Case
    {
        std::string name;
        AudioBackend::SampleLimits limits;
        const std::vector<uint8_t>& data;
        std::string refusal; // empty: it loads
        uint64_t mostDecoded;
    };
    const std::vector<Case> cases = {
        {"its own cap exactly", {exact, exact}, second, "", kRate},
        {"a frame past its own cap", {exact - 1, exact * 2}, second, ownCap, 0},
        {"a frame past the sum", {exact, exact - 1}, second, sum, 0},
        {"far past the sum", {exact, kRate / 10}, second, sum, 0},
        {"understated, past its own cap",
         {kRate / 2, kRate * 10},
         understated,
         ownCap,
         kRate / 2 + 1 + 8192},
        {"understated, past the sum",
         {kRate * 10, kRate / 2},
         understated,
         sum,
         kRate / 2 + 1 + 8192},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioBackend backend{AudioBackend::Output::Manual, c.limits};
        backend.Init();
        const int32_t sample =
            backend.LoadSample(c.data.data(), static_cast<uint32_t>(c.data.size()));
        EXPECT_EQ(sample == 0, !c.refusal.empty());
        EXPECT_EQ(backend.LastLoadRefusal().rfind(c.refusal, 0), 0u) << backend.LastLoadRefusal();
        EXPECT_LE(backend.LastLoadDecodedFrames(), c.mostDecoded);
        EXPECT_EQ(backend.HeldSampleFrames(), sample == 0 ? 0 : exact);
    }
}

TEST_F(AudioBackendTest, StreamLoopsAndRestartsFromTheBeginning)
{
    const uint32_t length = 3000;
    const std::vector<uint8_t> ogg = ToneOgg(length);
    const int32_t music = audio.LoadMusic(ogg.data(), static_cast<uint32_t>(ogg.size()), false);
    ASSERT_GT(music, 0);
    ASSERT_TRUE(audio.PlayMusic(music));

    const std::vector<int16_t> pcm = Render(length * 4);
    EXPECT_GT(Peak(pcm), 12000);
    const auto period = [&](uint32_t n) {
        return std::vector<int16_t>(pcm.begin() + n * length * 2,
                                    pcm.begin() + (n + 1) * length * 2);
    };
    EXPECT_EQ(period(1), period(0));
    EXPECT_EQ(period(3), period(0));

    ASSERT_TRUE(audio.PlayMusic(music));
    EXPECT_EQ(Render(length), period(0));

    audio.StopMusic(music);
    EXPECT_EQ(Peak(Render(2048)), 0);
}

TEST_F(AudioBackendTest, ModuleLoops)
{
    const std::vector<uint8_t> module = AudioTestData::MakeModule();
    const int32_t music =
        audio.LoadMusic(module.data(), static_cast<uint32_t>(module.size()), true);
    ASSERT_GT(music, 0);
    ASSERT_TRUE(audio.PlayMusic(music));

    // One pass of its pattern lasts 7.68 s; it still sounds after that.
    const std::vector<int16_t> pcm = Render(9 * kRate);
    EXPECT_GT(Peak(pcm), 1000);
    EXPECT_GT(Peak(pcm, static_cast<size_t>(8 * kRate) * 2), 1000);
}

TEST_F(AudioBackendTest, VolumesArePercentTimesHundred)
{
    struct Case
    {
        int32_t music, sample, stream;
        AudioBackend::Volumes expected;
    };
    for (const Case& c : {Case{100, 100, 100, {10000, 10000, 10000}},
                          Case{50, 25, 0, {5000, 2500, 0}}, Case{-5, 150, 7, {0, 10000, 700}}})
    {
        audio.SetVolumes(c.music, c.sample, c.stream);
        const AudioBackend::Volumes v = audio.GetVolumes();
        EXPECT_EQ(v.music, c.expected.music);
        EXPECT_EQ(v.sample, c.expected.sample);
        EXPECT_EQ(v.stream, c.expected.stream);
    }
}

TEST_F(AudioBackendTest, EachKindFollowsItsOwnVolume)
{
    const std::vector<uint8_t> ogg = ToneOgg(kRate / 10);
    const std::vector<uint8_t> module = AudioTestData::MakeModule();
    const int32_t sample = audio.LoadSample(ogg.data(), static_cast<uint32_t>(ogg.size()));
    const int32_t stream = audio.LoadMusic(ogg.data(), static_cast<uint32_t>(ogg.size()), false);
    const int32_t tracker =
        audio.LoadMusic(module.data(), static_cast<uint32_t>(module.size()), true);
    ASSERT_GT(sample, 0);
    ASSERT_GT(stream, 0);
    ASSERT_GT(tracker, 0);

    const auto playSample = [&](int32_t percent)
    {
        audio.SetVolumes(100, percent, 100);
        audio.PlaySample(sample, false);
        return Render(kRate / 10);
    };
    const std::vector<int16_t> full = playSample(100);
    const std::vector<int16_t> half = playSample(50);
    for (size_t i = 0; i < full.size(); ++i)
    {
        ASSERT_NEAR(half[i], full[i] / 2.0, 1.0) << "at " << i;
    }

    const auto playMusic = [&](int32_t music, int32_t musicPercent, int32_t streamPercent)
    {
        audio.SetVolumes(musicPercent, 100, streamPercent);
        audio.PlayMusic(music);
        const int32_t peak = Peak(Render(kRate / 10));
        audio.StopMusic(music);
        return peak;
    };
    EXPECT_GT(playMusic(stream, 0, 100), 12000);
    EXPECT_EQ(playMusic(stream, 100, 0), 0);
    EXPECT_GT(playMusic(tracker, 100, 0), 1000);
    EXPECT_EQ(playMusic(tracker, 0, 100), 0);
}

TEST_F(AudioBackendTest, PausedOutputAndChannelsStayActiveAndResume)
{
    const std::vector<uint8_t> ogg = ToneOgg(kRate / 10);
    const int32_t sample = audio.LoadSample(ogg.data(), static_cast<uint32_t>(ogg.size()));
    ASSERT_GT(sample, 0);
    const uint32_t whole = PlayedFrames(sample);

    const int32_t channel = audio.PlaySample(sample, false);
    Render(1000);

    audio.PauseAll();
    EXPECT_EQ(Peak(Render(kRate)), 0);
    EXPECT_TRUE(audio.IsChannelActive(channel));
    audio.ResumeAll();

    audio.PauseChannel(channel, true);
    EXPECT_EQ(Peak(Render(kRate)), 0);
    EXPECT_TRUE(audio.IsChannelActive(channel));
    audio.PauseChannel(channel, false);

    // Only the unpaused time counted: it ends after the rest of its frames.
    Render(whole - 1000 - 1);
    EXPECT_TRUE(audio.IsChannelActive(channel));
    Render(1);
    EXPECT_FALSE(audio.IsChannelActive(channel));

    const int32_t stopped = audio.PlaySample(sample, false);
    audio.StopChannel(stopped);
    EXPECT_FALSE(audio.IsChannelActive(stopped));
    EXPECT_EQ(Peak(Render(100)), 0);

    // Freeing a sample ends its playbacks.
    const int32_t freed = audio.PlaySample(sample, false);
    audio.FreeSample(sample);
    EXPECT_FALSE(audio.IsChannelActive(freed));
    EXPECT_EQ(audio.PlaySample(sample, false), -1);
}

TEST(AudioBackendUninitialisedTest, DoesNothingBeforeInit)
{
    AudioBackend audio{AudioBackend::Output::Manual};
    const std::vector<uint8_t> ogg =
        AudioTestData::EncodeOgg(AudioTestData::Tone(4410, 1, kRate, 440.0f, 0.5f), 1, kRate);
    EXPECT_FALSE(audio.IsInitialised());
    EXPECT_EQ(audio.LoadSample(ogg.data(), static_cast<uint32_t>(ogg.size())), 0);
    EXPECT_EQ(audio.LoadMusic(ogg.data(), static_cast<uint32_t>(ogg.size()), false), 0);
    EXPECT_EQ(audio.PlaySample(1, false), -1);
    EXPECT_FALSE(audio.PlayMusic(1));
    audio.Init();
    EXPECT_TRUE(audio.IsInitialised());
    EXPECT_GT(audio.LoadSample(ogg.data(), static_cast<uint32_t>(ogg.size())), 0);
}

} // namespace
