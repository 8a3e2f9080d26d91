/*
 * Builds the shared service state on the first call and returns that same object afterwards.
 */
#include "Engine/Services/PlatformHosts.h"

namespace Engine
{

PlatformHosts& ThePlatformHosts()
{
    static PlatformHosts hosts;
    return hosts;
}

} // namespace Engine
