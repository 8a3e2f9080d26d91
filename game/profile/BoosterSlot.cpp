#include "game/profile/BoosterSlot.h"

#include "Engine/Core/Saturating.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/SaveLimits.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr int kNotificationOffset = 4;
// Count, received, bought unlock and refill start, as Write gives them.
constexpr size_t kItems = 4;

int64_t PeriodSeconds(int32_t periodMinutes)
{
    return static_cast<int64_t>(periodMinutes) * 60;
}

std::string KeyOf(int index)
{
    return "Booster" + std::to_string(index);
}
} // namespace

void BoosterSlot::Read(const Engine::DescNode& block, int index)
{
    Id = index;
    // In 64 bits: the refill start is written unsigned and may lie above the signed range.
    std::vector<int64_t> items;
    const std::string key = KeyOf(index);
    if (!block.GetInt64List(key, items))
    {
        return;
    }
    if (items.size() != kItems)
    {
        block.FellBack("\"" + key + "\" holds " + std::to_string(items.size()) + " items");
    }
    if (items.empty())
    {
        return;
    }
    items.resize(kItems, 0);
    Count = static_cast<int32_t>(SaveLimits::Held(block, key, items[0], 0, SaveLimits::MaxCount));
    // Written as 0 or 1; any other reads as 1.
    SaveLimits::Within(block, key, items[1], 0, 1);
    SaveLimits::Within(block, key, items[2], 0, 1);
    Received = items[1] != 0;
    BoughtUnlock = items[2] != 0;
    // Written unsigned. A negative start keeps its low 32 bits, as it always did; beyond 32 bits
    // it stops there.
    SaveLimits::Within(block, key, items[3], 0, UINT32_MAX);
    RefillTimer.Time = static_cast<uint32_t>(std::clamp<int64_t>(items[3], INT32_MIN, UINT32_MAX));
}

void BoosterSlot::Write(Engine::DescWriter& writer) const
{
    const std::vector<uint32_t> items = {static_cast<uint32_t>(Count), Received ? 1u : 0u,
                                         BoughtUnlock ? 1u : 0u,
                                         static_cast<uint32_t>(RefillTimer.Time)};
    writer.WriteList(KeyOf(Id), Engine::DescWriter::FormatUIntList(items));
}

bool BoosterSlot::CheckExpiry(int32_t periodMinutes)
{
    RefillTimer.Tick();
    if (!RefillTimer.IsRunning() || TimeLeft(periodMinutes) >= 1)
    {
        return false;
    }
    Engine::SaturatingIncrement(Count);
    StopRefill();
    return true;
}

void BoosterSlot::StartRefill(int32_t periodMinutes)
{
    if (!RefillTimer.IsRunning())
    {
        RefillTimer.Time = RefillTimer.Now;
    }
    if (HasNotification())
    {
        TheGameNotifications().Schedule(Id + kNotificationOffset, TimeLeft(periodMinutes));
    }
}

void BoosterSlot::StopRefill()
{
    RefillTimer.Stop();
    if (HasNotification())
    {
        TheGameNotifications().Cancel(Id + kNotificationOffset);
    }
}

int32_t BoosterSlot::TimeLeft(int32_t periodMinutes) const
{
    if (!RefillTimer.IsRunning())
    {
        return 0;
    }
    return static_cast<int32_t>(PeriodSeconds(periodMinutes) - RefillTimer.ElapsedSeconds());
}

float BoosterSlot::TimeLeftFraction(int32_t periodMinutes) const
{
    // A period of 0 has no elapsed part to show.
    if (!RefillTimer.IsRunning() || periodMinutes == 0)
    {
        return 0.0f;
    }
    return static_cast<float>(RefillTimer.ElapsedSeconds()) /
           static_cast<float>(PeriodSeconds(periodMinutes));
}
