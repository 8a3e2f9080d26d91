#pragma once

#include "game/profile/NotificationsImpl.h"

#include <array>
#include <cstdint>
#include <string>

// The game's local notifications. Without a platform object (always, on this desktop) every
// request is built and dropped; the enabled flag is still kept and saved with the settings.
class GameNotifications
{
public:
    // Notification id = index; the name is the platform identifier and the stem of its text key.
    static const std::array<const char*, 12> NotificationNames;

    void SetEnabled(bool on);
    // Ids 0 to 11; the delay is in seconds from now.
    void Schedule(int id, int delaySeconds);
    void Cancel(int id);
    // A notification coming back from the platform: nothing to do.
    void OnNotification(int, int) {}

    // The UTF-8 text of a string-table key with its "\u" escapes decoded.
    static std::string NotificationText(const std::string& key);
    static NotificationsImpl* Platform();

    bool Enabled = false;
};

GameNotifications& TheGameNotifications();

// The permission answer of the platform: the game ignores it.
void NotificationPermissionCallback(const std::string& answer);
