#include "game/profile/Player.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Platform/Clock.h"
#include "game/profile/SaveLimits.h"
#include "game/values/DescFile.h"

#include <algorithm>

namespace
{
constexpr const char* kTimerTag = "<GameRequestTimer>";

std::string ReadNarrow(const Engine::WideDescNode& block, const char* key)
{
    std::u16string value;
    block.GetString(key, value);
    return Engine::NarrowToAscii(value);
}

GameRequestTimer ReadTimer(const Engine::WideDescNode& block)
{
    GameRequestTimer timer;
    block.GetInt("Type", timer.Type);
    if (block.GetInt64("Time", timer.Time))
    {
        timer.Time = SaveLimits::Held(block, "Time", timer.Time, 0, SaveLimits::MaxTime);
    }
    timer.PlayerId = ReadNarrow(block, "PlayerId");
    return timer;
}
} // namespace

bool Player::IsValidId(std::string_view id)
{
    return !id.empty() && std::all_of(id.begin(), id.end(),
                                      [](char c)
                                      {
                                          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                                 (c >= '0' && c <= '9') || c == '_' || c == '-';
                                      });
}

void Player::Read(Engine::WideDescNode& block)
{
    Id = ReadNarrow(block, "Id");
    block.GetString("FirstName", FirstName);
    block.GetString("LastName", LastName);
    CurrentLevel = ReadNarrow(block, "CurrentLevel");

    ForEachBlock(block, kTimerTag,
                 [this](Engine::WideDescNode& child) { AddRequestTimer(ReadTimer(child)); });
}

void Player::Write(Engine::WideDescWriter& writer) const
{
    writer.WriteNarrowString("Id", Id);
    writer.WriteString("FirstName", FirstName);
    writer.WriteString("LastName", LastName);
    writer.WriteNarrowString("CurrentLevel", CurrentLevel);
    for (const GameRequestTimer& timer : RequestTimers)
    {
        Engine::WideDescWriter child;
        writer.BeginBlock(child, kTimerTag);
        child.WriteInt("Type", timer.Type);
        child.WriteInt64("Time", timer.Time);
        child.WriteNarrowString("PlayerId", timer.PlayerId);
        writer.EndBlock(child);
    }
}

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
