/*
 * Schedules and cancels local notifications by their index in NotificationNames; an index outside
 * that table is ignored. SetEnabled is the main switch. Turning it off cancels every id, while
 * turning it on registers the listener and the permission callback, then schedules the two pings
 * and, while lives are still refilling, the full-lives notice.
 */
#include "game/profile/GameNotifications.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Platform/Clock.h"
#include "Engine/Strings/StringTable.h"
#include "game/profile/LivesRefillTimer.h"

const std::array<const char*, 12> GameNotifications::NotificationNames = {
    "lives_full",
    "ping1",
    "ping2",
    "outscored",
    "daily_bonus1",
    "daily_bonus2",
    "daily_bonus3",
    "shuffle_ready",
    "add_lightning_ready",
    "swap_chips_ready",
    "color_bomb_ready",
    "set_wildcard_ready",
};

namespace
{
constexpr int kDaySeconds = 86400;

bool IsValidId(int id)
{
    return id >= 0 && id < static_cast<int>(GameNotifications::NotificationNames.size());
}

const char* NameOf(int id)
{
    // The index is not checked here; Schedule and Cancel pass it through IsValidId first.
    return GameNotifications::NotificationNames[static_cast<size_t>(id)];
}
} // namespace

std::string GameNotifications::NotificationText(const std::string& key)
{
    std::string text = Engine::WideToUtf8(Engine::StringTable::Get(key));
    Engine::DecodeHexEscapes(text);
    return text;
}

void GameNotifications::Schedule(int id, int delaySeconds)
{
    if (!IsValidId(id))
    {
        return;
    }
    const int64_t now = Engine::UnixTimeNow().seconds;
    const std::string name = NameOf(id);
    // Id 1 looks up "notify_ping1", while the action label is the same for all ids.
    const std::string body = NotificationText("notify_" + name);
    const std::string action = NotificationText("notify_action");
    if (Enabled && Platform() != nullptr)
    {
        // The platform takes fire times as 32-bit seconds.
        Platform()->Schedule(name, body, action, std::string(), 0,
                             static_cast<int>(now + delaySeconds));
    }
}

void GameNotifications::Cancel(int id)
{
    if (IsValidId(id) && Platform() != nullptr)
    {
        Platform()->Cancel(NameOf(id));
    }
}

void GameNotifications::SetEnabled(bool on)
{
    // Stored before the calls below because Schedule reads the flag and would drop its request
    // while it is false. Cancel does not read it, so cancelling still works once it is off.
    Enabled = on;
    if (!on)
    {
        for (int id = 0; id < static_cast<int>(NotificationNames.size()); ++id)
        {
            Cancel(id);
        }
        return;
    }
    if (Platform() != nullptr)
    {
        Platform()->SetListener(this);
    }
    if (Enabled && Platform() != nullptr)
    {
        Platform()->SetCallback(NotificationPermissionCallback);
    }
    // Ids 1 and 2 are "ping1" and "ping2", due 24 and 48 hours after this call.
    Schedule(1, kDaySeconds);
    Schedule(2, 2 * kDaySeconds);
    const int32_t untilFull = TheLivesRefillTimer().SecondsUntilFull();
    // At 0 or below there is no refill to wait for, so id 0 is left unscheduled.
    if (untilFull >= 1)
    {
        Schedule(0, untilFull);
    }
}

GameNotifications& TheGameNotifications()
{
    static GameNotifications notifications;
    return notifications;
}

void NotificationPermissionCallback(const std::string&)
{
}
