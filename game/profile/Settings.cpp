/*
 * Holds the player's settings, purses and play time in static fields, and writes and reads them as
 * one file together with the blocks of other profile parts. Two tables drive both directions:
 * kKeys pairs each key with its field, and kBlocks pairs each tag with its owner's functions. The
 * level packs' progress and the purses are handled between them by their own calls. A read lays
 * the file over the current values, so SetDefaults has to run first if absent keys are to mean the
 * defaults.
 */
#include "game/profile/Settings.h"

#include "Engine/Core/Saturating.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Clock.h"
#include "Engine/Platform/FrameTime.h"
#include "game/dialogs/DailyBonuses.h"
#include "game/map/LevelPacks.h"
#include "game/play/Tutorials.h"
#include "game/profile/Analytics.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/Buildings.h"
#include "game/profile/LivesRefillTimer.h"
#include "game/profile/RemotePushTimers.h"
#include "game/profile/SaveCheck.h"
#include "game/profile/SaveKeys.h"
#include "game/profile/SaveLimits.h"
#include "game/profile/SpecialOffers.h"
#include "game/profile/Statistics.h"
#include "game/values/DescFile.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>
#include <vector>

bool Settings::Sound = true;
bool Settings::Music = true;
bool Settings::PushNotifications = false;
bool Settings::FullScreen = true;
bool Settings::CustomCursor = true;
bool Settings::FirstLaunch = true;
int64_t Settings::InstallTime = 0;
int64_t Settings::TotalGameTime = 0;
int32_t Settings::RateCount = 0;
int32_t Settings::SurveyCount = 0;
bool Settings::GPGLoginAtStart = true;
int32_t Settings::NotificationRequestCounter = 1000;
int32_t Settings::FacebookRequestCounter = 1000;
int32_t Settings::Money[Settings::PurseCount] = {};
int32_t Settings::LightningBonusPower = 1;
int32_t Settings::BombBonusPower = 1;

namespace
{

// Lives start at the gameplay maximum as it stands at this call, so the gameplay values must be
// set before it. The other purses start at 0.
void ResetPurses()
{
    std::fill(std::begin(Settings::Money), std::end(Settings::Money), 0);
    Settings::Money[Settings::LivesPurse] = GameplaySettings::LivesMaxValue;
}

// The top-level keys, in the order they are written.
using KeyRow = SaveKeys::Row<bool, int32_t, int64_t>;
// The pointer's type selects how a row is written and read. Adding a row here covers both
// directions, but SetDefaults needs the new field too.
const KeyRow kKeys[] = {
    {"Sound", &Settings::Sound},
    {"Music", &Settings::Music},
    {"PushNotifications", &Settings::PushNotifications},
    {"FullScreen", &Settings::FullScreen},
    {"CustomCursor", &Settings::CustomCursor},
    {"FirstLaunch", &Settings::FirstLaunch},
    {"InstallTime", &Settings::InstallTime},
    {"TotalGameTime", &Settings::TotalGameTime},
    {"RateCount", &Settings::RateCount},
    {"SurveyCount", &Settings::SurveyCount},
    {"GPGLoginAtStart", &Settings::GPGLoginAtStart},
    {"LightningBonusPower", &Settings::LightningBonusPower},
    {"BombBonusPower", &Settings::BombBonusPower},
    {"NotificationRequestCounter", &Settings::NotificationRequestCounter},
    {"FacebookRequestCounter", &Settings::FacebookRequestCounter},
};
// The purses, written after the level-pack progress.
constexpr const char* kMoneyKey = "Money";

// A missing key leaves its field as it was; the times are held to their range.
void ReadKeys(const Engine::DescNode& document)
{
    SaveKeys::Read(document, kKeys);
    // Runs after the table read because it checks the value now in the field: a stored -5 is
    // reported and becomes 0. KeyOf finds the key by the field's address, so the key's text stays
    // in the table alone.
    Settings::InstallTime =
        SaveLimits::Held(document, SaveKeys::KeyOf(kKeys, &Settings::InstallTime),
                         Settings::InstallTime, 0, SaveLimits::MaxTime);
    // The upper limit is the one AddGameTime stops at, so a total that was summed there passes
    // unchanged.
    Settings::TotalGameTime =
        SaveLimits::Held(document, SaveKeys::KeyOf(kKeys, &Settings::TotalGameTime),
                         Settings::TotalGameTime, 0, SaveLimits::MaxPlayTimeMs);
}

// The rows of the two display toggles only.
void ReadDisplayKeys(const Engine::DescNode& document)
{
    const KeyRow::second_type display[] = {&Settings::FullScreen, &Settings::CustomCursor};
    for (const KeyRow& row : kKeys)
    {
        // Variants are equal only when they hold the same pointer type and the same address, so
        // this matches the field itself and not its current value.
        if (std::find(std::begin(display), std::end(display), row.second) != std::end(display))
        {
            SaveKeys::ReadRow(document, row);
        }
    }
}

void WriteLivesRefillTimer(Engine::DescWriter& writer, std::string_view tag)
{
    Engine::DescWriter child;
    writer.BeginBlock(child, tag);
    TheLivesRefillTimer().Save(child);
    writer.EndBlock(child);
}

// Only the restart of the lives timer is read here; its last sampled time stays.
void ReadLivesRefillTimer(const Engine::DescNode& block)
{
    // The qualified name calls the Load of the GameTimer base, even where the timer has one of its
    // own.
    TheLivesRefillTimer().GameTimer::Load(block);
}

// The top-level blocks after "Money" and their owners, in the order they are written; a read
// takes each by its tag and skips other tags. A block that is absent leaves its owner's defaults.
struct Block
{
    const char* tag;
    void (*write)(Engine::DescWriter& writer, std::string_view tag);
    void (*read)(const Engine::DescNode& block);
};
// An entry added here is written, read and accepted by the save check, since BlockTags collects
// its tags from this table.
const Block kBlocks[] = {
    {"<LivesRefillTimer>", WriteLivesRefillTimer, ReadLivesRefillTimer},
    {"<RemotePushTimer>", RemotePushTimers::Write, RemotePushTimers::Read},
    {"<BoosterHost>", BoosterHost::Save, BoosterHost::Read},
    {"<DailyBonuses>", DailyBonuses::Save, DailyBonuses::Load},
    {"<Building>", Buildings::Save, Buildings::Load},
    {"<Tutorials>", Tutorials::WriteCompleted, Tutorials::ReadCompleted},
    {"<Offers>", SpecialOffers::WriteState, SpecialOffers::ReadState},
};

// Every top-level tag a write may hold: any other is damage.
std::vector<std::string> BlockTags()
{
    // The level packs' tag is added by hand because their progress is not in kBlocks. Without it
    // the check would count that block as damage.
    std::vector<std::string> tags = {LevelPacks::ProgressTag};
    for (const Block& block : kBlocks)
    {
        tags.emplace_back(block.tag);
    }
    return tags;
}

void WriteBlocks(Engine::DescWriter& writer)
{
    for (const Block& block : kBlocks)
    {
        block.write(writer, block.tag);
    }
}

// In file order, as each owner expects its blocks.
void ReadBlocks(const Engine::DescNode& document)
{
    ForEachBlock(document,
                 [](const std::string& tag, const Engine::DescNode& node)
                 {
                     // The file's blocks form the outer loop, so the file and not the table sets
                     // the order of reading. A tag that matches no entry falls through without a
                     // call.
                     for (const Block& block : kBlocks)
                     {
                         if (tag == block.tag)
                         {
                             block.read(node);
                         }
                     }
                 });
}

// The purses restart from their start values; a short list leaves the rest at them.
void ReadMoney(const Engine::DescNode& document)
{
    // Comes before the list is looked up, so a file without it gives full lives and empty purses,
    // not the values held before the read.
    ResetPurses();
    std::vector<int32_t> values;
    if (!document.GetIntList(kMoneyKey, values))
    {
        return;
    }
    // A wrong count is reported, but the values that fit are still used: of 3 values, purses 0 to
    // 2 are filled and 3 to 6 stay at 0, and of 9 the last two are dropped.
    if (values.size() != Settings::PurseCount)
    {
        document.FellBack("\"" + std::string(kMoneyKey) + "\" holds " +
                          std::to_string(values.size()) + " purses");
    }
    const size_t count = std::min(values.size(), static_cast<size_t>(Settings::PurseCount));
    for (size_t purse = 0; purse < count; ++purse)
    {
        Settings::Money[purse] =
            SaveLimits::Held(document, kMoneyKey, values[purse], 0, SaveLimits::MaxCount);
    }
}

bool ShouldAsk(int32_t counter, const LevelId& level, const LevelId& startLevel, int32_t frequency)
{
    // A counter of -1 fails the first test whatever the frequency is. With a frequency of 3, a
    // counter of 2 does not ask and 3 does, once the start level is reached.
    return counter >= 0 && level >= startLevel && counter >= frequency;
}
} // namespace

// Repeats the initial values given at the definitions, so a changed default must be changed in
// both places. Only the lives differ: they are 0 until this or a read fills them.
void Settings::SetDefaults()
{
    Sound = true;
    Music = true;
    PushNotifications = false;
    FullScreen = true;
    CustomCursor = true;
    FirstLaunch = true;
    InstallTime = 0;
    TotalGameTime = 0;
    RateCount = 0;
    SurveyCount = 0;
    GPGLoginAtStart = true;
    NotificationRequestCounter = 1000;
    FacebookRequestCounter = 1000;
    ResetPurses();
    LightningBonusPower = 1;
    BombBonusPower = 1;
}

void Settings::LoadDisplay()
{
    // Parses the file on its own and touches two fields only, so a later Load still reads
    // everything.
    ReadDisplayKeys(Engine::DescNode(ReadScrambledText(FileName)));
}

void Settings::Load()
{
    Read(FileName);
}

void Settings::Save()
{
    // A failed save keeps the old file; every change writes the whole file again.
    static_cast<void>(Write(FileName));
}

bool Settings::Write(const std::string& fileName)
{
    // The whole text is built in memory before the file is touched. The order of these calls is
    // the order in the file: keys, level packs, purses, other blocks.
    Engine::DescWriter writer;
    SaveKeys::Write(writer, kKeys);
    LevelPacks::WriteProgress(writer);
    writer.WriteIntList(kMoneyKey, std::vector<int32_t>(std::begin(Money), std::end(Money)));
    WriteBlocks(writer);
    return Engine::FileSystem::UserRoot.CreateAndWriteString(fileName, writer.Text(), true);
}

void Settings::Read(const std::string& fileName)
{
    SaveCheck check(fileName, BlockTags());
    const Engine::DescNode document = check.Document();
    ReadKeys(document);
    ReadBlocks(document);
    LevelPacks::ReadProgress(check.Document());
    ReadMoney(document);
    // Forced off after every read, whatever the file held: the prompts come back only when
    // the rate dialog's display sets a counter to 0 again.
    RateCount = -1;
    SurveyCount = -1;
}

void Settings::AddGameTime()
{
    // A total of 0 marks the first counted frame, so this test must come before the time is added.
    // While frames of 0 ms keep the total at 0, the install time is stamped again.
    if (TotalGameTime == 0)
    {
        InstallTime = Engine::NowSeconds();
    }
    const int64_t oldMs = TotalGameTime;
    // The saturating add keeps the sum from overflowing before the minimum brings it down to the
    // limit.
    TotalGameTime =
        std::min(Engine::SaturatingAdd(oldMs, static_cast<int64_t>(Engine::FrameDeltaMs)),
                 SaveLimits::MaxPlayTimeMs);
    // With a mark at 5 minutes, a 16 ms frame from 299990 to 300006 returns 300000, and 300
    // seconds are reported. The next frame starts above the mark, so it is not reported again.
    if (const int64_t mark = PlayTimeMarkReached(oldMs, TotalGameTime))
    {
        Analytics::OnTotalPlayTime(static_cast<int>(mark / 1000));
    }
}

int64_t Settings::PlayTimeMarkReached(int64_t oldMs, int64_t newMs)
{
    for (int32_t minutes : GameplaySettings::TotalPlayingTimeForAnalyticsEvent)
    {
        // Widened before the multiplication, since 32 bits would overflow from 35792 minutes on.
        const int64_t threshold = static_cast<int64_t>(minutes) * 60000;
        // The first threshold above the old total decides the result, so the list has to be in
        // ascending order. With marks at 5 and 10 minutes, a step from 4 to 11 returns the
        // 5-minute mark only.
        if (threshold > oldMs)
        {
            return newMs >= threshold ? threshold : 0;
        }
    }
    return 0;
}

void Settings::SpendDiamonds(int32_t price, int32_t& fromPurse0, int32_t& fromPurse1)
{
    // At a price of 10 with 7 in the first purse, 7 come from it and 3 from the second. Both
    // shares go back to the caller, and each is added to its purse's spending statistic.
    fromPurse0 = std::min(Money[DiamondsPurse], price);
    fromPurse1 = price - fromPurse0;
    if (fromPurse0 > 0)
    {
        Money[DiamondsPurse] = std::max(0, Money[DiamondsPurse] - fromPurse0);
        Engine::SaturatingRaise(TheStatistics().MoneySpent[DiamondsPurse], fromPurse0);
    }
    if (fromPurse1 > 0)
    {
        // Stops at 0, but fromPurse1 and the statistic take the full share, which is why the
        // caller must have checked the price against both purses.
        Money[SecondDiamondsPurse] = std::max(0, Money[SecondDiamondsPurse] - fromPurse1);
        Engine::SaturatingRaise(TheStatistics().MoneySpent[SecondDiamondsPurse], fromPurse1);
    }
}

bool Settings::ShouldAskRate(const LevelId& level)
{
    return ShouldAsk(RateCount, level, GameplaySettings::RateGameStartLevel,
                     GameplaySettings::RateGameFrequency);
}

bool Settings::ShouldAskSurvey(const LevelId& level)
{
    return ShouldAsk(SurveyCount, level, GameplaySettings::SurveyGameStartLevel,
                     GameplaySettings::SurveyGameFrequency);
}
