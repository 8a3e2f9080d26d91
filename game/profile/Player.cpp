/*
 * Reads and writes one player's record through tables that pair keys with members, and keeps the
 * player's request timers. Timers come in through AddRequestTimer on loading and TouchRequestTimer
 * on sending, and both keep to one timer per friend and type. CanRequest weighs the age of that
 * timer against a cool-down given by the caller.
 */
#include "game/profile/Player.h"

#include "Engine/Platform/Clock.h"
#include "game/profile/SaveKeys.h"
#include "game/profile/SaveLimits.h"
#include "game/values/DescFile.h"

#include <algorithm>

namespace
{
constexpr const char* kTimerTag = "<GameRequestTimer>";

// The record's keys, in the order they are written.
const SaveKeys::MemberRow<Player, std::string, std::u16string> kPlayerKeys[] = {
    {"Id", &Player::Id},
    {"FirstName", &Player::FirstName},
    {"LastName", &Player::LastName},
    {"CurrentLevel", &Player::CurrentLevel},
};

// A request timer's keys, in the order they are written.
const SaveKeys::MemberRow<GameRequestTimer, int32_t, int64_t, std::string> kTimerKeys[] = {
    {"Type", &GameRequestTimer::Type},
    {"Time", &GameRequestTimer::Time},
    {"PlayerId", &GameRequestTimer::PlayerId},
};

GameRequestTimer ReadTimer(const Engine::WideDescNode& block)
{
    GameRequestTimer timer;
    SaveKeys::Read(block, timer, kTimerKeys);
    // No start time lies outside the saved range.
    timer.Time = SaveLimits::Held(block, SaveKeys::KeyOf(kTimerKeys, &GameRequestTimer::Time),
                                  timer.Time, 0, SaveLimits::MaxTime);
    return timer;
}
} // namespace

bool Player::IsValidId(std::string_view id)
{
    // all_of is true for an empty range, so the empty id needs its own test.
    return !id.empty() && std::all_of(id.begin(), id.end(),
                                      [](char c)
                                      {
                                          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                                 (c >= '0' && c <= '9') || c == '_' || c == '-';
                                      });
}

void Player::Read(Engine::WideDescNode& block)
{
    SaveKeys::Read(block, *this, kPlayerKeys);

    // The timers already held are not cleared first, so reading into a used player adds to them,
    // and an existing timer beats one from the block.
    ForEachBlock(block, kTimerTag,
                 [this](Engine::WideDescNode& child) { AddRequestTimer(ReadTimer(child)); });
}

void Player::Write(Engine::WideDescWriter& writer) const
{
    SaveKeys::Write(writer, *this, kPlayerKeys);
    for (const GameRequestTimer& timer : RequestTimers)
    {
        Engine::WideDescWriter child;
        writer.BeginBlock(child, kTimerTag);
        SaveKeys::Write(child, timer, kTimerKeys);
        writer.EndBlock(child);
    }
}

// Searches from the front, so the first match counts. The pointer leads into RequestTimers and
// must not be kept across a call that may append to it.
const GameRequestTimer* Player::FindRequestTimer(const std::string& friendId, int32_t type) const
{
    for (const GameRequestTimer& timer : RequestTimers)
    {
        if (timer.Type == type && timer.PlayerId == friendId)
        {
            return &timer;
        }
    }
    return nullptr;
}

bool Player::CanRequest(const std::string& friendId, int32_t type, int64_t cooldownSeconds) const
{
    const GameRequestTimer* timer = FindRequestTimer(friendId, type);
    // The comparison is strict: with a cool-down of 3600, a request exactly 3600 seconds later is
    // still refused and one at 3601 is allowed. A clock set back makes the age negative and so
    // refuses too.
    return timer == nullptr || Engine::NowSeconds() - timer->Time > cooldownSeconds;
}

void Player::TouchRequestTimer(const std::string& friendId, int32_t type)
{
    if (!IsValidId(friendId))
    {
        return;
    }
    const int64_t now = Engine::NowSeconds();
    // The timer is one of this player's own, so it may be changed.
    auto* timer = const_cast<GameRequestTimer*>(FindRequestTimer(friendId, type));
    // The existing timer is changed in place. A second one for the same friend and type would
    // never be found, since the search stops at the older entry.
    if (timer != nullptr)
    {
        timer->Time = now;
        return;
    }
    RequestTimers.push_back(GameRequestTimer{friendId, type, now});
}

void Player::AddRequestTimer(const GameRequestTimer& timer)
{
    if (IsValidId(timer.PlayerId) && FindRequestTimer(timer.PlayerId, timer.Type) == nullptr)
    {
        RequestTimers.push_back(timer);
    }
}
