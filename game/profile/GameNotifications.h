#pragma once

#include "Engine/Services/Notifications.h"

#include <array>
#include <cstdint>
#include <string>

// The game's local notifications. Without a platform object (always, on this desktop) every
// request is built and dropped; the enabled flag is still kept and saved with the settings.
class GameNotifications : public Engine::Notifications
{
public:
    // Notification id = index; the name is the platform identifier and the stem of its text key.
    static const std::array<const char*, 12> NotificationNames;

    void SetEnabled(bool on) override;
    // Ids 0 to 11; the delay is in seconds from now.
    void Schedule(int id, int delaySeconds);
    void Cancel(int id);

    // The UTF-8 text of a string-table key with its "\u" escapes decoded.
    static std::string NotificationText(const std::string& key);
    // The platform object, none on this desktop.
    Engine::NotificationsImpl* Platform() const { return Impl.get(); }
};

GameNotifications& TheGameNotifications();

// The permission answer of the platform: the game ignores it.
void NotificationPermissionCallback(const std::string& answer);
