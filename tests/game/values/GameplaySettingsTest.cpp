/*
 * Feeds small key=value texts to the gameplay settings and checks the values and the lookups built
 * on them. The settings are globals: Read overwrites the keys its text gives and leaves the
 * others, so successive reads within a test build on each other. SetDefaults restores the values
 * and ResetRunIndices the positions picked for a run, which is why the fixtures reset around their
 * tests. The last tests go through a scrambled file and through the real content file.
 */
#include "game/values/GameplaySettings.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Files/Scrambler.h"
#include "support/FileSystemTest.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace GS = GameplaySettings;
using Ints = std::vector<int32_t>;

class GameplaySettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GS::SetDefaults();
        GS::ResetRunIndices();
    }
    void TearDown() override
    {
        GS::SetDefaults();
        GS::ResetRunIndices();
    }
    static void Read(const std::string& text) { GS::Read(Engine::DescNode(text)); }
};

TEST_F(GameplaySettingsTest, DefaultsStandWhereTheFileIsSilent)
{
    // SetUp has already set the defaults, so without this read the checks would pass even if
    // SetDefaults did nothing.
    Read("LivesMaxValue=9\nScorePerTile={ 10, 20 }\n");
    GS::SetDefaults();
    EXPECT_EQ(GS::LivesMaxValue, 5);
    EXPECT_EQ(GS::LivesRefillTime, 3600);
    EXPECT_FLOAT_EQ(GS::EndLevelBonusTimeStep, 2.0f);
    EXPECT_EQ(GS::RateGameStartLevel, (LevelId{10, 0}));
    EXPECT_EQ(GS::NotificationPermissionRequestAtLevel, (LevelId{-1, 0}));
    EXPECT_TRUE(GS::ScorePerTile.empty());
    EXPECT_TRUE(GS::MapAutoOpenNextLevel.empty());

    // A key with nothing after its equals sign counts as absent and keeps the default, unlike a
    // list's empty braces, which clear it. Unknown keys are ignored.
    Read("RemotePushCooldown=\nExtraMovesValue=\nUnknownKey=3\n");
    EXPECT_FLOAT_EQ(GS::RemotePushCooldown, 4.0f);
    EXPECT_EQ(GS::ExtraMovesValue, 5);
}

TEST_F(GameplaySettingsTest, ScalarsAndListsFollowTheGetterRules)
{
    Read("ScorePerTile={ 10, 20 }\nWheelReward={ 1 2 3 }\n");
    Read("ScorePerTile={ }\nLivesMaxValue=7x\nExtraTimeValue=abc\nLivesMaxValue=2\n"
         "BoosterTutorialLevel={ level001, level002 }\n");
    EXPECT_TRUE(GS::ScorePerTile.empty()) << "a present list key replaces the list";
    EXPECT_EQ(GS::WheelReward, (Ints{1, 2, 3})) << "an absent list key keeps it";
    EXPECT_EQ(GS::LivesMaxValue, 7) << "the first pair counts, read as atoi";
    EXPECT_EQ(GS::ExtraTimeValue, 0);
    EXPECT_EQ(GS::BoosterTutorialLevel, (std::vector<std::string>{"level001", "level002"}));
}

TEST_F(GameplaySettingsTest, LevelKeysNeedTwoNumbers)
{
    // A lone 12 is dropped whole: the level stays {10, 0} and does not become {12, 0}.
    Read("RateGameStartLevel=12\nSurveyGameStartLevel={ 40, 0, 9 }\n"
         "TutorialStartLevel={ 4, 1 }\n");
    EXPECT_EQ(GS::RateGameStartLevel, (LevelId{10, 0}));
    EXPECT_EQ(GS::SurveyGameStartLevel, (LevelId{40, 0}));
    EXPECT_EQ(GS::TutorialStartLevel, (LevelId{4, 1}));
    EXPECT_EQ(GS::TutorialCompleteLevel, (LevelId{6, 0})) << "no numbers lent from another key";
}

TEST_F(GameplaySettingsTest, IdleWeightsBecomeRunningSumsAndLevelListsPairUp)
{
    struct Case
    {
        const char* value;
        Ints sums;
    };
    // Each entry is the sum so far: { 2, 0, 3 } gives 2, 2+0=2, 2+3=5, so a zero weight repeats
    // the sum before it. A bare number is a list of one.
    const Case cases[] = {{"5", {5}}, {"{ 2, 0, 3 }", {2, 2, 5}}, {"{ 1 2 3 }", {1, 3, 6}}};
    for (const Case& c : cases)
    {
        Read(std::string("ChipIdleAnimationWeights=") + c.value + "\n");
        EXPECT_EQ(GS::ChipIdleAnimationWeights, c.sums) << c.value;
    }
    // The 7 has no partner and is dropped, leaving one level.
    Read("MapAutoOpenNextLevel={ 5, 0, 7 }\n");
    EXPECT_EQ(GS::MapAutoOpenNextLevel, (std::vector<LevelId>{{5, 0}}));
    Read("MapAutoOpenNextLevel={ 3, 0, 4, 1 }\n");
    EXPECT_EQ(GS::MapAutoOpenNextLevel, (std::vector<LevelId>{{3, 0}, {4, 1}}));
}

TEST_F(GameplaySettingsTest, BonusRefillTakesThePairBeforeTheFirstHigherThreshold)
{
    // The list alternates threshold and share. For 4 the first higher threshold is 5, so the pair
    // before it gives 0.5; for 2 there is no pair before 3, so 0; for 50 the last full pair gives
    // 1. The trailing 9 has no share and is ignored.
    Read("BonusRefill={ 3, 0.5, 5, 1, 9 }\n");
    const std::pair<int, float> cases[] = {{2, 0}, {3, 0.5f}, {4, 0.5f}, {5, 1}, {50, 1}};
    for (const auto& [x, share] : cases)
    {
        EXPECT_FLOAT_EQ(GS::GetBonusRefill(x), share) << x;
    }
    Read("BonusRefill={ }\n");
    EXPECT_FLOAT_EQ(GS::GetBonusRefill(10), 0);
}

TEST_F(GameplaySettingsTest, LineAndAreaBonusesFollowTheRunIndices)
{
    // The run indices start at 0, so the first entries, 1 and 5, apply. The step can change the
    // line kind: entry 1 comes back as 2 for an upward step.
    Read("LightningBonus={ 1, 3 }\nBombBonus={ 5, 2 }\n");
    // The kinds by the numbers the file gives.
    EXPECT_EQ(BonusNumber(GS::GetLightningBonus(3)), 1) << "a rightward step";
    EXPECT_EQ(BonusNumber(GS::GetLightningBonus(0)), 2) << "an upward step";
    EXPECT_EQ(BonusNumber(GS::GetBonusForChip(2)), 1);
    EXPECT_EQ(BonusNumber(GS::GetBonusForChip(5)), 5);
    EXPECT_EQ(BonusNumber(GS::GetBonusForChip(8)), 5);
    GS::LightningBonusIndex = 1;
    GS::BombBonusIndex = 1;
    EXPECT_EQ(BonusNumber(GS::GetLightningBonus(1)), 3);
    EXPECT_EQ(GS::GetBombBonus(), BonusKind::None) << "only kinds 4 and 5 are area bonuses";
    // Index 2 is just past the two entries and -1 lies before the first; both give None.
    GS::LightningBonusIndex = 2;
    GS::BombBonusIndex = -1;
    EXPECT_EQ(GS::GetLightningBonus(3), BonusKind::None);
    EXPECT_EQ(GS::GetBombBonus(), BonusKind::None);

    GS::SelectStartBonuses({11, 2, 0});
    EXPECT_EQ(GS::LightningAtStartIndex, 1);
    EXPECT_EQ(GS::WildcardAtStartIndex, 1);
    GS::SelectStartBonuses({0, 12, 5});
    EXPECT_EQ(GS::LightningAtStartIndex, 2) << "a later id overrides";
    // The two kinds of index reset differently: LightningBonusIndex to 0, the first entry, the
    // AtStart ones to -1, which is no list position.
    GS::ResetRunIndices();
    EXPECT_EQ(GS::LightningBonusIndex, 0);
    EXPECT_EQ(GS::WildcardAtStartIndex, -1);
    EXPECT_EQ(GS::LightningAtStartIndex, -1);
    EXPECT_EQ(GS::BombAtStartIndex, -1);
}

TEST_F(GameplaySettingsTest, BoosterOffersWheelAndDailyRewards)
{
    std::vector<int32_t> prices{99};
    std::vector<int32_t> counts;
    GS::GetBoosterOffer(0, prices, counts);
    EXPECT_EQ(prices, (Ints{99})) << "no options with empty lists";

    Read("BoosterOfferNumber=2\nBoosterPrice={ 0 1 2 3 4 5 6 7 }\n"
         "BoosterNumberToBuy={ 10 11 12 13 14 15 16 }\n");
    // With two options per booster, booster 3 starts at 3*2=6. Option 6 has price 6 and count 16;
    // option 7 has a price but no count, so neither list gets it. Booster 13 would start at 26,
    // past both lists.
    GS::GetBoosterOffer(3, prices, counts);
    EXPECT_EQ(prices, (Ints{99, 6})) << "appended; the option past the counts is skipped";
    EXPECT_EQ(counts, (Ints{16}));
    GS::GetBoosterOffer(13, prices, counts);
    EXPECT_EQ(prices.size(), 2u);

    // The first spin is free, the second costs 5 and the next ones 3 more each.
    const int32_t spinCosts[] = {0, 5, 8, 11};
    for (int32_t spins = 0; spins < 4; ++spins)
    {
        EXPECT_EQ(GS::GetWheelSpinCost(spins), spinCosts[spins]);
    }

    // Days and amounts pair by position: day 3 finds 30, day 7 sits where no amount exists, and
    // day 4 is not listed.
    Read("DailyBonusBigRewardDay={ 3, 7, 7 }\nDailyBonusBigRewardNum={ 30 }\n");
    EXPECT_EQ(GS::GetDailyBonusBigRewardNum(3), 30);
    EXPECT_EQ(GS::GetDailyBonusBigRewardNum(7), 0) << "the amount list is shorter";
    EXPECT_EQ(GS::GetDailyBonusBigRewardNum(4), 0);
}

TEST_F(GameplaySettingsTest, CombineBonusCountsMergesChainBonuses)
{
    struct Case
    {
        std::array<int32_t, 7> in;
        std::array<int32_t, 7> out;
        int32_t extra;
    };
    // In the fifth row the line at index 2 merges with the plus at 4 into an area at 5, while the
    // ones at 0, 3 and 6 stay.
    const Case cases[] = {
        {{0, 1, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 1, 0}, 0}, // a line with a plus
        {{0, 2, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0}, 0}, // two lines
        {{0, 0, 0, 0, 0, 2, 0}, {0, 0, 0, 1, 0, 1, 0}, 0}, // two areas
        {{0, 0, 0, 0, 2, 0, 0}, {0, 0, 0, 0, 0, 1, 0}, 0}, // two plus
        {{1, 0, 1, 1, 1, 0, 1}, {1, 0, 0, 1, 0, 1, 1}, 3},
        {{0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        std::array<int32_t, 7> k = c.in;
        // Starting from -1 shows that the call sets extra itself, even when the result is 0.
        int32_t extra = -1;
        GS::CombineBonusCounts(k, extra);
        EXPECT_EQ(k, c.out);
        EXPECT_EQ(extra, c.extra);
    }
}

class GameplaySettingsFileTest : public Engine::Testing::FileSystemTest
{
protected:
    void TearDown() override
    {
        GS::SetDefaults();
        FileSystemTest::TearDown();
    }
};

TEST_F(GameplaySettingsFileTest, LoadsTheScrambledFileOrKeepsDefaults)
{
    // No file exists yet, so this Load must leave the defaults alone.
    Engine::FileSystem::Init();
    GS::Load("gameplay.desc");
    EXPECT_EQ(GS::LivesMaxValue, 5);

    std::string text = "LivesMaxValue=8\n";
    Engine::ScrambleBytes(text);
    Put("data/gameplay.desc", text);
    Engine::FileSystem::Init();
    GS::Load("gameplay.desc");
    EXPECT_EQ(GS::LivesMaxValue, 8);
    // Release keeps the loaded values; TearDown has to restore the defaults.
    GS::Release();
    EXPECT_EQ(GS::LivesMaxValue, 8);
}

} // namespace

namespace
{

TEST(GameplayContent, WritesEveryKeyOnceWithFullBoosterLists)
{
    const std::string text = Engine::Testing::ReadSourceFile("content/gameplay.desc");
    std::map<std::string, int> seen;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t equals = line.find('=');
        // Only a // at the very start marks a comment, and the key is taken with any spaces before
        // the equals sign.
        if (equals != std::string::npos && !line.starts_with("//"))
        {
            ++seen[line.substr(0, equals)];
        }
    }
// Expands to one check per setting. A setting missing from the content file reads as 0 here and
// fails under its own name; a new key also means raising the 75 below.
#define QS_EXPECT_KEY(kind, name, value) EXPECT_EQ(seen[#name], 1) << #name;
    QS_GAMEPLAY_VALUES(QS_EXPECT_KEY)
#undef QS_EXPECT_KEY
    EXPECT_EQ(seen.size(), 75u) << "no key the game does not read";

    GS::Read(Engine::DescNode(text));
    for (const auto* list :
         {&GS::BoosterPrice, &GS::BoosterNumberToBuy, &GS::BoosterUnlockLevel,
          &GS::BoosterEarlyUnlockPrice, &GS::BoosterRefillLevel, &GS::BoosterRefillTime})
    {
        EXPECT_EQ(list->size(), 13u);
    }
    // This test has no fixture to clean up after it, so it resets the globals itself.
    GS::SetDefaults();
}

} // namespace
