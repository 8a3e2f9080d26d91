/*
 * The tests here drive the static profile state through its text file: fill the globals, write,
 * compare with a stored fixture, reset, read back. The round trip depends on the offers being
 * loaded before a read, because saved offer state is matched to the loaded list by name. Damaged,
 * short or foreign input has to leave start values in place. The remaining tests call the
 * play-time, spending and prompt rules directly and check the results against the same globals.
 */
#include "game/profile/Settings.h"

#include "Engine/Platform/FrameTime.h"
#include "game/dialogs/DailyBonuses.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/shell/GlobalObjects.h"

#include <gtest/gtest.h>

namespace
{
using ProfileTesting::Fixture;
using ProfileTesting::kNow;

// Populate is called by the tests that want a filled profile and is not part of the setup, so the
// other tests start from the fresh one.
class SettingsTest : public ProfileTesting::ProfileTest
{
protected:
    // The state that the populated fixture holds.
    void Populate()
    {
        // The offers come first because the lines below index two entries of the list that this
        // load creates.
        PutScrambledData("offers.desc", Fixture("offers_two.desc"));
        SpecialOffers::Load("offers.desc");
        Settings::Sound = false;
        Settings::PushNotifications = true;
        Settings::FullScreen = false;
        Settings::FirstLaunch = false;
        Settings::InstallTime = 1700000000;
        // Larger than 2147483647, so a 32-bit step anywhere in writing or reading would change it.
        Settings::TotalGameTime = 2200000123;
        // Both prompt counters are -1 because a read forces them to that; with another value the
        // file written after the read could not equal the first one.
        Settings::RateCount = -1;
        Settings::SurveyCount = -1;
        Settings::GPGLoginAtStart = false;
        Settings::LightningBonusPower = 2;
        Settings::BombBonusPower = 3;
        Settings::NotificationRequestCounter = 1004;
        Settings::FacebookRequestCounter = 1007;
        const int32_t money[] = {25, 3, 4, 0, 0, 0, 9};
        std::copy(std::begin(money), std::end(money), Settings::Money);
        TheLivesRefillTimer().Time = 1709293000;
        RemotePushTimers::Get().resize(2);
        RemotePushTimers::Get()[0].Time = 1709000000;
        // The first timer has a time and an id, the second only an id, so an entry with an
        // untouched time is covered too.
        RemotePushTimers::Get()[0].Id = "a";
        RemotePushTimers::Get()[1].Id = "b";
        // The result of Find is dereferenced unchecked, so boosters 3 and 5 must exist before
        // Populate runs.
        BoosterSlot& shuffle = *BoosterHost::Find(3);
        shuffle.Count = 2;
        shuffle.Received = true;
        BoosterSlot& swap = *BoosterHost::Find(5);
        swap.Received = true;
        swap.BoughtUnlock = true;
        swap.RefillTimer.Time = 1709290000;
        Offer& a = SpecialOffers::Instance()[0];
        a.CurrentCount = 1;
        a.State = 2;
        SpecialOffers::Instance()[1].CurrentFailsNum = 3;
        // An index into the loaded list. The round trip later finds the same offer again by its
        // name, offer_b.
        SpecialOffers::CurrentOffer = 1;
        SpecialOffers::CurrentOfferStartTime = 1709280000;
        // Level 1's tutorial, the level-fail tutorial's pseudo level, then level 4's.
        Tutorials::ReadCompleted(Engine::DescNode(std::string("Complete={ 1, 0, 1, 101, 4, 0 }")));
        // A done day, the available one and one still to come.
        DailyBonuses::List() = {{1, 5, 1709208000, DailyBonus::Done},
                                {2, 10, 1709294000, DailyBonus::Available},
                                {4, 1, 1709380400, DailyBonus::Scheduled}};
    }
};

TEST_F(SettingsTest, FirstStartWritesTheFreshProfile)
{
    // This test puts no settings file in place, so the load has to leave the start values, and the
    // save writes those.
    Settings::Load();
    Settings::Save();
    EXPECT_EQ(SavedText(), Fixture("settings_fresh.txt"));
    EXPECT_TRUE(Settings::FullScreen);
    EXPECT_EQ(Settings::Money[2], 5);
}

TEST_F(SettingsTest, PopulatedProfileIsWrittenAndReadBackExactly)
{
    Populate();
    ASSERT_TRUE(Settings::Write("settings.txt"));
    const std::string expected = Fixture("settings_populated.txt");
    ASSERT_EQ(SavedText(), expected);

    // Back to a fresh profile that knows the same offers, then read the file.
    ResetProfile();
    // The order matters: defaults first, then the offers, then the read. Offer state read before
    // the list exists would find no offer of its name and be dropped.
    Settings::SetDefaults();
    PutScrambledData("offers.desc", Fixture("offers_two.desc"));
    SpecialOffers::Load("offers.desc");
    Settings::Read("settings.txt");

    EXPECT_EQ(Settings::TotalGameTime, 2200000123);
    EXPECT_EQ(TheLivesRefillTimer().Time, 1709293000);
    ASSERT_EQ(RemotePushTimers::Get().size(), 2u);
    EXPECT_EQ(RemotePushTimers::Get()[0].Id, "a");
    EXPECT_EQ(RemotePushTimers::Get()[1].Id, "b");
    EXPECT_EQ(SpecialOffers::GetCurrentName(), "offer_b");
    ASSERT_EQ(DailyBonuses::List().size(), 3u);
    EXPECT_EQ(DailyBonuses::List()[1].State, DailyBonus::Available);
    EXPECT_EQ(DailyBonuses::List()[2].Due, 1709380400);
    // Writing the state just read and comparing the whole text also covers the fields that have no
    // check of their own above.
    ASSERT_TRUE(Settings::Write("again.txt"));
    EXPECT_EQ(SavedText("again.txt"), expected);
}

struct ReadCase
{
    const char* name;
    const char* text;
    // All seven purses are compared, so a case also fixes those its text leaves out: "Money={ 4 }"
    // gives 4, 0, 5 because the third purse keeps its start value, and an eighth number is
    // dropped.
    int32_t money[7];
    // False where "Sound=0" stands outside a block or after one; inside <Garden> it is skipped
    // with the block and the sound stays on.
    bool sound;
};

// The purses restart from their start values before "Money" is taken; blocks that nobody owns
// are skipped and keys outside them still count.
const ReadCase kReadCases[] = {
    {"short money list", "Money={ 7, 8, 2 }\n", {7, 8, 2, 0, 0, 0, 0}, true},
    {"long money list", "Money={ 1, 2, 3, 4, 5, 6, 7, 8 }\n", {1, 2, 3, 4, 5, 6, 7}, true},
    {"no money", "Sound=0\n", {0, 0, 5, 0, 0, 0, 0}, false},
    {"unknown block", "<Garden>\n{\n   Sound=0\n}\nMoney={ 4 }\n", {4, 0, 5, 0, 0, 0, 0}, true},
    {"foreign building",
     "<Building>\n{\n   Name=Mill\n   Level=3\n}\nSound=0\n",
     {0, 0, 5, 0, 0, 0, 0},
     false},
    {"prompt counters", "RateCount=5\nSurveyCount=20\n", {0, 0, 5, 0, 0, 0, 0}, true},
};

// The composition root adds the blocks at every start of the globals; the program that starts
// them twice (as the main loop's tests do) writes each block once, in its first place.
TEST_F(SettingsTest, BlocksAddedAgainKeepTheirPlaceAndAreWrittenOnce)
{
    Populate();
    RegisterSettingsBlocks();
    // A second entry under the same name would write the boosters twice or move their block, and
    // the comparison below would fail.
    Settings::AddBlock({"<BoosterHost>", BoosterHost::Save, BoosterHost::Read});
    ASSERT_TRUE(Settings::Write("settings.txt"));
    EXPECT_EQ(SavedText(), Fixture("settings_populated.txt"));
}

TEST_F(SettingsTest, ReadingTakesWhatIsThereAndKeepsTheRest)
{
    for (const ReadCase& c : kReadCases)
    {
        SCOPED_TRACE(c.name);
        Settings::SetDefaults();
        // A stale amount that the read has to clear: the case without a "Money" line still expects
        // 0 here.
        Settings::Money[0] = 99;
        PutSave("settings.txt", c.text);
        Settings::Read("settings.txt");
        EXPECT_TRUE(std::equal(std::begin(c.money), std::end(c.money), Settings::Money));
        EXPECT_EQ(Settings::Sound, c.sound);
        // Forced off after every read.
        EXPECT_EQ(Settings::RateCount, -1);
        EXPECT_EQ(Settings::SurveyCount, -1);
        // With the counter at -1 even a high level does not bring up the prompt.
        EXPECT_FALSE(Settings::ShouldAskRate(LevelId{50, 0}));
        EXPECT_EQ(TheLivesRefillTimer().Time, 0);
    }
}

TEST_F(SettingsTest, BadFilesKeepTheDefaultsAndNeverCrash)
{
    std::string garbage;
    for (int i = 0; i < 4000; ++i)
    {
        // The mask keeps the low byte, so the text can hold zero bytes and control characters as
        // well as printable ones.
        garbage.push_back(static_cast<char>(Engine::GameRand() & 0xFF));
    }
    PutSave("settings.txt", garbage);
    Settings::Read("settings.txt");
    EXPECT_TRUE(Settings::Sound);
    EXPECT_TRUE(Settings::FullScreen);
    EXPECT_EQ(Settings::Money[2], 5);

    // Every cut of a full file reads without harm, and what comes before the cut is kept.
    const std::string full = Fixture("settings_populated.txt");
    for (size_t cut = 0; cut < full.size(); cut += 7)
    {
        // Each cut starts afresh; otherwise values read from the cut before would hide a loss in
        // this one.
        ResetProfile();
        Settings::SetDefaults();
        PutSave("settings.txt", full.substr(0, cut));
        Settings::Read("settings.txt");
        EXPECT_EQ(Settings::RateCount, -1);
        EXPECT_GE(Settings::Money[2], 0);
        // The purse is certain only once the cut lies past the line break that ends the "Money"
        // line. A shorter cut may end inside the list, so there the test asks no more than a third
        // purse that is not negative.
        if (cut > full.find('\n', full.find("Money")))
        {
            EXPECT_EQ(Settings::Money[0], 25) << "cut at " << cut;
        }
    }
}

TEST_F(SettingsTest, DisplayReadTakesOnlyTheTwoToggles)
{
    // All four keys are valid, but only the first two may act: the sound stays on and the first
    // purse stays 0, not 9.
    PutSave("settings.txt", "FullScreen=0\nCustomCursor=0\nSound=0\nMoney={ 9 }\n");
    Settings::LoadDisplay();
    EXPECT_FALSE(Settings::FullScreen);
    EXPECT_FALSE(Settings::CustomCursor);
    EXPECT_TRUE(Settings::Sound);
    EXPECT_EQ(Settings::Money[0], 0);
}

TEST_F(SettingsTest, PlayTimeMarksSendAtMostOneEventPerFrame)
{
    // These are minutes, while the frames count milliseconds: 5 becomes the mark 300000 and 10
    // becomes 600000.
    GameplaySettings::TotalPlayingTimeForAnalyticsEvent = {5, 10};
    struct Frame
    {
        int64_t oldMs;
        int64_t newMs;
        int64_t mark;
    };
    // A mark is reached when the old time lies below it and the new time is at or above it. So
    // 299999 to 300000 hits, and the next frame, starting at 300000, does not hit again. A result
    // of 0 means no mark.
    const Frame frames[] = {
        {0, 299999, 0},
        {299999, 300000, 300000},
        {300000, 300066, 0},
        {599990, 600050, 600000},
        {600000, 700000, 0},
        // One frame passing both marks sends only the first.
        {0, 700000, 300000},
    };
    for (const Frame& f : frames)
    {
        EXPECT_EQ(Settings::PlayTimeMarkReached(f.oldMs, f.newMs), f.mark)
            << f.oldMs << " -> " << f.newMs;
    }
}

TEST_F(SettingsTest, PlayTimeStampsTheInstallTimeOnlyWhileTheTotalIsZero)
{
    // Only whole milliseconds are added: 16.7 counts as 16.
    Engine::FrameDeltaMs = 16.7f;
    Settings::AddGameTime();
    EXPECT_EQ(Settings::InstallTime, kNow);
    EXPECT_EQ(Settings::TotalGameTime, 16);

    // The clock moves on, so a second stamp would show as a later install time.
    Engine::TestClock::AdvanceMs(5000);
    Settings::TotalGameTime = 2147483647;
    Settings::AddGameTime();
    EXPECT_EQ(Settings::InstallTime, kNow);
    // Past the 32-bit range without wrapping.
    EXPECT_EQ(Settings::TotalGameTime, 2147483663);
}

TEST_F(SettingsTest, SpendingTakesTheFirstPurseFirst)
{
    Settings::Money[0] = 5;
    Settings::Money[1] = 10;
    // Both start at -1 so that an amount left unset cannot pass for a real one.
    int32_t from0 = -1;
    int32_t from1 = -1;
    Settings::SpendDiamonds(7, from0, from1);
    EXPECT_EQ(from0, 5);
    EXPECT_EQ(from1, 2);
    EXPECT_EQ(Settings::Money[0], 0);
    EXPECT_EQ(Settings::Money[1], 8);
    EXPECT_EQ(TheStatistics().MoneySpent[0], 5);
    EXPECT_EQ(TheStatistics().MoneySpent[1], 2);
    // Spending changes the purses and counters in memory only; it does not write the settings
    // file.
    EXPECT_FALSE(SettingsSaved());
}

TEST_F(SettingsTest, RatePromptNeedsCounterLevelAndFrequency)
{
    // Levels compare by number first and then by kind: 11/0 is past 10/1, while 10/0 is still
    // before it.
    GameplaySettings::RateGameStartLevel = LevelId{10, 1};
    GameplaySettings::RateGameFrequency = 7;
    struct Case
    {
        int32_t count;
        LevelId level;
        bool ask;
    };
    const Case cases[] = {
        {7, {10, 1}, true},  {7, {11, 0}, true},   {7, {10, 0}, false},
        {6, {20, 0}, false}, {-1, {20, 0}, false},
    };
    for (const Case& c : cases)
    {
        Settings::RateCount = c.count;
        EXPECT_EQ(Settings::ShouldAskRate(c.level), c.ask)
            << c.count << " at " << c.level.number << "/" << c.level.kind;
    }
    Settings::SurveyCount = 15;
    EXPECT_TRUE(Settings::ShouldAskSurvey(LevelId{30, 0}));
    EXPECT_FALSE(Settings::ShouldAskSurvey(LevelId{29, 3}));
}

} // namespace
