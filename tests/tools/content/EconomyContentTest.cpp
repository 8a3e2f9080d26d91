// The shipped economy: what a player of the first ten levels can earn against what the game asks
// for. The diamonds come from the tutorial's gift and from the diamonds the boards drop on their
// listed moves (a diamond is won when a chain beside it or a bonus hits it); a player who wins
// half of those can pay for a full refill of lives, a continue after a lost level and a booster
// at least once, and a used-up booster comes back within a session of play.

#include "support/Fixtures.h"

#include "Engine/Desc/DescNode.h"
#include "game/board/LevelDesc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace
{

constexpr int32_t kBoosters = 13;
constexpr int32_t kLastLevel = 10;
// Longer than this and a booster does not come back while the player still plays.
constexpr int32_t kSessionMinutes = 30;

class EconomyContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        tuning = Engine::DescNode(Engine::Testing::ReadSourceFile("content/gameplay.desc"));
    }

    int32_t Int(const char* key) const
    {
        int32_t value = -1;
        EXPECT_TRUE(tuning.GetInt(key, value)) << key;
        return value;
    }

    std::vector<int32_t> List(const char* key) const
    {
        std::vector<int32_t> values;
        EXPECT_TRUE(tuning.GetIntList(key, values)) << key;
        return values;
    }

    Engine::DescNode tuning{std::string()};
};

// Each main level up to the tenth with its number and its file's text.
std::vector<std::pair<int32_t, std::string>> FirstLevels()
{
    std::vector<std::pair<int32_t, std::string>> levels;
    const std::regex name("level([0-9]{3})\\.lvl");
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QS_CONTENT_DIR) + "/levels"))
    {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name) && std::stoi(match[1].str()) <= kLastLevel)
        {
            levels.emplace_back(std::stoi(match[1].str()),
                                Engine::Testing::ReadWholeFile(entry.path()));
        }
    }
    return levels;
}

TEST_F(EconomyContentTest, EveryBoosterListHoldsEachBooster)
{
    const int32_t offers = Int("BoosterOfferNumber");
    ASSERT_GE(offers, 1);
    EXPECT_EQ(List("BoosterPrice").size(), static_cast<size_t>(kBoosters * offers));
    EXPECT_EQ(List("BoosterNumberToBuy").size(), static_cast<size_t>(kBoosters * offers));
    for (const char* key : {"BoosterUnlockLevel", "BoosterEarlyUnlockPrice", "BoosterRefillLevel",
                            "BoosterRefillTime"})
    {
        EXPECT_EQ(List(key).size(), static_cast<size_t>(kBoosters)) << key;
    }
}

TEST_F(EconomyContentTest, AUsedUpBoosterComesBackWithinASession)
{
    const std::vector<int32_t> minutes = List("BoosterRefillTime");
    for (size_t id = 0; id < minutes.size(); ++id)
    {
        EXPECT_GE(minutes[id], 1) << "booster " << id;
        EXPECT_LE(minutes[id], kSessionMinutes) << "booster " << id;
    }
}

TEST_F(EconomyContentTest, TheFirstTenLevelsPayForARefillAContinueAndABooster)
{
    int32_t gift = 0;
    int32_t dropped = 0;
    const int32_t shownFrom = Int("DiamondsUnlockedLevel");
    const std::regex grant("adddiamonds\\s*,\\s*([0-9]+)");
    for (const auto& [number, text] : FirstLevels())
    {
        SCOPED_TRACE("level " + std::to_string(number));
        for (std::sregex_iterator at(text.begin(), text.end(), grant), end; at != end; ++at)
        {
            gift += std::stoi((*at)[1].str());
        }
        LevelDesc level;
        level.LoadText("level.lvl", text, false);
        const auto drops = static_cast<int32_t>(level.DiamondsToFall.size());
        // Before the counter shows, a diamond won on the board would go nowhere to be seen.
        EXPECT_TRUE(drops == 0 || number > shownFrom) << drops << " diamonds drop";
        dropped += drops;
    }
    EXPECT_GT(dropped, 0) << "no board drops a diamond, though the shop says they are won in play";
    const int32_t purse = gift + dropped / 2;

    const std::vector<int32_t> boosterPrices = List("BoosterPrice");
    ASSERT_FALSE(boosterPrices.empty());
    const struct
    {
        const char* what;
        int32_t price;
    } prices[] = {
        {"a full refill of lives", Int("LivesFullRefillPrice")},
        {"extra moves after a lost level", Int("ExtraMovesLevelFailedPrice")},
        {"extra time after a lost level", Int("ExtraTimeLevelFailedPrice")},
        {"the cheapest booster", *std::min_element(boosterPrices.begin(), boosterPrices.end())},
    };
    for (const auto& p : prices)
    {
        EXPECT_GT(p.price, 0) << p.what;
        EXPECT_LE(p.price, purse) << p.what << " costs more than the " << gift << " diamonds given "
                                  << "and half the " << dropped << " dropped";
    }
}

} // namespace
