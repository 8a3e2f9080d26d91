#pragma once
// A fresh social state on top of a fresh profile: no players, no requests, no promotion items,
// every online setting empty, a recording analytics listener and a recording message box.

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Render/TextureManager.h"
#include "game/profile/Analytics.h"
#include "game/profile/CrossPromo.h"
#include "game/profile/OnlineConfig.h"
#include "game/profile/Players.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/RecordingAnalyticsListener.h"
#include "game/profile/RequestStore.h"

#include <string>
#include <utility>
#include <vector>

namespace SocialTesting
{

using ProfileTesting::kNow;

inline std::string Fixture(const std::string& name)
{
    return ProfileTesting::Fixture("social/" + name);
}

class SocialTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        Reset();
        Analytics::Listeners().push_back(&listener);
        Engine::SetMessageBoxHook([this](const std::u16string& caption, const std::u16string& text)
                                  { boxes.emplace_back(caption, text); });
    }

    void TearDown() override
    {
        Engine::SetMessageBoxHook({});
        Reset();
        ProfileTest::TearDown();
    }

    static void Reset()
    {
        Players::Clear();
        RequestStore::Clear();
        CrossPromo::Init();
        TheOnlineConfig() = OnlineConfig();
        TheStatistics() = Statistics();
        Analytics::Listeners().clear();
        Engine::TextureManager::DeleteAll();
        CurrentLevelId = LevelId();
    }

    // Puts "players.txt" into the per-user folder the way the game writes it.
    void PutPlayers(const std::string& utf8Document)
    {
        Put("user/players.txt", Engine::EncodeWideText(Engine::Utf8ToWide(utf8Document), true));
        Engine::FileSystem::Init();
    }

    bool Saved(const std::string& name) const { return !Get("user/" + name).empty(); }

    StatsTesting::RecordingAnalyticsListener listener;
    std::vector<std::pair<std::u16string, std::u16string>> boxes;
};

} // namespace SocialTesting
