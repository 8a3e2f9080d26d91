#include "game/profile/Settings.h"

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
#include "game/profile/SpecialOffers.h"
#include "game/profile/Statistics.h"
#include "game/shell/GameplaySettings.h"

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
constexpr int kLivesPurse = 2;

void ResetPurses()
{
    std::fill(std::begin(Settings::Money), std::end(Settings::Money), 0);
    Settings::Money[kLivesPurse] = GameplaySettings::LivesMaxValue;
}

// A missing or empty file gives an empty text.
std::string ReadSettingsText(const std::string& fileName)
{
    std::string text;
    if (Engine::FileNode* node = Engine::FileSystem::Find(fileName))
    {
        node->ReadText(text, true);
    }
    return text;
}

void WriteKeys(Engine::DescWriter& writer)
{
    writer.WriteBool("Sound", Settings::Sound);
    writer.WriteBool("Music", Settings::Music);
    writer.WriteBool("PushNotifications", Settings::PushNotifications);
    writer.WriteBool("FullScreen", Settings::FullScreen);
    writer.WriteBool("CustomCursor", Settings::CustomCursor);
    writer.WriteBool("FirstLaunch", Settings::FirstLaunch);
    writer.WriteInt64("InstallTime", Settings::InstallTime);
    writer.WriteInt64("TotalGameTime", Settings::TotalGameTime);
    writer.WriteInt("RateCount", Settings::RateCount);
    writer.WriteInt("SurveyCount", Settings::SurveyCount);
    writer.WriteBool("GPGLoginAtStart", Settings::GPGLoginAtStart);
    writer.WriteInt("LightningBonusPower", Settings::LightningBonusPower);
    writer.WriteInt("BombBonusPower", Settings::BombBonusPower);
    writer.WriteInt("NotificationRequestCounter", Settings::NotificationRequestCounter);
    writer.WriteInt("FacebookRequestCounter", Settings::FacebookRequestCounter);
}

void WriteLivesRefillTimer(Engine::DescWriter& writer)
{
    Engine::DescWriter child;
    writer.BeginBlock(child, "<LivesRefillTimer>");
    TheLivesRefillTimer().Save(child);
    writer.EndBlock(child);
}

void ReadKeys(const Engine::DescNode& document)
{
    document.GetBool("Sound", Settings::Sound);
    document.GetBool("Music", Settings::Music);
    document.GetBool("PushNotifications", Settings::PushNotifications);
    document.GetBool("FullScreen", Settings::FullScreen);
    document.GetBool("CustomCursor", Settings::CustomCursor);
    document.GetBool("FirstLaunch", Settings::FirstLaunch);
    document.GetInt64("InstallTime", Settings::InstallTime);
    document.GetInt64("TotalGameTime", Settings::TotalGameTime);
    document.GetInt("RateCount", Settings::RateCount);
    document.GetInt("SurveyCount", Settings::SurveyCount);
    document.GetBool("GPGLoginAtStart", Settings::GPGLoginAtStart);
    document.GetInt("LightningBonusPower", Settings::LightningBonusPower);
    document.GetInt("BombBonusPower", Settings::BombBonusPower);
    document.GetInt("NotificationRequestCounter", Settings::NotificationRequestCounter);
    document.GetInt("FacebookRequestCounter", Settings::FacebookRequestCounter);
}

// Only the restart of the lives timer is read here; its last sampled time stays.
void ReadLivesRefillTimer(const Engine::DescNode& block)
{
    TheLivesRefillTimer().GameTimer::Load(block);
}

void ReadBlocks(Engine::DescNode& document)
{
    std::string tag;
    Engine::DescNode block;
    while (document.NextBlock(tag, block))
    {
        if (tag == "<LivesRefillTimer>")
        {
            ReadLivesRefillTimer(block);
        }
        else if (tag == "<RemotePushTimer>")
        {
            RemotePushTimers::Read(block);
        }
        else if (tag == "<BoosterHost>")
        {
            BoosterHost::Read(block);
        }
        else if (tag == "<DailyBonuses>")
        {
            DailyBonuses::Load(block);
        }
        else if (tag == "<Building>")
        {
            Buildings::Load(block);
        }
        else if (tag == "<Tutorials>")
        {
            Tutorials::ReadCompleted(block);
        }
        else if (tag == "<Offers>")
        {
            SpecialOffers::ReadState(block);
        }
    }
}

// The purses restart from their start values; a short list leaves the rest at them.
void ReadMoney(const Engine::DescNode& document)
{
    ResetPurses();
    std::vector<int32_t> values;
    if (!document.GetIntList("Money", values))
    {
        return;
    }
    const size_t count = std::min(values.size(), static_cast<size_t>(Settings::PurseCount));
    std::copy_n(values.begin(), count, Settings::Money);
}

bool ShouldAsk(int32_t counter, const LevelId& level, const LevelId& startLevel, int32_t frequency)
{
    const bool reached = level.number > startLevel.number ||
                         (level.number == startLevel.number && level.kind >= startLevel.kind);
    return counter >= 0 && reached && counter >= frequency;
}
} // namespace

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
    const Engine::DescNode document(ReadSettingsText(FileName));
    document.GetBool("FullScreen", FullScreen);
    document.GetBool("CustomCursor", CustomCursor);
}

void Settings::Load()
{
    Read(FileName);
}

void Settings::Save()
{
    Write(FileName);
}

bool Settings::Write(const std::string& fileName)
{
    Engine::DescWriter writer;
    WriteKeys(writer);
    LevelPacks::WriteProgress(writer);
    writer.WriteIntList("Money", std::vector<int32_t>(std::begin(Money), std::end(Money)));
    WriteLivesRefillTimer(writer);
    RemotePushTimers::Write(writer, "<RemotePushTimer>");
    BoosterHost::Save(writer, "<BoosterHost>");
    DailyBonuses::Save(writer, "<DailyBonuses>");
    Buildings::Save(writer);
    Tutorials::WriteCompleted(writer, "<Tutorials>");
    SpecialOffers::WriteState(writer, "<Offers>");
    return Engine::FileSystem::UserRoot.CreateAndWriteString(fileName, writer.Text(), true);
}

void Settings::Read(const std::string& fileName)
{
    const std::string text = ReadSettingsText(fileName);
    Engine::DescNode document(text);
    ReadKeys(document);
    ReadBlocks(document);
    LevelPacks::ReadProgress(Engine::DescNode(text));
    ReadMoney(document);
    // Forced off after every read, whatever the file held: the prompts come back only when
    // the rate dialog's display sets a counter to 0 again.
    RateCount = -1;
    SurveyCount = -1;
}

void Settings::AddGameTime()
{
    if (TotalGameTime == 0)
    {
        InstallTime = Engine::NowSeconds();
    }
    const int64_t oldMs = TotalGameTime;
    TotalGameTime = oldMs + static_cast<int64_t>(Engine::FrameDeltaMs);
    if (const int64_t mark = PlayTimeMarkReached(oldMs, TotalGameTime))
    {
        Analytics::OnTotalPlayTime(static_cast<int>(mark / 1000));
    }
}

int64_t Settings::PlayTimeMarkReached(int64_t oldMs, int64_t newMs)
{
    for (int32_t minutes : GameplaySettings::TotalPlayingTimeForAnalyticsEvent)
    {
        const int64_t threshold = static_cast<int64_t>(minutes) * 60000;
        if (threshold > oldMs)
        {
            return newMs >= threshold ? threshold : 0;
        }
    }
    return 0;
}

void Settings::SpendDiamonds(int32_t price, int32_t& fromPurse0, int32_t& fromPurse1)
{
    fromPurse0 = std::min(Money[0], price);
    fromPurse1 = price - fromPurse0;
    if (fromPurse0 > 0)
    {
        Money[0] = std::max(0, Money[0] - fromPurse0);
        Statistics::MoneySpent[0] += fromPurse0;
    }
    if (fromPurse1 > 0)
    {
        Money[1] = std::max(0, Money[1] - fromPurse1);
        Statistics::MoneySpent[1] += fromPurse1;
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
