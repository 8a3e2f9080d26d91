#pragma once

#include "game/profile/GameRequestTimer.h"

#include "Engine/Desc/WideDescNode.h"
#include "Engine/Desc/WideDescWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Texture;
}

// The user or one friend: names, the furthest level reached and, for the user, the request
// cool-downs per friend and type.
class Player
{
public:
    static constexpr const char* OfflineId = "OfflinePlayerId";

    // Ids go into saves, record lists and file names: only ASCII letters, digits, "_" and "-",
    // and at least one of them, so none can split a record or change when it is read back.
    static bool IsValidId(std::string_view id);

    // The record's keys and its timer blocks; missing keys leave the fields empty.
    void Read(Engine::WideDescNode& block);
    // The record's lines, for the block the caller opened.
    void Write(Engine::WideDescWriter& writer) const;

    // True without a timer for (friend, type); else only once more than the cool-down passed.
    bool CanRequest(const std::string& friendId, int32_t type, int64_t cooldownSeconds) const;
    // The timer of (friend, type) set to now, appended when there is none; nothing for an
    // invalid friend id.
    void TouchRequestTimer(const std::string& friendId, int32_t type);
    // Dropped when (friend, type) already has a timer, so the first one read wins, or when the
    // friend's id is not valid.
    void AddRequestTimer(const GameRequestTimer& timer);
    const GameRequestTimer* FindRequestTimer(const std::string& friendId, int32_t type) const;

    std::string Id;
    std::u16string FirstName;
    std::u16string LastName;
    // The level file name, such as "level001.lvl".
    std::string CurrentLevel;
    // Not owned; cached by the dialogs that draw the player.
    Engine::Texture* Avatar = nullptr;
    std::vector<GameRequestTimer> RequestTimers;
};
