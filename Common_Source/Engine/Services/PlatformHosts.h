#pragma once

namespace Engine
{
// The platform objects behind the service hosts. None exists on this desktop platform, so
// every pointer stays null and each caller skips its call.
class StoreProvider
{
public:
    virtual ~StoreProvider() = default;
    virtual void Update() = 0;
};

class PlatformObject
{
public:
    virtual ~PlatformObject() = default;
};

struct PlatformHosts
{
    StoreProvider* store = nullptr;
    PlatformObject* notifications = nullptr;
    PlatformObject* social = nullptr;
};

PlatformHosts& ThePlatformHosts();
} // namespace Engine
