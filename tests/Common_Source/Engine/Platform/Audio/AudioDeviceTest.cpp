#include "Common_Source/Engine/Platform/Audio/AudioTestData.h"
#include "Engine/Platform/Audio/AudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Chooses SDL's audio driver for one test and puts the old choice back.
class ScopedAudioDriver
{
public:
    explicit ScopedAudioDriver(const char* driver)
    {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
        {
            old_ = old;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver()
    {
        if (old_)
        {
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        }
        else
        {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> old_;
};

// Loads and plays a short tone and a looping stream, pulling the output along until the tone's
// channel is done (the device's own thread pulls at the same time).
void PlayToTheEnd(AudioBackend& audio)
{
    const std::vector<uint8_t> ogg =
        AudioTestData::EncodeOgg(AudioTestData::Tone(2205, 1, 44100, 440.0f, 0.5f), 1, 44100);
    const int32_t sample = audio.LoadSample(ogg.data(), static_cast<uint32_t>(ogg.size()));
    ASSERT_GT(sample, 0);
    const int32_t stream = audio.LoadMusic(ogg.data(), static_cast<uint32_t>(ogg.size()), false);
    ASSERT_GT(stream, 0);
    EXPECT_TRUE(audio.PlayMusic(stream));

    const int32_t channel = audio.PlaySample(sample, false);
    ASSERT_GT(channel, 0);
    std::vector<int16_t> out(1024 * 2);
    for (int i = 0; i < 8 && audio.IsChannelActive(channel); ++i)
    {
        audio.Render(out.data(), 1024);
    }
    EXPECT_FALSE(audio.IsChannelActive(channel));
    audio.FreeMusic(stream); // before the stream's bytes go

    std::vector<uint8_t> corrupt(ogg.begin(), ogg.begin() + ogg.size() / 2);
    EXPECT_EQ(audio.LoadSample(corrupt.data(), static_cast<uint32_t>(corrupt.size())), 0);
}

TEST(AudioDeviceTest, DummyDriverPlaysAGeneratedOggToTheEnd)
{
    ScopedAudioDriver driver("dummy");
    AudioBackend audio;
    audio.Init();
    audio.SetVolumes(100, 100, 100);
    EXPECT_TRUE(audio.IsInitialised());
    EXPECT_TRUE(audio.HasDevice());
    PlayToTheEnd(audio);
    audio.PauseAll();
    audio.ResumeAll();
}

TEST(AudioDeviceTest, WithoutAnAudioDeviceStillInitialisedAndPlaysSilence)
{
    ScopedAudioDriver driver("no-such-driver");
    AudioBackend audio;
    audio.Init();
    EXPECT_TRUE(audio.IsInitialised());
    // SDL's silent driver stands in, so channels still run their course.
    EXPECT_TRUE(audio.HasDevice());
    PlayToTheEnd(audio);
}

} // namespace
