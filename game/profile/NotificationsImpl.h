#pragma once

#include "Engine/Services/PlatformHosts.h"

#include <string>

class GameNotifications;

// The platform's local-notification object, held by the engine's platform hosts. None exists
// on this desktop; the game reaches it only through GameNotifications, which checks for it
// before every call.
class NotificationsImpl : public Engine::PlatformObject
{
public:
    using Callback = void (*)(const std::string&);

    virtual void SetListener(GameNotifications* listener) = 0;
    virtual void Schedule(const std::string& name, const std::string& body,
                          const std::string& action, const std::string& extra, int flags,
                          int fireTime) = 0;
    virtual void Cancel(const std::string& name) = 0;
    virtual void SetCallback(Callback callback) = 0;
};
