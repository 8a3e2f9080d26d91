/*
 * Keeps the booster inventory and drives its timed free refills, using the gameplay lists for
 * periods and level limits. Use starts a refill when the last booster is spent, UpdateTimers
 * starts or stops refills as levels are passed, and CheckTimers turns finished ones into boosters.
 * The state is one static array of slots, which is also what the settings block writes and reads.
 */
#include "game/profile/BoosterHost.h"

#include "Engine/Core/Saturating.h"
#include "Engine/Platform/Random.h"
#include "game/profile/Analytics.h"
#include "game/profile/Settings.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelProgress.h"

#include <algorithm>
#include <vector>

namespace
{
// The in-level actions, the same ids 3..7 for which BoosterSlot::HasNotification answers true.
constexpr int kFirstAction = 3;
constexpr int kLastAction = 7;

// The gameplay lists are expected to hold one entry per booster; a missing entry counts as 0.
int32_t EntryOf(const std::vector<int32_t>& list, int id)
{
    // A negative id becomes a huge size_t in the cast, so it also counts as missing.
    return static_cast<size_t>(id) < list.size() ? list[static_cast<size_t>(id)] : 0;
}

int32_t RefillMinutes(int id)
{
    // In minutes. A missing entry gives 0, which lets a running refill finish at the next
    // CheckTimers.
    return EntryOf(GameplaySettings::BoosterRefillTime, id);
}

int32_t HighestOpenLevelNumber()
{
    return std::max(0, LevelProgress::Current().LastOpenLevel().number);
}

bool RefillAllowed(int id)
{
    const LevelId level{EntryOf(GameplaySettings::BoosterRefillLevel, id), LevelKind::Match3};
    return LevelProgress::Current().IsPassed(level);
}
} // namespace

std::array<BoosterSlot, BoosterHost::BoosterCount>& BoosterHost::Slots()
{
    static std::array<BoosterSlot, BoosterCount> slots = []
    {
        std::array<BoosterSlot, BoosterCount> built;
        for (int id = 0; id < BoosterCount; ++id)
        {
            // Write builds the settings key from Id, so it must match the index before the first
            // save.
            built[static_cast<size_t>(id)].Id = id;
        }
        return built;
    }();
    return slots;
}

BoosterSlot* BoosterHost::Find(int id)
{
    if (id < 0 || id >= BoosterCount)
    {
        return nullptr;
    }
    return &Slots()[static_cast<size_t>(id)];
}

void BoosterHost::Add(int id, int amount)
{
    if (BoosterSlot* slot = Find(id))
    {
        // Held at both ends: a count of 2 with an amount of -5 ends at 0, and a large gain stops
        // at the integer limit.
        slot->Count = std::max(0, Engine::SaturatingAdd(slot->Count, amount));
        slot->Received = true;
        slot->StopRefill();
    }
}

void BoosterHost::Use(int id)
{
    BoosterSlot* slot = Find(id);
    if (slot == nullptr)
    {
        return;
    }
    slot->Count = std::max(0, slot->Count - 1);
    if (slot->Count == 0)
    {
        // A timer that already runs keeps its start, so using a booster at count 0 does not
        // prolong the wait.
        slot->StartRefill(RefillMinutes(id));
    }
    else
    {
        slot->StopRefill();
    }
}

bool BoosterHost::IsUnlocked(int id)
{
    const BoosterSlot* slot = Find(id);
    if (slot == nullptr)
    {
        return false;
    }
    // A missing unlock level counts as 0 and the open level is never below 0, so such a booster is
    // unlocked from the start.
    return HighestOpenLevelNumber() >= EntryOf(GameplaySettings::BoosterUnlockLevel, id) ||
           slot->BoughtUnlock;
}

int32_t BoosterHost::GetTimeLeft(int id)
{
    const BoosterSlot* slot = Find(id);
    // Seconds, and below 0 for an overdue refill until CheckTimers grants it.
    return slot != nullptr ? slot->TimeLeft(RefillMinutes(id)) : 0;
}

float BoosterHost::GetTimeLeftFraction(int id)
{
    const BoosterSlot* slot = Find(id);
    // The share already elapsed: 450 seconds into a 30 minute refill gives 450 / 1800 = 0.25.
    return slot != nullptr ? slot->TimeLeftFraction(RefillMinutes(id)) : 0.0f;
}

void BoosterHost::CheckTimers()
{
    // Ids are collected first, so listeners are told once all slots are up to date.
    std::vector<int> refilled;
    for (BoosterSlot& slot : Slots())
    {
        if (slot.CheckExpiry(RefillMinutes(slot.Id)))
        {
            refilled.push_back(slot.Id);
        }
    }
    for (int id : refilled)
    {
        Analytics::OnBoosterGained(id, 1, static_cast<int>(GainReason::Timer), GetCurrentLevelId());
    }
    if (!refilled.empty())
    {
        Settings::Save();
    }
}

void BoosterHost::UpdateTimers()
{
    for (BoosterSlot& slot : Slots())
    {
        const bool allowed = RefillAllowed(slot.Id);
        // A refill that runs and is still allowed falls through both branches and keeps its start
        // time.
        if (slot.Count == 0 && !slot.RefillTimer.IsRunning())
        {
            if (allowed)
            {
                slot.StartRefill(RefillMinutes(slot.Id));
            }
        }
        else if (slot.RefillTimer.IsRunning() && !allowed)
        {
            slot.StopRefill();
        }
    }
}

bool BoosterHost::GiveRandom()
{
    std::vector<int> unlocked;
    for (int id = kFirstAction; id <= kLastAction; ++id)
    {
        if (IsUnlocked(id))
        {
            unlocked.push_back(id);
        }
    }
    if (unlocked.empty())
    {
        return false;
    }
    // With 3, 4 and 6 unlocked, a random value of 7 gives 7 % 3 = 1 and so booster 4. Saving is
    // left to the caller.
    const int id = unlocked[static_cast<size_t>(Engine::GameRand()) % unlocked.size()];
    BoosterSlot& slot = *Find(id);
    Engine::SaturatingIncrement(slot.Count);
    slot.StopRefill();
    Analytics::OnBoosterGained(id, 1, static_cast<int>(GainReason::VXCards), GetCurrentLevelId());
    return true;
}

void BoosterHost::Save(Engine::DescWriter& writer, std::string_view tag)
{
    Engine::DescWriter child;
    writer.BeginBlock(child, tag);
    for (const BoosterSlot& slot : Slots())
    {
        slot.Write(child);
    }
    writer.EndBlock(child);
}

void BoosterHost::Read(const Engine::DescNode& block)
{
    for (int id = 0; id < BoosterCount; ++id)
    {
        // Each slot looks up its own key, so a block without some boosters leaves those slots as
        // they were.
        Slots()[static_cast<size_t>(id)].Read(block, id);
    }
}

void BoosterHost::RegisterSettingsBlock()
{
    Settings::AddBlock({"<BoosterHost>", Save, Read});
}
