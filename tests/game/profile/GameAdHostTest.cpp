/*
 * Checks which provider GameAdHost turns to, when it lets an interstitial through, and which
 * dialog hears the outcome of a video. The fake providers, the reward and failure handlers and the
 * message box hook all append to one log, so comparing it checks the order of events too. Time is
 * set by hand through the Now and Time fields of the host's timers.
 */
#include "game/profile/GameAdHost.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Strings/StringTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

class FakeProvider : public Engine::AdProvider
{
public:
    // The log is held by reference so that all fakes write to the fixture's list. The two flags
    // tell the host what this provider can show.
    FakeProvider(std::vector<std::string>& log, std::string name, bool video, bool interstitial)
        : Log(log), Name(std::move(name))
    {
        HasVideo = video;
        HasInterstitial = interstitial;
    }
    void ShowRewardedVideo(const std::string& placement) override
    {
        Log.push_back(Name + " video " + placement);
    }
    void VideoRequest() override { Log.push_back(Name + " request"); }
    void ShowInterstitial() override { Log.push_back(Name + " interstitial"); }

    std::vector<std::string>& Log;
    std::string Name;
};

class GameAdHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::SetMessageBoxHook([this](const std::u16string& caption, const std::u16string&)
                                  { log.push_back("box " + Engine::WideToUtf8(caption)); });
        // The position in each list is the placement index: 0 is StartBonus and 1 is AddLife,
        // matching PlacementName.
        host.RewardHandlers = {[this] { log.push_back("booster reward"); },
                               [this] { log.push_back("life reward"); }};
        host.FailureHandlers = {[this] { log.push_back("booster failed"); },
                                [this] { log.push_back("life failed"); }};
    }

    // The hook captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { Engine::SetMessageBoxHook(nullptr); }

    void AddProvider(const std::string& name, bool video, bool interstitial)
    {
        host.Providers.push_back(std::make_unique<FakeProvider>(log, name, video, interstitial));
    }

    GameAdHost host;
    std::vector<std::string> log;
};

TEST_F(GameAdHostTest, PlacementNames)
{
    EXPECT_EQ(GameAdHost::PlacementName(0), "StartBonus");
    EXPECT_EQ(GameAdHost::PlacementName(1), "AddLife");
    EXPECT_EQ(GameAdHost::PlacementName(2), "");
    EXPECT_EQ(GameAdHost::PlacementName(-1), "");
}

TEST_F(GameAdHostTest, VideoGoesToTheFirstProviderWithVideo)
{
    host.RewardVideoTimer.Now = 500;
    host.ShowAd(1);
    EXPECT_TRUE(log.empty());
    // The timer is set to the current time even though there was no provider to show a video.
    EXPECT_EQ(host.RewardVideoTimer.Time, 500);

    // The first provider has no video and is passed over. The last one has, but comes after a
    // match and is not asked.
    AddProvider("banners", false, true);
    AddProvider("videos", true, false);
    AddProvider("more", true, true);
    host.ShowAd(0);
    EXPECT_EQ(log, std::vector<std::string>{"videos video StartBonus"});
}

TEST_F(GameAdHostTest, ReportsReachTheDialogThatAsked)
{
    host.OnVideoRewarded("AddLife");
    host.OnVideoRewarded("StartBonus");
    // No dialog owns this placement, so neither report about it may reach a handler.
    host.OnVideoRewarded("Elsewhere");
    host.OnVideoFailed("AddLife");
    host.OnVideoFailed("Elsewhere");
    const std::string box = "box " + Engine::WideToUtf8(Engine::StringTable::Get("no_video_title"));
    EXPECT_EQ(log,
              (std::vector<std::string>{"life reward", "booster reward", box, "life failed", box}));
}

TEST_F(GameAdHostTest, InterstitialsAreRationed)
{
    AddProvider("videos", true, false);
    AddProvider("banners", false, true);
    // Only 100 has passed since the last interstitial and no level has been loaded, so the first
    // request is refused.
    host.InterstitialTimer.Now = 1000;
    host.InterstitialTimer.Time = 900;
    host.ShowInterstitial();
    EXPECT_TRUE(log.empty());

    for (int i = 0; i < 3; ++i)
    {
        host.OnLevelLoaded();
    }
    // The clock has not moved; the three loaded levels alone let this one through. It goes to the
    // second provider, as the first has no interstitial.
    host.ShowInterstitial();
    EXPECT_EQ(log, std::vector<std::string>{"banners interstitial"});
    EXPECT_EQ(host.LevelStartCounter, 3);
    // Showing one restarts the pause from the current time, while the level counter keeps its 3.
    EXPECT_EQ(host.InterstitialTimer.Time, 1000);

    // Once the pause is over the counter does not matter.
    host.InterstitialTimer.Now = 1300;
    // Now 300 has passed since the last one, against the 100 that was too short before.
    host.ShowInterstitial();
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
