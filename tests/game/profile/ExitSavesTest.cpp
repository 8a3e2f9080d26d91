#include "game/profile/Settings.h"
#include "game/profile/StatsTestSupport.h"
#include "game/shell/MainLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using StatsTesting::kNow;

class ExitSavesTest : public StatsTesting::StatsTest
{
};

TEST_F(ExitSavesTest, StartAndExitKeepTheProfileFiles)
{
    PutScrambled("data/ad.desc", "<DestroyChipsAchievement>\n{\nId=Chips\nSteps={ 100 }\n}\n");
    AchievementManager::LoadDescriptions();
    // The exit record reports the lives; earlier tests may have left some in the purse.
    Settings::Money[2] = 0;
    MainLoop::StartUp();
    EXPECT_EQ(RfmData::Activations, std::vector<int64_t>{kNow});
    EXPECT_EQ(TheStatistics().SessionStartTime, kNow);

    Engine::TestClock::Set(Engine::UnixTime{kNow + 125, 0});
    FireChipsDestroyed(12);
    MainLoop::OnExit();
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"Initialize", "AppStart",
                                        "SessionFinished (-1,0) 0 125 0 0 32", "AppExit"}));
    EXPECT_NE(SavedText("rfm.txt").find("Activations={ 1709294400 }"), std::string::npos);
    EXPECT_NE(SavedText("ap.txt").find("Value=12"), std::string::npos);
    // Sessions are not counted yet, so the statistics are not written.
    EXPECT_TRUE(Get("user/statistics.txt").empty());

    TheStatistics().CurrentGameSession = 1;
    MainLoop::OnExit();
    EXPECT_NE(SavedText("statistics.txt").find("\"CurrentGameSession\" : 1"), std::string::npos);
}

} // namespace
