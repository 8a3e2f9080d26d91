#pragma once
// The dialogs test fixture with the shop, lives refill, booster information and special offer
// layouts shipped, a recording analytics listener and the message boxes recorded, the store
// empty and the lives refill's video handlers given to the ad host.

#include "game/dialogs/SocialDialogTestSupport.h"

#include "Engine/Services/Store.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/RefillLivesScene.h"
#include "game/profile/Analytics.h"
#include "game/profile/GameAdHost.h"
#include "game/profile/RecordingAnalyticsListener.h"
#include "game/profile/Settings.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/values/LevelId.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace StoreDialogTesting
{

inline const char* const kLayouts[] = {
    "shop.desc",        "shop.colors",        "refilllives.desc",  "refilllives.colors",
    "boosterinfo.desc", "boosterinfo.colors", "specialoffer.desc", "specialoffer.colors",
    "resources.desc",   "resources.colors",
};

class StoreDialogTest : public SocialDialogTesting::SocialDialogTest
{
protected:
    void SetUp() override
    {
        SocialDialogTest::SetUp();
        for (const char* name : kLayouts)
        {
            PutScrambledData(name, ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) +
                                                            "/content/layouts/" + name));
        }
        Engine::FileSystem::Init();
        Engine::Store::Products.clear();
        Engine::Store::Offers.clear();
        Analytics::Listeners().clear();
        Analytics::Listeners().push_back(&events);
        savedReward_ = TheGameAdHost().RewardHandlers;
        savedFailure_ = TheGameAdHost().FailureHandlers;
        RefillLivesScene::ConnectVideoHandlers();
        Use(TheAddMoneyScene());
        Use(TheRefillLivesScene());
        // The level the dialogs' events name.
        CurrentLevelId = {7, 0};
        TheRefillLivesScene().VideoRequested = false;
    }

    void TearDown() override
    {
        TheRefillLivesScene().VideoRequested = false;
        CurrentLevelId = LevelId{};
        TheGameAdHost().RewardHandlers = savedReward_;
        TheGameAdHost().FailureHandlers = savedFailure_;
        Analytics::Listeners().clear();
        Engine::Store::Products.clear();
        Engine::Store::Offers.clear();
        SocialDialogTest::TearDown();
    }

    // The store's list as a provider would file it.
    static void FileProducts(const std::vector<std::string>& ids)
    {
        for (const std::string& id : ids)
        {
            Engine::Store::AddProduct(id, "Pack " + id, "$" + id);
        }
    }

    // The events of a kind the listener recorded, in order.
    std::vector<std::string> Events(const std::string& kind) const
    {
        std::vector<std::string> found;
        std::copy_if(events.calls.begin(), events.calls.end(), std::back_inserter(found),
                     [&](const std::string& call) { return call.rfind(kind + " ", 0) == 0; });
        return found;
    }

    bool SettingsSaved() const { return std::filesystem::exists(Root / "user" / "settings.txt"); }
    void ForgetSettingsFile() { std::filesystem::remove(Root / "user" / "settings.txt"); }

    StatsTesting::RecordingAnalyticsListener events;

private:
    decltype(GameAdHost::RewardHandlers) savedReward_;
    decltype(GameAdHost::FailureHandlers) savedFailure_;
};

} // namespace StoreDialogTesting
