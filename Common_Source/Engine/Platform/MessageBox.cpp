#include "Engine/Platform/MessageBox.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Termination.h"
#include "Engine/Platform/X11MessageBox.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace Engine
{
namespace
{
MessageBoxHook g_MessageBoxHook;

// The X window of the active window, when it lives on an X display.
uint64_t ActiveX11Window()
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
    {
        return 0;
    }
    return info.info.x11.window;
}
} // namespace

void ShowWarningMessageBox(const std::u16string& caption, const std::u16string& text)
{
    std::string caption8 = WideToUtf8(caption);
    std::string text8 = WideToUtf8(text);
    Log("%s: %s\n", caption8.c_str(), text8.c_str());
    if (g_MessageBoxHook)
    {
        g_MessageBoxHook(caption, text);
        return;
    }
    if (Termination::Requested() || X11MessageBox::Show(caption8, text, ActiveX11Window()))
    {
        return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption8.c_str(), text8.c_str(),
                             SDL_GL_GetCurrentWindow());
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    g_MessageBoxHook = std::move(hook);
}
} // namespace Engine
