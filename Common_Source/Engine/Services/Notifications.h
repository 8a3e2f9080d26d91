#pragma once

#include "Engine/Services/NotificationsImpl.h"

#include <memory>
#include <string>

namespace Engine
{

// The local notifications host; the game's host overrides SetEnabled.
class Notifications
{
public:
    Notifications();
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;
    virtual ~Notifications();

    virtual void SetEnabled(bool on);
    virtual void OnNotification(const std::string& name, const std::string& extra);

    // The notifications host in existence, or null.
    static Notifications* Instance();
    // Destroys the platform object, if any (the exit sequence).
    void DeleteImpl();

    bool Enabled = false;
    std::unique_ptr<NotificationsImpl> Impl;
};

} // namespace Engine
