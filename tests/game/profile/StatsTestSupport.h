#pragma once
// A fresh statistics, analytics and achievements state for each test: empty data and per-user
// folders, a fixed clock, no listeners but the recording one.

#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/Clock.h"
#include "game/play/GameScene.h"
#include "game/profile/Analytics.h"
#include "game/profile/RecordingAnalyticsListener.h"
#include "game/profile/RfmData.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/profile/achievements/AchievementManager.h"
#include "game/profile/achievements/AchievementStars.h"
#include "support/FileSystemTest.h"
#include "support/Fixtures.h"

#include <fstream>
#include <iterator>
#include <string>

namespace StatsTesting
{

// 2024-03-01 12:00:00 UTC.
constexpr int64_t kNow = 1709294400;

inline std::string Fixture(const std::string& name)
{
    return Engine::Testing::ReadFixture("profile/stats/" + name);
}

// A file of the source tree, such as the shipped content.
inline std::string ReadSource(const std::string& relative)
{
    return Engine::Testing::ReadSourceFile(relative);
}

class StatsTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        Engine::FileSystem::Init();
        Engine::TestClock::Set(Engine::UnixTime{kNow, 0});
        Reset();
        Analytics::Listeners().push_back(&listener);
    }

    void TearDown() override
    {
        Reset();
        Engine::TestClock::Set(std::nullopt);
        FileSystemTest::TearDown();
    }

    static void Reset()
    {
        TheStatistics() = Statistics();
        TheStatistics().MoneyEarned.fill(0);
        TheStatistics().MoneySpent.fill(0);
        RfmData::Clear();
        RfmData::PlayingDay = 0;
        Analytics::Listeners().clear();
        Analytics::Initialized = false;
        ThePurchaseContext = PurchaseContext();
        AchievementManager::Clear();
        AchievementStars::BestOfCurrentLevel = AchievementStars::PackStarsOfCurrentLevel;
        AchievementStars::OfFinishedLevel = GameScene::StarsOfFinishedLevel;
        Settings::TotalGameTime = 0;
    }

    void PutScrambled(const std::string& relative, std::string text)
    {
        Engine::ScrambleBytes(text);
        Put(relative, text);
        Engine::FileSystem::Init();
    }

    // The descrambled text of a save, or "" when it was never written.
    std::string SavedText(const std::string& name) const
    {
        std::string text = Get("user/" + name);
        Engine::ScrambleBytes(text);
        return text;
    }

    RecordingAnalyticsListener listener;
};

} // namespace StatsTesting
