#pragma once
// A fresh profile for each test: empty data and per-user folders, every profile global at its
// start value, gameplay defaults, a fixed clock and a fixed random seed.

#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/Clock.h"
#include "Engine/Platform/Random.h"
#include "Engine/Services/PlatformHosts.h"
#include "Engine/Strings/StringTable.h"
#include "game/play/Tutorials.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/Buildings.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/LivesRefillTimer.h"
#include "game/profile/RemotePushTimers.h"
#include "game/profile/Settings.h"
#include "game/profile/SpecialOffers.h"
#include "game/profile/Statistics.h"
#include "game/values/GameplaySettings.h"
#include "support/FileSystemTest.h"
#include "support/Fixtures.h"
#include "support/ProfileReset.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ProfileTesting
{

// 2024-03-01 12:00:00 UTC.
constexpr int64_t kNow = 1709294400;

// Records what reaches the platform notification object.
class RecordingNotifications : public Engine::NotificationsImpl
{
public:
    void SetListener(Engine::Notifications*) override { calls.push_back("listener"); }
    void Schedule(const std::string& name, const std::string& body, const std::string&,
                  const std::string&, int32_t, int32_t fireTime) override
    {
        calls.push_back("schedule " + name + " " + std::to_string(fireTime - kNow));
        bodies.push_back(body);
    }
    void Cancel(const std::string& name) override { calls.push_back("cancel " + name); }
    void SetCallback(Callback) override { calls.push_back("callback"); }

    std::vector<std::string> calls;
    std::vector<std::string> bodies;
};

inline std::string ReadFile(const std::string& path)
{
    return Engine::Testing::ReadWholeFile(path);
}

inline std::string Fixture(const std::string& name)
{
    return Engine::Testing::ReadFixture("profile/" + name);
}

class ProfileTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        Engine::FileSystem::Init();
        Engine::TestClock::Set(Engine::UnixTime{kNow, 0});
        Engine::GameSrand(1);
        GameplaySettings::SetDefaults();
        Settings::SetDefaults();
        ResetProfile();
    }

    void TearDown() override
    {
        ResetProfile();
        Engine::TestClock::Set(std::nullopt);
        FileSystemTest::TearDown();
    }

    static void ResetProfile() { ResetProfileGlobals(); }

    // Puts a scrambled file into the data folder and indexes it.
    void PutScrambledData(const std::string& name, std::string text)
    {
        Engine::ScrambleBytes(text);
        Put("data/" + name, text);
        Engine::FileSystem::Init();
    }

    // Puts a scrambled file into the per-user folder and indexes it.
    void PutSave(const std::string& name, std::string text)
    {
        Engine::ScrambleBytes(text);
        Put("user/" + name, text);
        Engine::FileSystem::Init();
    }

    // The descrambled text of a save, or "" when it was never written.
    std::string SavedText(const std::string& name = "settings.txt") const
    {
        std::string text = Get("user/" + name);
        Engine::ScrambleBytes(text);
        return text;
    }

    bool SettingsSaved() const { return !Get("user/settings.txt").empty(); }
};

} // namespace ProfileTesting
