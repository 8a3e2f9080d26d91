#pragma once

#include <cstdint>
#include <string>

namespace Engine
{

class Notifications;

// The platform's local notifications. None exists on this desktop platform.
class NotificationsImpl
{
public:
    using Callback = void (*)(const std::string& text);

    virtual ~NotificationsImpl() = default;
    virtual void SetListener(Notifications* listener) = 0;
    // Body and action are UTF-8; the fire time is in seconds like the game's clock.
    virtual void Schedule(const std::string& name, const std::string& body,
                          const std::string& action, const std::string& extra, int32_t flags,
                          int32_t fireTime) = 0;
    virtual void Cancel(const std::string& name) = 0;
    virtual void SetCallback(Callback callback) = 0;
};

} // namespace Engine
