// Saves whose numbers sit at the edge of their type, one beyond it, or far below 0: each is
// read and then used the way the game uses it (ticks, refills, counters, level finishes). The
// sanitizer build runs these; any overflow there fails the run.
#include "game/profile/ProfileTestSupport.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Platform/FrameTime.h"
#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "game/map/ScoresTable.h"
#include "game/profile/Players.h"
#include "game/profile/RfmData.h"
#include "game/profile/SaveLimits.h"
#include "game/profile/achievements/AchievementManager.h"
#include "game/profile/achievements/StepsAchievement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using ProfileTesting::kNow;
using ProfileTesting::ProfileTest;

// One row of numbers, kept as text because some of them, such as 9223372036854775808, do not fit
// the type they are read into.
struct ExtremeCase
{
    // Labels the failure trace, and one case also uses it to recognise a row.
    const char* name;
    // The text of a 32-bit, a 64-bit and an unsigned 32-bit value.
    const char* int32;
    // In the last two rows this is one step outside the signed 64-bit range, so reading it has to
    // cope with a number it cannot hold.
    const char* int64;
    const char* uint32;
};

// The middle row is one above each maximum. The last is one below the minimum of the signed types,
// and -1 for the unsigned one.
const ExtremeCase kCases[] = {
    {"largest", "2147483647", "9223372036854775807", "4294967295"},
    {"one above", "2147483648", "9223372036854775808", "4294967296"},
    {"negative", "-2147483649", "-9223372036854775809", "-1"},
};

// Fills a save template by swapping the marks I32, I64 and U32 for the numbers of one row. The
// text is taken by value, so the template can serve the next row unchanged.
std::string Replace(std::string text, const ExtremeCase& c)
{
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"I32", c.int32}, {"I64", c.int64}, {"U32", c.uint32}})
    {
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        {
            text.replace(at, mark.size(), value);
            // The search goes on behind the inserted number, so replaced text is not scanned
            // again.
            at += value.size();
        }
    }
    return text;
}

// Adds the two offers and the one pack, alpha, that the settings template refers to by name, and
// empties the static tables which the cases fill.
class ExtremeSaveNumbers : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        PutScrambledData("offers.desc", ProfileTesting::Fixture("offers_two.desc"));
        PutScrambledData("levelpacks.desc", "<LevelPack>\n{\n   Name=alpha\n"
                                            "   Levels={ 1, 2 }\n}\n");
        SpecialOffers::Load("offers.desc");
        LevelPacks::Load("levelpacks.desc");
    }

    // The tables are static and would carry extreme numbers into later tests. They are emptied
    // before the base class takes down its own part.
    void TearDown() override
    {
        LevelPacks::Clear();
        Players::Clear();
        ScoresTable::Records.clear();
        RfmData::Clear();
        RfmData::PlayingDay = 0;
        TheStatistics().Reset();
        TheStatistics().CurrentGameSession = 0;
        ProfileTest::TearDown();
    }
};

// Sums taken in 32 bits can overflow. Numbers read from saves are held to the ranges of
// SaveLimits.h and one outside is a damaged save; counters saturate; and the sums that can overflow
// are taken in 64 bits: the play time, the lives refill, the purse sum of a purchase, achievement
// steps. Seven cases.
TEST_F(ExtremeSaveNumbers, SettingsAreHeldToTheirRangesAndCountOnWithoutOverflow)
{
    // Nearly each number the settings hold is a mark here, so one load tests them together. The
    // first number in a Booster row is its count.
    const std::string settings =
        "InstallTime=I64\nTotalGameTime=I64\nNotificationRequestCounter=I32\n"
        "FacebookRequestCounter=I32\nLightningBonusPower=I32\n"
        "<LevelPackProgress>\n{\n   Name=alpha\n   ProgressMain={ I32, I32 }\n"
        "   TriesMain={ I32, 0 }\n}\n"
        "Money={ I32, I32, I32, I32, I32, I32, I32 }\n"
        "<LivesRefillTimer>\n{\n   Time=I64\n}\n"
        "<RemotePushTimer>\n{\n   Time=I64\n   Id=a\n}\n"
        "<BoosterHost>\n{\n   Booster3={ I32, 1, 0, U32 }\n   Booster4={ I32, 1, 0, 1 }\n}\n"
        "<Offers>\n{\n   CurrentOffer=offer_a\n   CurrentOfferStartTime=I64\n"
        "   CooldownOffer=offer_b\n   CooldownStartTime=I64\n"
        "   <Offer>\n   {\n      Name=offer_b\n      CurrentFailsNum=I32\n   }\n}\n";
    for (const ExtremeCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Each row starts from a blank profile with defaults, so a number cannot be left over from
        // the row before.
        ResetProfile();
        Settings::SetDefaults();
        PutSave("settings.txt", Replace(settings, c));
        Settings::Load();

        EXPECT_GE(Settings::InstallTime, 0);
        EXPECT_LE(Settings::InstallTime, SaveLimits::MaxTime);
        EXPECT_GE(Settings::TotalGameTime, 0);
        EXPECT_LE(Settings::TotalGameTime, SaveLimits::MaxPlayTimeMs);
        for (int32_t purse : Settings::Money)
        {
            EXPECT_GE(purse, 0);
        }
        const int64_t livesStart = TheLivesRefillTimer().Time;
        EXPECT_GE(livesStart, 0);
        EXPECT_LE(livesStart, SaveLimits::MaxTime);
        ASSERT_EQ(RemotePushTimers::Get().size(), 1u);
        EXPECT_GE(RemotePushTimers::Get()[0].Time, 0);
        EXPECT_LE(RemotePushTimers::Get()[0].Time, SaveLimits::MaxTime);
        // Level progress is read from settings.txt but lands in the loaded pack of the same name,
        // so it is checked there. The reference is used again after the ticks below.
        const LevelPack& pack = *LevelPacks::Packs[0];
        for (const LevelProgressEntry& entry : pack.Levels)
        {
            EXPECT_GE(entry.Progress, 0);
            EXPECT_LE(entry.Progress, SaveLimits::MaxLevelProgress);
            EXPECT_GE(entry.Tries, 0);
        }

        // What the game does with them, frame by frame and at a level's end.
        Engine::FrameDeltaMs = 16.0f;
        Settings::AddGameTime();
        // Several results from here on are dropped on purpose: the calls are made for their
        // arithmetic, which the sanitizer build watches.
        TheLivesRefillTimer().Tick();
        TheLivesRefillTimer().SecondsUntilFull();
        TheLivesRefillTimer().SecondsToNextLife();
        BoosterHost::CheckTimers();
        BoosterHost::UpdateTimers();
        // A sum that wrapped round would leave a negative count, which the check of slot 4 below
        // would show.
        BoosterHost::Add(4, SaveLimits::MaxCount);
        BoosterHost::GetTimeLeft(3);
        BoosterHost::GetTimeLeftFraction(3);
        SpecialOffers::Update();
        SpecialOffers::OnLevelFailed();
        LevelPacks::Packs[0]->AddTry(LevelId{1, 0});
        int32_t fromPurse0 = 0;
        int32_t fromPurse1 = 0;
        // In the largest row two purses of 2147483647 add up to 4294967294, which does not fit a
        // signed 32-bit sum even though only one diamond is spent.
        Settings::SpendDiamonds(1, fromPurse0, fromPurse1);
        Settings::Save();

        EXPECT_LE(Settings::TotalGameTime, SaveLimits::MaxPlayTimeMs);
        EXPECT_GE(BoosterHost::Slots()[4].Count, 0);
        EXPECT_GE(SpecialOffers::Instance()[1].CurrentFailsNum, 0);
        EXPECT_GE(pack.Levels[0].Tries, 0);

        // Once held to their ranges, the numbers read back as written.
        const std::string once = SavedText();
        // Memory is reset before the second load, so the equal text has to come from the file just
        // saved and not from values still held.
        ResetProfile();
        Settings::SetDefaults();
        Settings::Load();
        Settings::Save();
        EXPECT_EQ(SavedText(), once);
    }
}

TEST_F(ExtremeSaveNumbers, LargestValuesStayAndNegativesBecomeZero)
{
    // Both lists are shorter than in a full save: two purses, and a Booster4 row with nothing but
    // its count.
    PutSave("settings.txt", "Money={ 2147483647, -3 }\n<LivesRefillTimer>\n{\n   Time=-50\n}\n"
                            "<BoosterHost>\n{\n   Booster3={ 2147483647, 1, 0, 1 }\n"
                            "   Booster4={ -7 }\n}\n");
    Settings::Load();
    EXPECT_EQ(Settings::Money[0], 2147483647);
    EXPECT_EQ(Settings::Money[1], 0);
    EXPECT_EQ(TheLivesRefillTimer().Time, 0);
    // A start time of 0 stands for a stopped timer, so a negative time in the save ends as no
    // refill running.
    EXPECT_FALSE(TheLivesRefillTimer().IsRunning());
    EXPECT_EQ(BoosterHost::Slots()[4].Count, 0);

    // A booster at the top of its count refilled once more stays there.
    GameplaySettings::BoosterRefillTime.assign(13, 1);
    BoosterHost::CheckTimers();
    EXPECT_EQ(BoosterHost::Slots()[3].Count, 2147483647);
    // Adding by hand has the same limit as the refill: 2147483647 plus 5 stays 2147483647.
    BoosterHost::Add(3, 5);
    EXPECT_EQ(BoosterHost::Slots()[3].Count, 2147483647);
}

TEST_F(ExtremeSaveNumbers, PlayerTimersAndCooldownsStayInRange)
{
    // The first timer has a valid type and is the one the queries below ask about; the second has
    // an extreme type as well as an extreme time.
    const std::string players = "<UserPlayer>\n{\n   Id=fbA\n"
                                "   <GameRequestTimer>\n   {\n      Type=0\n      Time=I64\n"
                                "      PlayerId=fbB\n   }\n"
                                "   <GameRequestTimer>\n   {\n      Type=I32\n      Time=I64\n"
                                "      PlayerId=fbC\n   }\n}\n";
    for (const ExtremeCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        Players::Clear();
        std::u16string text = Engine::StringToWide(Replace(players, c));
        // Only the text is scrambled. The byte order mark is put in front afterwards and stays
        // readable as FF FE.
        Engine::ScrambleWide(text);
        std::string bytes = "\xFF\xFE";
        for (char16_t unit : text)
        {
            // The low byte goes first, as the mark announces: a unit 0x1234 is written as 34 12.
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        Put("user/players.txt", bytes);
        // The order matters: the file is written, the file system is set up again, and only then
        // are the players loaded.
        Engine::FileSystem::Init();
        Players::Load();

        // Both timers must survive the load, even the one whose type is out of range; their times
        // are brought into range instead of the timers being dropped.
        ASSERT_EQ(Players::User->RequestTimers.size(), 2u);
        for (const GameRequestTimer& timer : Players::User->RequestTimers)
        {
            EXPECT_GE(timer.Time, 0);
            EXPECT_LE(timer.Time, SaveLimits::MaxTime);
        }
        // This float is far above the largest 64-bit integer, about 9.2e18, so converting it to
        // whole seconds without a limit would be undefined behaviour.
        GameplaySettings::SendLifeRequestCooldown = 3.0e38f;
        Players::IsRequestAllowed("fbA", "fbB", 0);
        Players::RequestCooldownLeft("fbA", "fbB", 0);
        // A NaN has no integer value either; the expected result is a cooldown of 0 seconds.
        GameplaySettings::SendLifeRequestCooldown = std::nanf("");
        Players::IsRequestAllowed("fbA", "fbB", 0);
        EXPECT_EQ(Players::RequestCooldownSeconds(0), 0);
    }
}

TEST_F(ExtremeSaveNumbers, RfmTimesValuesAndDaysStayInRange)
{
    // The minus before I64 gives a large negative time in the first row, while in the last row it
    // makes a double minus, which is not a number at all. The payment values add nan, inf, a
    // negative and a huge finite one.
    const std::string rfm = "PlayingDay=I32\nActivations={ I64, -I64, 1709200000 }\n"
                            "PaymentTimes={ I64, -I64, 1709200000, 1709200000 }\n"
                            "PaymentValues={ nan, inf, -5, 1e30 }\n";
    for (const ExtremeCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        RfmData::Clear();
        RfmData::PlayingDay = 0;
        PutSave("rfm.txt", Replace(rfm, c));
        // Today and a start on another day: one more playing day, at the top of the range.
        RfmData::AddActivation(kNow);
        RfmData::Load();
        // Counts one more day on top of the loaded number, which in the first row is already
        // 2147483647.
        RfmData::CountPlayingDay();
        RfmData::Save();

        EXPECT_GE(RfmData::PlayingDay, 0);
        for (int64_t time : RfmData::Activations)
        {
            EXPECT_GE(time, 0);
            EXPECT_LE(time, SaveLimits::MaxTime);
        }
        for (const Payment& payment : RfmData::Payments)
        {
            EXPECT_TRUE(std::isfinite(payment.Value));
            EXPECT_GE(payment.Value, 0.0f);
            EXPECT_LE(payment.Value, SaveLimits::MaxPaymentValue);
        }
        // The name is a plain char pointer; without the std::string the comparison would be
        // between addresses. Only this row loads a day count that is both valid and at the top, so
        // only here is the exact result checked.
        if (std::string(c.name) == "largest")
        {
            EXPECT_EQ(RfmData::PlayingDay, 2147483647);
        }
    }
}

TEST_F(ExtremeSaveNumbers, StatisticsCountersStopAtTheTop)
{
    Statistics& statistics = TheStatistics();
    ASSERT_TRUE(statistics.ParseJson(
        R"({"Chains":[2147483647,2147483647,2147483647,2147483647],"Bonuses":[0,2147483647],)"
        R"("TotalScore":2147483647,"ScorePerTurn":[2147483647,2147483647],)"
        R"("CurrentGameSession":2147483647,"LevelsStarted":-5,"Obstacles":[2147483648]})"));
    std::array<int32_t, 7> bonuses{};
    bonuses[1] = 2147483647;
    bonuses[2] = 2147483647;
    bonuses[3] = 1;
    // Chains[3] and Bonuses[1] are already full from the JSON, so this adds to counters with no
    // room left. The array itself sums to 4294967295, also beyond a signed 32-bit number.
    statistics.RecordChain(3, bonuses);
    statistics.OnNewSession();
    statistics.OnAppStart();
    EXPECT_EQ(statistics.Chains[3], 2147483647);
    EXPECT_EQ(statistics.Bonuses[1], 2147483647);
    EXPECT_EQ(statistics.BonusesInChain[1], 2147483647);
    EXPECT_EQ(statistics.CurrentGameSession, 2147483647);
    // Both stored turn counts are 2147483647; their sum, 4294967294, has to be reported as the
    // largest 32-bit value.
    EXPECT_EQ(statistics.TurnsScoreAtLeast(0), 2147483647);
    EXPECT_EQ(statistics.Obstacles[0], 0) << "a number beyond 32 bits counts as 0";
}

// The progress is taken as stored; counting on from any stored value stays in range.
TEST_F(ExtremeSaveNumbers, AchievementValuesCountOnWithinTheirSteps)
{
    // The last step is the largest 32-bit number, so the cap on the value and the limit of the
    // type are the same.
    PutScrambledData("ad.desc", "<DestroyChipsAchievement>\n{\n   Id=Chips\n"
                                "   Steps={ 10, 2147483647 }\n}\n");
    for (const ExtremeCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        AchievementManager::LoadDescriptions();
        PutSave("ap.txt", Replace("<Progress>\n{\n   Id=Chips\n   Value=I32\n}\n", c));
        AchievementManager::LoadProgress();
        // Find gives the general achievement type, and AddValue and Value are used through the
        // steps type. A null here ends the case before it is used.
        auto* chips = dynamic_cast<StepsAchievement*>(AchievementManager::Find("Chips"));
        ASSERT_NE(chips, nullptr);
        chips->AddValue(2147483647);
        // The lowest 32-bit number is written as a difference because 2147483648 does not fit an
        // int. Taken from a full value it would give -1, and the next addition would end at
        // 2147483646; the expected 2147483647 therefore needs a value that never drops below 0.
        chips->AddValue(-2147483647 - 1);
        chips->AddValue(2147483647);
        EXPECT_EQ(chips->Value, 2147483647);
    }
    // The TearDown above does not empty the achievements, so the case does it.
    AchievementManager::Clear();
}

TEST_F(ExtremeSaveNumbers, ScoresBeyondTheRangeStopAtTheTop)
{
    // A record is level, player, score, while Get takes the player first. The first score is too
    // large for 32 bits and the second is negative.
    PutSave("scores.txt", "Scores={ \nlevel001.lvl,fbA,99999999999, \nlevel002.lvl,fbA,-1 }\n");
    ScoresTable::Load();
    EXPECT_EQ(ScoresTable::Get("fbA", "level001.lvl"), 2147483647);
    EXPECT_EQ(ScoresTable::Get("fbA", "level002.lvl"), 0);
    // An equal score is not a new best, so a full record cannot be beaten.
    EXPECT_FALSE(ScoresTable::SetBest("fbA", "level001.lvl", 2147483647));
}

} // namespace
