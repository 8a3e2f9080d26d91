#pragma once

#include "Engine/Services/CallQueue.h"

namespace Engine
{

// The service state that has no host object of its own, built on first touch so that the
// program's global objects fix its place in the construction order.
struct PlatformHosts
{
    CallQueue Calls;
};

PlatformHosts& ThePlatformHosts();

} // namespace Engine
