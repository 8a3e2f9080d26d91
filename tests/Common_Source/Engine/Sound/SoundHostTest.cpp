/*
 * Drives the static SoundHost against a recording back-end and compares the host's public lists
 * with what reached the log. The fixture installs the recorder before each test and removes it
 * afterwards. Update serves as the clock: the milliseconds passed to it move repeat guards and
 * delayed requests forward, so no test has to wait. Effects are played by name and music by the
 * handle found in Musics, so both are loaded before a direct start.
 */
#include "Engine/Sound/SoundHost.h"
#include "support/RecordingSoundImpl.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{

class SoundHostTest : public testing::Test
{
protected:
    void SetUp() override { RecordingSoundImpl::Install(log); }
    void TearDown() override { RecordingSoundImpl::Remove(); }

    // The handle comes from the host's own table. If the load recorded nothing, at() throws and
    // the test fails here instead of going on with a bad handle.
    int32_t Music(const std::string& name)
    {
        SoundHost::LoadMusic(name);
        return SoundHost::Musics.at(name);
    }

    // GoogleTest builds a new fixture for each test and destroys it only after TearDown, so the
    // log starts fresh and outlives the installed recorder.
    RecordingSoundImpl::Log log;
};

TEST_F(SoundHostTest, SameEffectStartsOnceWithin75Ms)
{
    SoundHost::LoadSound("pop.ogg");
    EXPECT_GT(SoundHost::PlaySound("pop.ogg"), 0);
    SoundHost::Update(50.0f);
    EXPECT_EQ(SoundHost::PlaySound("pop.ogg"), -1);
    // 50 + 24 = 74 ms since the first start is still refused; the 1 ms below makes 75, which is
    // allowed. The refused tries must not renew the guard, or only 25 ms would count at the last
    // call.
    SoundHost::Update(24.0f);
    EXPECT_EQ(SoundHost::PlaySound("pop.ogg"), -1);
    SoundHost::Update(1.0f);
    EXPECT_GT(SoundHost::PlaySound("pop.ogg"), 0);
    EXPECT_EQ(log.plays.size(), 2u);
    EXPECT_EQ(SoundHost::Channels.size(), 2u);
}

TEST_F(SoundHostTest, RefusedAndFailedStartsRecordNothing)
{
    SoundHost::LoadSound("pop.ogg");
    SoundHost::LoadSound("missing.ogg");
    EXPECT_FALSE(SoundHost::Samples.contains("missing.ogg"));
    EXPECT_EQ(SoundHost::PlaySound("missing.ogg"), -1);

    // With sound switched off the request must stop in the host: the log stays empty although the
    // sample is loaded.
    SoundHost::SoundEnabled = false;
    EXPECT_EQ(SoundHost::PlaySound("pop.ogg"), -1);
    EXPECT_TRUE(log.plays.empty());
    SoundHost::SoundEnabled = true;

    // A start the back-end could not make leaves no channel and no guard behind.
    for (int32_t failure : {-1, 0})
    {
        // Both -1 and 0 from the back-end count as failure, and the caller sees -1 for either.
        log.failedStart = failure;
        EXPECT_EQ(SoundHost::PlaySound("pop.ogg"), -1);
    }
    // The log counts attempts, including failed ones. No time passes between the two, so the
    // second gets through only because the first left no guard.
    EXPECT_EQ(log.plays.size(), 2u);
    EXPECT_TRUE(SoundHost::Channels.empty());
    EXPECT_TRUE(SoundHost::LastStart.empty());
    log.failedStart.reset();
    EXPECT_GT(SoundHost::PlaySound("pop.ogg"), 0);
}

TEST_F(SoundHostTest, DelayedEffectsDueInOneFrameStartLatestRequestFirst)
{
    SoundHost::LoadSound("a.ogg");
    SoundHost::LoadSound("b.ogg");
    const int32_t a = SoundHost::Samples.at("a.ogg");
    const int32_t b = SoundHost::Samples.at("b.ogg");
    SoundHost::PlaySoundDelayed(10.0f, "a.ogg");
    SoundHost::PlaySoundDelayed(20.0f, "b.ogg");
    SoundHost::PlaySoundDelayed(50.0f, "c.ogg");
    // After 30 ms the 10 ms and 20 ms requests are both due, and the one asked for last starts
    // first. The third keeps 50 - 30 = 20 ms.
    SoundHost::Update(30.0f);
    EXPECT_EQ(log.plays, (std::vector<int32_t>{b, a}));
    ASSERT_EQ(SoundHost::DelayedSounds.size(), 1u);
    EXPECT_EQ(SoundHost::DelayedSounds[0].name, "c.ogg");
    EXPECT_FLOAT_EQ(SoundHost::DelayedSounds[0].ms, 20.0f);
    // 20 - 20 = 0 counts as due. The entry goes even though c.ogg was never loaded and cannot
    // start.
    SoundHost::Update(20.0f);
    EXPECT_TRUE(SoundHost::DelayedSounds.empty());
}

TEST_F(SoundHostTest, FinishedChannelsLeaveTheList)
{
    SoundHost::LoadSound("a.ogg");
    SoundHost::LoadSound("b.ogg");
    const int32_t first = SoundHost::PlaySound("a.ogg");
    const int32_t second = SoundHost::PlaySound("b.ogg");
    // Removing the channel from the recorder's active set stands for a sound that has played out;
    // the host notices at its next Update.
    log.active.erase(first);
    SoundHost::Update(16.0f);
    EXPECT_EQ(SoundHost::Channels, (std::vector<int32_t>{second}));
    SoundHost::StopAllSounds();
    EXPECT_TRUE(SoundHost::Channels.empty());
    EXPECT_TRUE(log.active.empty());
}

TEST_F(SoundHostTest, PlayingMusicRestartsOnlyWhenForced)
{
    const int32_t theme = Music("theme.ogg");
    EXPECT_TRUE(SoundHost::PlayMusic(theme, false));
    EXPECT_FALSE(SoundHost::PlayMusic(theme, false));
    EXPECT_EQ(log.musicPlays, (std::vector<int32_t>{theme}));
    // Forcing stops the running music and starts the same handle again, so the log gains a stop as
    // well as a second play.
    EXPECT_TRUE(SoundHost::PlayMusic(theme, true));
    EXPECT_EQ(log.musicPlays, (std::vector<int32_t>{theme, theme}));
    EXPECT_EQ(log.musicStops.back(), theme);
    EXPECT_EQ(SoundHost::CurrentMusic, theme);
}

TEST_F(SoundHostTest, MusicAskedWhileOffStartsWhenSwitchedOn)
{
    const int32_t theme = Music("theme.ogg");
    SoundHost::SetMusicEnabled(false);
    // The call reports false, yet the request is remembered: switching music on below starts it
    // without another PlayMusic.
    EXPECT_FALSE(SoundHost::PlayMusic(theme, false));
    EXPECT_TRUE(log.musicPlays.empty());
    EXPECT_EQ(SoundHost::CurrentMusic, -1);

    SoundHost::SetMusicEnabled(true);
    EXPECT_EQ(log.musicPlays, (std::vector<int32_t>{theme}));
    EXPECT_EQ(SoundHost::CurrentMusic, theme);

    SoundHost::SetMusicEnabled(false);
    EXPECT_EQ(log.musicStops.back(), theme);
    EXPECT_EQ(SoundHost::CurrentMusic, -1);
}

TEST_F(SoundHostTest, DelayedMusicReplacesAnEarlierRequest)
{
    SoundHost::PlayMusicDelayed(100.0f, "first.ogg");
    // Neither name is loaded beforehand. The host loads a delayed piece when its time comes, so
    // its presence in Musics shows whether the request was carried out.
    SoundHost::PlayMusicDelayed(50.0f, "second.ogg");
    SoundHost::Update(60.0f);
    EXPECT_FALSE(SoundHost::Musics.contains("first.ogg"));
    EXPECT_EQ(SoundHost::CurrentMusic, SoundHost::Musics.at("second.ogg"));

    // Music started directly drops what was waiting.
    const int32_t direct = Music("direct.ogg");
    SoundHost::PlayMusicDelayed(100.0f, "later.ogg");
    SoundHost::PlayMusic(direct, false);
    // 200 ms is well past the 100 ms request, so later.ogg would have been loaded by now had the
    // direct start not dropped it.
    SoundHost::Update(200.0f);
    EXPECT_FALSE(SoundHost::Musics.contains("later.ogg"));
    EXPECT_EQ(SoundHost::CurrentMusic, direct);
}

TEST_F(SoundHostTest, Mo3InAnyCaseLoadsAsAModule)
{
    struct Case
    {
        std::string name;
        bool module;
    };
    // Only the final extension decides, in any case: e.mo3.ogg is a stream, and a bare mo3 without
    // a dot is no module.
    for (const Case& c : {Case{"a.mo3", true}, Case{"b.MO3", true}, Case{"c.Mo3", true},
                          Case{"d.ogg", false}, Case{"e.mo3.ogg", false}, Case{"mo3", false}})
    {
        SCOPED_TRACE(c.name);
        log.musicLoads.clear();
        SoundHost::LoadMusic(c.name);
        ASSERT_EQ(log.musicLoads.size(), 1u);
        EXPECT_EQ(log.musicLoads[0].second, c.module);
        // The size handed to the back-end equals the length of the name, which shows that the
        // whole file was passed on.
        EXPECT_EQ(log.musicLoads[0].first, c.name.size());
    }
    SoundHost::LoadMusic("missing.ogg");
    EXPECT_FALSE(SoundHost::Musics.contains("missing.ogg"));
}

TEST_F(SoundHostTest, StreamBytesOutliveTheirLoad)
{
    // A stream reads its file as it plays; the host keeps the bytes, a module needs none kept.
    SoundHost::LoadMusic("theme.ogg");
    for (const char* other : {"a.ogg", "b.mo3", "c.ogg"})
    {
        SoundHost::LoadMusic(other);
    }
    ASSERT_EQ(log.musicData.size(), 4u);
    // The first pointer is read after three more loads, so keeping further streams must not move
    // or free earlier bytes. Index 2 belongs to the module b.mo3 and is left unread, as its bytes
    // need not survive.
    EXPECT_EQ(std::string(static_cast<const char*>(log.musicData[0]), 9), "theme.ogg");
    EXPECT_EQ(std::string(static_cast<const char*>(log.musicData[3]), 5), "c.ogg");
}

// The host shuts down before static teardown: the stream feeder would otherwise read freed bytes.
// With it: a sample start that answers -1 or 0 is a failure, nothing recorded and no repeat guard
// (SoundHostTest.RefusedAndFailedStartsRecordNothing); a broken or cut sound file loads nothing and
// is logged once (AudioBackendTest.BrokenDataLoadsNothing); a damaged Ogg stream starts over by
// reopening instead of seeking (OggDecoder.AStreamThatMetDamageStartsOverInsteadOfSeeking).
TEST_F(SoundHostTest, ShutdownDeletesTheBackEnd)
{
    SoundHost::LoadSound("a.ogg");
    SoundHost::PlaySoundDelayed(10.0f, "a.ogg");
    // One sample is loaded and one delayed start is pending, so the checks below show that both
    // lists are emptied. TearDown still calls Remove after this, when the back-end is already
    // gone.
    SoundHost::Shutdown();
    EXPECT_TRUE(log.deleted);
    EXPECT_EQ(SoundHost::Backend(), nullptr);
    EXPECT_TRUE(SoundHost::Samples.empty());
    EXPECT_TRUE(SoundHost::DelayedSounds.empty());
    EXPECT_EQ(SoundHost::PlaySound("a.ogg"), -1);
    SoundHost::Update(16.0f); // without a back-end: nothing to do, no crash
}

} // namespace
