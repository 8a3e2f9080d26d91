/*
 * Feeds scripted game signals to the achievements and checks the count or flag that each one ends
 * with. A test writes description text to the test's data folder, loads it through
 * AchievementManager, fires signals and looks the result up by id. The signals, the statistics and
 * the manager are shared global state, which the base fixture resets before and after each test.
 * Descriptions have to be loaded before signals are fired or progress is read, because both act on
 * achievements that already exist. The first two tests cover GameSignal alone, as the rest depend
 * on its calling order and on disconnecting.
 */
#include "game/profile/StatsTestSupport.h"
#include "game/profile/achievements/AllBoostersAchievement.h"
#include "game/profile/achievements/StepsAchievement.h"
#include "game/profile/achievements/TriggerAchievement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

class AchievementsTest : public StatsTesting::StatsTest
{
protected:
    // Replaces the description file and loads it. A test may call this again to start over: the
    // load builds new achievements, so counts and flags return to their start until LoadProgress
    // restores them.
    void LoadContent(const std::string& text)
    {
        PutScrambled("data/ad.desc", text);
        AchievementManager::LoadDescriptions();
    }

    // Gives -1 both for an id that was not loaded and for an achievement that does not count
    // steps, which keeps those cases apart from a real count of 0.
    static int32_t ValueOf(const std::string& id)
    {
        auto* steps = dynamic_cast<StepsAchievement*>(AchievementManager::Find(id));
        return steps != nullptr ? steps->Value : -1;
    }

    // False may also mean that the id is missing or is not a trigger, so an expected false proves
    // little alone. The tests pair it with an expected true for the same id.
    static bool TriggeredOf(const std::string& id)
    {
        auto* trigger = dynamic_cast<TriggerAchievement*>(AchievementManager::Find(id));
        return trigger != nullptr && trigger->Triggered;
    }

    // A chain as the board reports it: statistics first, then the signal.
    static void Chain(int length, int bonuses = 0)
    {
        TheStatistics().RecordChain(length, {});
        ChainMatchedSignal.Fire(length, length, bonuses);
    }

    // One level played to its finish with these stars, over a best of `best`.
    static void PlayLevel(int32_t best, int32_t stars)
    {
        // Both star sources are replaced before the first signal, so a listener sees this play's
        // numbers whether it asks at the start or at the finish. The lambdas capture by value
        // because they outlive this call; Reset puts the usual sources back.
        AchievementStars::BestOfCurrentLevel = [best] { return best; };
        AchievementStars::OfFinishedLevel = [stars] { return stars; };
        TheStatistics().OnLevelStart();
        LevelStartedSignal.Fire();
        LevelCompletedSignal.Fire();
    }
};

TEST_F(AchievementsTest, LastConnectedListenerRunsFirst)
{
    GameSignal<int> signal;
    std::vector<std::string> order;
    signal.Connect([&](int n) { order.push_back("A" + std::to_string(n)); });
    const auto b = signal.Connect([&](int n) { order.push_back("B" + std::to_string(n)); });
    // B was connected last and runs first, giving B1 then A1. With B gone, the second call adds A2
    // alone.
    signal.Fire(1);
    signal.Disconnect(b);
    signal.Fire(2);
    EXPECT_EQ(order, (std::vector<std::string>{"B1", "A1", "A2"}));
}

TEST_F(AchievementsTest, ListenerMayDisconnectItselfWhileItRuns)
{
    GameSignal<> signal;
    int calls = 0;
    // Declared ahead of the lambda, which captures it by reference: the connection is known once
    // Connect has returned, and the listener reads it later, when it runs.
    GameSignal<>::Connection self = nullptr;
    signal.Connect([&] { ++calls; });
    self = signal.Connect(
        [&]
        {
            ++calls;
            signal.Disconnect(self);
        });
    // The self-removing listener runs first, and the plain one must still be reached after the
    // list changed under the loop. That makes 2 calls here and 1 in the next Fire, 3 in total.
    signal.Fire();
    signal.Fire();
    EXPECT_EQ(calls, 3);
}

TEST_F(AchievementsTest, ShippedContentHoldsEveryClass)
{
    LoadContent(StatsTesting::ReadSource("content/ad.desc"));
    // Kept in alphabetical order, since the vectors are compared element by element and the
    // manager yields its achievements sorted by id. A new entry in the shipped content needs its
    // id here as well.
    const std::vector<std::string> ids = {
        "BigTurns",    "BombFan",       "BonusChains", "BonusMaker",     "ChainStreak",
        "ChipBreaker", "FullToolbox",   "LongChains",  "ObstacleBuster", "PerfectLevels",
        "ShuffleFan",  "StarCollector", "TileCleaner",
    };
    std::vector<std::string> loaded;
    for (const auto& [id, achievement] : AchievementManager::Achievements())
    {
        loaded.push_back(id);
    }
    EXPECT_EQ(loaded, ids);
}

// Covers the step-counting classes with limits that the scripts test from both sides. Two entries
// share UseBoosterAchievement and differ in Type, one has no Steps, and one has a tag that matches
// no class.
const char* const kScriptDesc = R"(
<DestroyChipsAchievement>
{
   Id=Chips
   Steps={ 100, 500, 1000 }
}
<DestroyTilesAchievement>
{
   Id=Tiles
   Steps={ 10, 20 }
}
<DestroyObstaclesAchievement>
{
   Id=Obstacles
   Steps={ 5 }
}
<CreateBonusesAchievement>
{
   Id=Bonuses
   Steps={ 50 }
}
<ChainAchievement>
{
   Id=Chains
   Steps={ 50 }
   MinChainLength=6
}
<ScoreForTurnAchivevement>
{
   Id=Turns
   Steps={ 50 }
   MinScore=3000
}
<MatchWithBonusesAchievement>
{
   Id=BonusChains
   Steps={ 50 }
   MinBonusesInChain=2
}
<UseBoosterAchievement>
{
   Id=Shuffles
   Steps={ 50 }
   Type=Shuffle
}
<UseBoosterAchievement>
{
   Id=Rainbows
   Steps={ 50 }
   Type=Rainbow
}
<DestroyChipsAchievement>
{
   Id=NoSteps
}
<UnknownAchievement>
{
   Id=Unknown
   Steps={ 50 }
}
)";

// One script run against freshly loaded descriptions, with the value then expected for the id; -1
// expects the id not to be loaded.
struct ScriptCase
{
    const char* id;
    std::function<void()> script;
    int32_t expected;
};

TEST_F(AchievementsTest, CountFromScriptedSignals)
{
    // Counts stop at the last step: 700 + 500 chips give 1000, not 1200. The second Chips case
    // adds 5 after the largest 32-bit value, where an unclamped sum would overflow. Limits are
    // inclusive: of chains 5, 6 and 20 two reach MinChainLength=6, and a turn of 3000 counts where
    // 2999 does not. An entry without Steps loads but stays at 0.
    const ScriptCase cases[] = {
        {"Chips", [] { FireChipsDestroyed(700), FireChipsDestroyed(500); }, 1000},
        {"Chips", [] { FireChipsDestroyed(2147483647), FireChipsDestroyed(5); }, 1000},
        {"Tiles", [] { TilesDestroyedSignal.Fire(7); }, 7},
        {"Obstacles", [] { ObstacleDestroyedSignal.Fire(), ObstacleDestroyedSignal.Fire(); }, 2},
        {"Bonuses", [] { FireBonusesCreated(3), FireBonusesCreated(4); }, 7},
        {"Chains", [] { Chain(5), Chain(6), Chain(20); }, 2},
        {"Turns", [] { TurnScoredSignal.Fire(2999), TurnScoredSignal.Fire(3000); }, 1},
        {"BonusChains", [] { Chain(4, 1), Chain(4, 2), Chain(4, 3); }, 2},
        {"Shuffles", [] { FireBoosterUsed(3), FireBoosterUsed(4), FireBoosterUsed(3); }, 2},
        {"Rainbows", [] { FireBoosterUsed(-1), FireBoosterUsed(3); }, 0},
        {"NoSteps", [] { FireChipsDestroyed(30); }, 0},
        {"Unknown", [] { FireChipsDestroyed(30); }, -1},
    };
    for (const ScriptCase& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Loaded anew for each case, otherwise the second Chips case would begin at the 1000 left
        // by the first.
        LoadContent(kScriptDesc);
        c.script();
        EXPECT_EQ(ValueOf(c.id), c.expected);
    }
}

TEST_F(AchievementsTest, StarsCountTheGainOverTheBest)
{
    LoadContent("<StarsAchievement>\n{\nId=Stars\nSteps={ 100 }\n}\n"
                "<CompleteLevelsAchievement>\n{\nId=Perfect\nSteps={ 100 }\n"
                "MinStarsRequired=3\n}\n");
    // One star over a best of 0 adds 1, then 3 over 1 adds 2, making 3. The last play, 2 over 3,
    // is worse than the best and must add 0 rather than take one away.
    PlayLevel(0, 1);
    EXPECT_EQ(ValueOf("Stars"), 1);
    PlayLevel(1, 3);
    EXPECT_EQ(ValueOf("Stars"), 3);
    PlayLevel(3, 2);
    EXPECT_EQ(ValueOf("Stars"), 3);

    // A second load drops the progress made above, so the three plays below start from 0.
    LoadContent("<CompleteLevelsAchievement>\n{\nId=Perfect\nSteps={ 100 }\n"
                "MinStarsRequired=3\n}\n");
    PlayLevel(0, 1);
    PlayLevel(1, 2);
    PlayLevel(2, 3);
    // The three plays that improve on a best below 3 bring the value to 3; replaying a level whose
    // best is already 3 adds nothing.
    EXPECT_EQ(ValueOf("Perfect"), 3);
    PlayLevel(3, 3);
    EXPECT_EQ(ValueOf("Perfect"), 3);
}

TEST_F(AchievementsTest, ChainsInARowWithinOneLevel)
{
    LoadContent("<ChainsInRowAchievement>\n{\nId=Streak\nMinSequenceLength=3\n"
                "MinChainLength=6\n}\n<ChainsInRowAchievement>\n{\nId=Odd\n"
                "MinSequenceLength=1\nMinChainLength=40\n}\n");
    TheStatistics().OnLevelStart();
    // Streak needs three chains of at least 6 in a row. 6 and 9 make two, 3 breaks the run, 7 and
    // 6 make two again, and 8 completes it. Without the break, 7 would already have triggered it.
    Chain(6);
    Chain(9);
    Chain(3);
    Chain(7);
    Chain(6);
    EXPECT_FALSE(TriggeredOf("Streak"));
    Chain(8);
    EXPECT_TRUE(TriggeredOf("Streak"));
    // A length beyond the counters never triggers.
    EXPECT_FALSE(TriggeredOf("Odd"));
}

TEST_F(AchievementsTest, AllBoostersInOneLevel)
{
    LoadContent("<AllBoostersAchievement>\n{\nId=All\n}\n");
    LevelStartedSignal.Fire();
    // Booster 7 is left out here and used after the next level start. Between them the two levels
    // cover 3 to 7, which must not be enough, as a new level forgets the boosters used before.
    for (int id : {3, 4, 5, 6, 2, 8, 12})
    {
        FireBoosterUsed(id);
    }
    LevelStartedSignal.Fire();
    FireBoosterUsed(7);
    EXPECT_FALSE(TriggeredOf("All"));

    LevelStartedSignal.Fire();
    // Five boosters suffice, in reverse order, so neither the order nor ids 2, 8 and 12 matter.
    for (int id : {7, 6, 5, 4, 3})
    {
        FireBoosterUsed(id);
    }
    EXPECT_TRUE(TriggeredOf("All"));
    AchievementManager::SaveProgress();
    Engine::FileSystem::Init();
    // The new objects start untriggered, which shows that the flag seen after LoadProgress came
    // from the file.
    AchievementManager::LoadDescriptions();
    EXPECT_FALSE(TriggeredOf("All"));
    AchievementManager::LoadProgress();
    EXPECT_TRUE(TriggeredOf("All"));
}

TEST_F(AchievementsTest, ProgressFileRoundTrip)
{
    LoadContent(kScriptDesc + std::string("<AllBoostersAchievement>\n{\nId=All\n}\n"));
    FireChipsDestroyed(250);
    FireBoosterUsed(3);
    AchievementManager::SaveProgress();
    const std::string saved = SavedText("ap.txt");
    // Searching backwards from position 0 can match at the very start alone, so this checks the
    // prefix. Records are written in id order, with Triggered for a trigger and Value for a
    // counter.
    EXPECT_EQ(saved.rfind("<Progress>\n{\n   Id=All\n   Triggered=0\n}\n"
                          "<Progress>\n{\n   Id=BonusChains\n   Value=0\n}\n",
                          0),
              0u);
    EXPECT_NE(saved.find("   Id=Chips\n   Value=250\n"), std::string::npos);

    // Unknown ids are passed over; a missing key keeps the progress; values load unclamped.
    PutScrambled("user/ap.txt", saved + "<Progress>\n{\nId=Gone\nValue=9\n}\n"
                                        "<Progress>\n{\nId=Shuffles\n}\n"
                                        "<Progress>\n{\nId=Tiles\nValue=77\n}\n");
    // Fresh achievements take their values from the file alone. Shuffles keeps the 1 from its
    // first record because the appended one has no Value, and Tiles ends at 77, above its last
    // step of 20.
    LoadContent(kScriptDesc + std::string("<AllBoostersAchievement>\n{\nId=All\n}\n"));
    AchievementManager::LoadProgress();
    EXPECT_EQ(ValueOf("Chips"), 250);
    EXPECT_EQ(ValueOf("Shuffles"), 1);
    EXPECT_EQ(ValueOf("Tiles"), 77);
    EXPECT_EQ(AchievementManager::Find("Gone"), nullptr);
}

TEST_F(AchievementsTest, MissingFilesKeepStartProgress)
{
    AchievementManager::LoadDescriptions();
    EXPECT_TRUE(AchievementManager::Achievements().empty());
    // No achievement exists yet to hear this signal, so the chips are lost and the count after the
    // later load is 0.
    FireChipsDestroyed(5);
    LoadContent(kScriptDesc);
    AchievementManager::LoadProgress();
    EXPECT_EQ(ValueOf("Chips"), 0);
}

TEST_F(AchievementsTest, DuplicateIdKeepsTheFirstAndStaysDisconnected)
{
    std::string desc;
    // All twelve classes get the same id, and the keys that a class has no use for do no harm.
    // StarsAchievement comes first and is the one kept.
    for (const char* tag :
         {"StarsAchievement", "CompleteLevelsAchievement", "DestroyChipsAchievement",
          "ChainAchievement", "DestroyTilesAchievement", "DestroyObstaclesAchievement",
          "ScoreForTurnAchivevement", "ChainsInRowAchievement", "CreateBonusesAchievement",
          "MatchWithBonusesAchievement", "UseBoosterAchievement", "AllBoostersAchievement"})
    {
        desc += std::string("<") + tag + ">\n{\nId=Same\nSteps={ 100 }\nType=Shuffle\n}\n";
    }
    LoadContent(desc);
    ASSERT_EQ(AchievementManager::Achievements().size(), 1u);
    EXPECT_NE(dynamic_cast<StepsAchievement*>(AchievementManager::Find("Same")), nullptr);

    // Every discarded duplicate was connected to some signal; none may be called now.
    TheStatistics().OnLevelStart();
    LevelStartedSignal.Fire();
    TurnScoredSignal.Fire(9000);
    TilesDestroyedSignal.Fire(4);
    Chain(9, 4);
    FireChipsDestroyed(3);
    FireBonusesCreated(2);
    ObstacleDestroyedSignal.Fire();
    FireBoosterUsed(3);
    LevelCompletedSignal.Fire();
    // The kept entry counts stars, so the chips, chains, tiles and boosters fired above must leave
    // it at 0.
    EXPECT_EQ(ValueOf("Same"), 0);

    // Loading again destroys the first set too.
    AchievementManager::Clear();
    // There is nothing to compare here: the test passes if these signals reach no destroyed
    // achievement.
    LevelStartedSignal.Fire();
    FireBoosterUsed(3);
}

} // namespace
