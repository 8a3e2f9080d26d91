#include "Common_Source/Engine/Platform/Audio/AudioTestData.h"
#include "Engine/Platform/Audio/AudioBackend.h"
#include "Engine/Platform/Log.h"
#include "Engine/Sound/SoundHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

// The host over the real back-end, pulled by hand; the files are made in the test.
class SoundHostBackendTest : public testing::Test
{
protected:
    void SetUp() override
    {
        files["pop.ogg"] =
            AudioTestData::EncodeOgg(AudioTestData::Tone(4410, 1, 44100, 660.0f, 0.5f), 1, 44100);
        files["loop.ogg"] =
            AudioTestData::EncodeOgg(AudioTestData::Tone(8820, 1, 44100, 330.0f, 0.5f), 1, 44100);
        // A ProTracker module under a module's name in capitals: libopenmpt reads it all the same.
        files["theme.MO3"] = AudioTestData::MakeModule();
        files["broken.ogg"] =
            std::vector<uint8_t>(files["pop.ogg"].begin(), files["pop.ogg"].begin() + 200);
        SoundHost::SetFileReader(
            [this](const std::string& name) -> std::optional<std::vector<uint8_t>>
            {
                const auto found = files.find(name);
                if (found == files.end())
                {
                    return std::nullopt;
                }
                return found->second;
            });
        SoundHost::Init(std::make_unique<AudioBackend>(AudioBackend::Output::Manual));
        audio = static_cast<AudioBackend*>(SoundHost::Backend());
    }
    void TearDown() override
    {
        SoundHost::Shutdown();
        SoundHost::SetFileReader(nullptr);
        SoundHost::CurrentMusic = -1;
        SoundHost::RequestedMusic = -1;
    }

    // One frame: the device's share of audio, then the host's update.
    int32_t Frame(uint32_t frames = 735)
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        audio->FeedMusic();
        audio->Render(out.data(), frames);
        SoundHost::Update(1000.0f * static_cast<float>(frames) / 44100.0f);
        int32_t peak = 0;
        for (int16_t s : out)
        {
            peak = std::max(peak, std::abs(static_cast<int32_t>(s)));
        }
        return peak;
    }

    std::map<std::string, std::vector<uint8_t>> files;
    AudioBackend* audio = nullptr;
};

TEST_F(SoundHostBackendTest, EffectPlaysToItsEndAndLeavesTheChannelList)
{
    SoundHost::LoadSound("pop.ogg");
    SoundHost::LoadSound("broken.ogg");
    EXPECT_FALSE(SoundHost::Samples.contains("broken.ogg"));
    EXPECT_EQ(SoundHost::PlaySound("broken.ogg"), -1);

    EXPECT_GT(SoundHost::PlaySound("pop.ogg"), 0);
    EXPECT_GT(Frame(), 12000);
    for (int i = 0; i < 10; ++i)
    {
        Frame();
    }
    EXPECT_TRUE(SoundHost::Channels.empty());
    EXPECT_EQ(Frame(), 0);
}

TEST_F(SoundHostBackendTest, ModuleAndStreamMusicPlayThroughTheHost)
{
    for (const char* name : {"theme.MO3", "loop.ogg"})
    {
        SCOPED_TRACE(name);
        SoundHost::PlayMusicDelayed(0.0f, name);
        ASSERT_TRUE(SoundHost::Musics.contains(name));
        EXPECT_EQ(SoundHost::CurrentMusic, SoundHost::Musics.at(name));
        int32_t peak = 0;
        for (int i = 0; i < 30; ++i) // half a second, longer than the stream: it loops
        {
            peak = std::max(peak, Frame());
        }
        EXPECT_GT(peak, 1000);
        EXPECT_GT(Frame(), 1000);
    }
    SoundHost::SetMusicEnabled(false);
    Frame();
    EXPECT_EQ(Frame(), 0);
    SoundHost::SetMusicEnabled(true);
}

// A file declaring 1 Hz, as a per-user "click.ogg" might: refused, logged once with its name and
// why, never read or decoded again, and silent like a missing file.
TEST_F(SoundHostBackendTest, ARefusedSoundIsLoggedOnceAndPlaysNothing)
{
    files["click.ogg"] = AudioTestData::Relabelled(files["pop.ogg"], 1);
    files["music_menu.ogg"] = files["click.ogg"];
    std::map<std::string, int> reads;
    SoundHost::SetFileReader(
        [this, &reads](const std::string& name) -> std::optional<std::vector<uint8_t>>
        {
            ++reads[name];
            return files.at(name);
        });
    std::vector<std::string> logged;
    Engine::SetLogSink([&](const char* message) { logged.emplace_back(message); });
    for (int i = 0; i < 3; ++i)
    {
        SoundHost::PlaySoundDelayed(0.0f, "click.ogg");
        SoundHost::PlayMusicDelayed(0.0f, "music_menu.ogg");
        Frame();
    }
    Engine::SetLogSink(nullptr);

    EXPECT_FALSE(SoundHost::Samples.contains("click.ogg"));
    EXPECT_FALSE(SoundHost::Musics.contains("music_menu.ogg"));
    EXPECT_EQ(SoundHost::PlaySound("click.ogg"), -1);
    EXPECT_EQ(SoundHost::CurrentMusic, -1);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(reads, (std::map<std::string, int>{{"click.ogg", 1}, {"music_menu.ogg", 1}}));
    const std::string why = ": its rate of 1 Hz is outside 8000 to 192000 Hz\n";
    EXPECT_EQ(logged, (std::vector<std::string>{"Sound: \"click.ogg\" plays nothing" + why,
                                                "Sound: \"music_menu.ogg\" plays nothing" + why}));
}

// Many effects, as per-user files that shadow the shipped ones might be: those that would take
// what the effects decode to together past its sum are refused, logged once by name, never read
// again, and play nothing; the others play.
TEST_F(SoundHostBackendTest, EffectsPastTheirSumAreRefusedAndLoggedOnce)
{
    SoundHost::Shutdown();
    // 48 KiB decoded: two tenths of a second, not three.
    SoundHost::Init(std::make_unique<AudioBackend>(AudioBackend::Output::Manual,
                                                   AudioBackend::SampleLimits{44100, 12 * 1024}));
    audio = static_cast<AudioBackend*>(SoundHost::Backend());
    const std::vector<std::string> names = {"chip_add1.ogg", "chip_add2.ogg", "chip_add3.ogg"};
    std::map<std::string, int> reads;
    SoundHost::SetFileReader(
        [this, &reads](const std::string& name) -> std::optional<std::vector<uint8_t>>
        {
            ++reads[name];
            return files.at("pop.ogg");
        });
    std::vector<std::string> logged;
    Engine::SetLogSink([&](const char* message) { logged.emplace_back(message); });
    for (int i = 0; i < 3; ++i)
    {
        for (const std::string& name : names)
        {
            SoundHost::PlaySoundDelayed(0.0f, name);
        }
        for (int frame = 0; frame < 10; ++frame)
        {
            Frame();
        }
    }
    Engine::SetLogSink(nullptr);

    EXPECT_TRUE(SoundHost::Samples.contains(names[0]));
    EXPECT_TRUE(SoundHost::Samples.contains(names[1]));
    EXPECT_FALSE(SoundHost::Samples.contains(names[2]));
    EXPECT_LE(audio->HeldSampleFrames(), 12u * 1024);
    EXPECT_EQ(SoundHost::PlaySound(names[2]), -1);
    EXPECT_GT(SoundHost::PlaySound(names[0]), 0);
    EXPECT_EQ(reads, (std::map<std::string, int>{{names[0], 1}, {names[1], 1}, {names[2], 1}}));
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "Sound: \"chip_add3.ogg\" plays nothing: the effects loaded with it "
                          "would decode to more than 0.046875 MiB\n"}));
}

} // namespace
