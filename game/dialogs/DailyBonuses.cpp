/*
 * Keeps the records of the bonus cycle in one static list and moves each day from scheduled to
 * available, claimed and done. MakeDueAvailable takes the first step, Claim the second together
 * with the reward, and FinishClaim the last. Claim also re-times the days that follow, or replaces
 * the whole list after the last day, so references into the list don't outlive it. Changes during
 * play are written through Settings::Save, while Load alters the list without saving.
 */
#include "game/dialogs/DailyBonuses.h"

#include "Engine/Core/Saturating.h"
#include "Engine/Platform/Clock.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/SaveLimits.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/scenes/MainLoopShared.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int64_t kDaySeconds = 86400;
// The saved block's count of days; each day follows under its own key.
constexpr const char* kNumberKey = "Number";

// The stored count, held to its range; a day whose line is missing is a default day.
int32_t StoredCount(const Engine::DescNode& block)
{
    int32_t number = 0;
    block.GetInt(kNumberKey, number);
    // With 7 configured days a stored 40 is held to 31; with 45 configured it stays 40. The size
    // is cut to the 32-bit maximum before the cast, so the cast can't wrap.
    const int32_t cap = std::max(DailyBonuses::MinStoredDays,
                                 static_cast<int32_t>(std::min<size_t>(
                                     GameplaySettings::DailyBonusSequenceType.size(),
                                     static_cast<size_t>(std::numeric_limits<int32_t>::max()))));
    return SaveLimits::Held(block, kNumberKey, number, 0, cap);
}

bool AllDone(const std::vector<DailyBonus>& list)
{
    // An empty list also counts as done, which is why Load tests for emptiness first.
    return std::all_of(list.begin(), list.end(),
                       [](const DailyBonus& record) { return record.State == DailyBonus::Done; });
}

// CheckDue without the save: true when a record became available.
bool MakeDueAvailable()
{
    const int64_t now = Engine::NowSeconds();
    bool changed = false;
    for (DailyBonus& record : DailyBonuses::List())
    {
        // Whole local days are compared, so a day due at 23:00 is available from midnight of that
        // date.
        if (record.State == DailyBonus::Scheduled && DailyBonus::CompareDays(now, record.Due) >= 0)
        {
            record.State = DailyBonus::Available;
            changed = true;
        }
        // Tested after the change above, so the walk stops both at a day that was available
        // already and at one just made so. At most one day is opened per call, however many are
        // overdue.
        if (record.State == DailyBonus::Available)
        {
            break;
        }
    }
    return changed;
}

void AddToPurse(int purse, int32_t amount)
{
    // An amount read from the save may be negative; it must not lower the purse or the total
    // earned.
    if (amount > 0)
    {
        Engine::SaturatingRaise(Settings::Money[purse], amount);
        Engine::SaturatingRaise(TheStatistics().MoneyEarned[static_cast<size_t>(purse)], amount);
    }
    Analytics::OnResourceGained(purse, amount, static_cast<int>(GainReason::DailyBonus),
                                GetCurrentLevelId());
}

// The position of `day` in "DailyBonusBigRewardDay", or -1.
int BigDayIndex(int day)
{
    const std::vector<int32_t>& days = GameplaySettings::DailyBonusBigRewardDay;
    const auto found = std::find(days.begin(), days.end(), day);
    return found == days.end() ? -1 : static_cast<int>(found - days.begin());
}
} // namespace

std::vector<DailyBonus>& DailyBonuses::List()
{
    static std::vector<DailyBonus> list;
    return list;
}

void DailyBonuses::Schedule(bool save, bool fromTomorrow)
{
    const std::vector<int32_t>& types = GameplaySettings::DailyBonusSequenceType;
    const std::vector<int32_t>& amounts = GameplaySettings::DailyBonusSequenceNum;
    const int64_t start = Engine::NowSeconds() + (fromTomorrow ? kDaySeconds : 0);
    std::vector<DailyBonus>& list = List();
    list.clear();
    for (size_t i = 0; i < types.size(); ++i)
    {
        DailyBonus record;
        record.Type = types[i];
        // A shorter amount list gives 0 for the rest.
        record.Amount = i < amounts.size() ? amounts[i] : 0;
        // Position 0 is due at the start itself. From tomorrow, position 2 falls due 3 x 86400 =
        // 259200 seconds from now.
        record.Due = start + static_cast<int64_t>(i) * kDaySeconds;
        record.State = DailyBonus::Scheduled;
        list.push_back(record);
    }
    MainLoop::DailyCheckCountdown = 0.0f;
    if (save)
    {
        Settings::Save();
    }
}

void DailyBonuses::Load(const Engine::DescNode& block)
{
    const int64_t now = Engine::NowSeconds();
    DailyBonus fallback;
    fallback.Due = now;
    std::vector<DailyBonus>& list = List();
    list.assign(static_cast<size_t>(StoredCount(block)), fallback);
    for (size_t i = 0; i < list.size(); ++i)
    {
        list[i].Read(block, static_cast<int>(i));
    }
    // A finished cycle is replaced once its last due day lies before today; on that same day the
    // done cells stay.
    if (!list.empty() && AllDone(list) && DailyBonus::CompareDays(list.back().Due, now) == -1)
    {
        Schedule(false, false);
    }
    MakeDueAvailable();
}

void DailyBonuses::Save(Engine::DescWriter& writer, std::string_view tag)
{
    const std::vector<DailyBonus>& list = List();
    Engine::DescWriter child;
    writer.BeginBlock(child, tag);
    // Load needs this count to know how many numbered lines to read back, so it must match the
    // lines written below.
    child.WriteUInt(kNumberKey, static_cast<uint32_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
    {
        list[i].Write(child, static_cast<int>(i));
    }
    writer.EndBlock(child);
}

void DailyBonuses::CheckDue()
{
    if (MakeDueAvailable())
    {
        Settings::Save();
    }
}

bool DailyBonuses::IsBigRewardAvailable()
{
    const int available = FindFirst(DailyBonus::Available);
    return available >= 0 && IsBigDay(available + 1);
}

void DailyBonuses::Claim()
{
    const int position = FindFirst(DailyBonus::Available);
    if (position < 0)
    {
        return;
    }
    std::vector<DailyBonus>& list = List();
    DailyBonus& record = list[static_cast<size_t>(position)];
    Grant(record.Type, record.Amount);
    const int day = position + 1;
    if (IsBigDay(day))
    {
        // The dialog shows the second reward beside the day's own, so it is granted too.
        Grant(BigRewardType(day), GameplaySettings::GetDailyBonusBigRewardNum(day));
    }
    // The grant and the new state must both be in place before Reschedule, because that call
    // already saves. Otherwise the file could hold the reward with the day still available, to be
    // claimed again after a restart.
    record.State = DailyBonus::Claimed;
    if (static_cast<size_t>(position) + 1 < list.size())
    {
        Reschedule(static_cast<unsigned>(position + 1));
    }
    else
    {
        // This clears the list, so `record` must not be used afterwards. The new cycle holds no
        // claimed day, and a later FinishClaim finds nothing to do.
        Schedule(true, true);
    }
    Settings::Save();
}

void DailyBonuses::FinishClaim()
{
    const int position = FindFirst(DailyBonus::Claimed);
    if (position < 0)
    {
        return;
    }
    List()[static_cast<size_t>(position)].State = DailyBonus::Done;
    Settings::Save();
}

int32_t DailyBonuses::SecondsToNext()
{
    const int64_t now = Engine::NowSeconds();
    int64_t nearest = NoneScheduledSeconds;
    for (const DailyBonus& record : List())
    {
        if (record.State == DailyBonus::Scheduled)
        {
            // An overdue day gives a negative number and wins the minimum. The starting value also
            // caps the answer when the nearest day lies further off.
            nearest = std::min(nearest, record.Due - now);
        }
    }
    return Engine::ClampTo<int32_t>(nearest, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max());
}

void DailyBonuses::Grant(int32_t type, int32_t amount)
{
    if (type == DailyBonusLives)
    {
        AddToPurse(Settings::LivesPurse, amount);
    }
    else if (type == DailyBonusDiamonds)
    {
        AddToPurse(Settings::DiamondsPurse, amount);
    }
    else if (type >= DailyBonusFirstAction && type <= DailyBonusLastAction)
    {
        // Kinds 4 to 8 become booster ids 3 to 7; kinds outside the three branches grant nothing.
        BoosterHost::Add(type - 1, amount);
        Analytics::OnBoosterGained(type - 1, amount, static_cast<int>(GainReason::DailyBonus),
                                   GetCurrentLevelId());
    }
}

void DailyBonuses::Reschedule(unsigned first)
{
    const int64_t now = Engine::NowSeconds();
    std::vector<DailyBonus>& list = List();
    // After a claim of position 2, `first` is 3: position 3 falls due in 86400 seconds and
    // position 4 in 172800. Days already overdue are pushed ahead too, so missed days can't be
    // claimed one after another. States are left alone.
    int64_t days = 1;
    for (size_t i = first; i < list.size(); ++i, ++days)
    {
        list[i].Due = now + days * kDaySeconds;
    }
    Settings::Save();
}

int DailyBonuses::FindFirst(int32_t state)
{
    const std::vector<DailyBonus>& list = List();
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].State == state)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool DailyBonuses::IsBigDay(int day)
{
    return BigDayIndex(day) >= 0;
}

int32_t DailyBonuses::BigRewardType(int day)
{
    const int index = BigDayIndex(day);
    const std::vector<int32_t>& types = GameplaySettings::DailyBonusBigRewardType;
    // The two lists are matched by place: if the days are 7 and 14, day 14 takes the second type.
    // A shorter type list gives the kind that grants nothing.
    return index >= 0 && static_cast<size_t>(index) < types.size()
               ? types[static_cast<size_t>(index)]
               : DailyBonusNothing;
}
