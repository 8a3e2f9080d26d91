/*
 * Keeps two flags that a signal handler can set: one lasts until Clear, the other until TakeNew
 * consumes it.
 */
#include "Engine/Platform/Termination.h"

#include <csignal>

namespace Engine
{

namespace
{
volatile std::sig_atomic_t g_Requested = 0;
volatile std::sig_atomic_t g_Untaken = 0;

void OnSignal(int)
{
    Termination::Request();
}
} // namespace

void Termination::InstallHandlers()
{
    // Zeroed flags leave SA_RESTART off, so a signal can cut a blocking call short.
    struct sigaction action
    {
    };
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool Termination::Requested()
{
    return g_Requested != 0;
}

bool Termination::TakeNew()
{
    // Several requests before this call count as one.
    if (g_Untaken == 0)
    {
        return false;
    }
    g_Untaken = 0;
    return true;
}

void Termination::Request()
{
    g_Requested = 1;
    g_Untaken = 1;
}

void Termination::Clear()
{
    g_Requested = 0;
    g_Untaken = 0;
}

} // namespace Engine
