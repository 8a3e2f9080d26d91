#include "Engine/Platform/X11WindowWatch.h"

#include "Engine/Platform/Log.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace Engine::X11WindowWatch
{
namespace
{
Display* g_Display = nullptr;
::Window g_Window = 0;
bool g_ErrorSeen = false;
bool g_Lost = false;

int OnXError(Display*, XErrorEvent*)
{
    // No request may be made from here: Xlib still holds the display for the failed one.
    g_ErrorSeen = true;
    return 0;
}
} // namespace

void InstallHandler()
{
    XSetErrorHandler(OnXError);
}

void Watch(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
    {
        return;
    }
    g_Display = info.info.x11.display;
    g_Window = info.info.x11.window;
    g_ErrorSeen = false;
    g_Lost = false;
    XSetErrorHandler(OnXError);
}

void Forget()
{
    g_Display = nullptr;
    g_Window = 0;
}

void DestroyWindow(SDL_Window* window)
{
    Display* display = g_Display;
    Forget();
    SDL_DestroyWindow(window);
    if (display != nullptr)
    {
        // A window another client destroyed fails its destruction. The error must reach this
        // handler now: Xlib's default one, which SDL puts back when the video ends, exits.
        XSetErrorHandler(OnXError);
        XSync(display, False);
    }
}

bool TakeWindowLost()
{
    if (!g_ErrorSeen || g_Display == nullptr || g_Lost)
    {
        return false;
    }
    g_ErrorSeen = false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(g_Display, g_Window, &attributes) != 0)
    {
        return false;
    }
    Log("Window: the window was destroyed from outside\n");
    g_Lost = true;
    return true;
}
} // namespace Engine::X11WindowWatch
