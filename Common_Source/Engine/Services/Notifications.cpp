/*
 * Remembers the most recently constructed host so that Instance can hand it out.
 */
#include "Engine/Services/Notifications.h"

namespace Engine
{

namespace
{
Notifications* current = nullptr;
} // namespace

Notifications::Notifications()
{
    current = this;
}

Notifications::~Notifications()
{
    // An older host going away must not unregister the newer one that replaced it.
    if (current == this)
    {
        current = nullptr;
    }
}

void Notifications::SetEnabled(bool on)
{
    Enabled = on;
}

void Notifications::OnNotification(const std::string&, const std::string&)
{
}

Notifications* Notifications::Instance()
{
    return current;
}

void Notifications::DeleteImpl()
{
    Impl.reset();
}

} // namespace Engine
