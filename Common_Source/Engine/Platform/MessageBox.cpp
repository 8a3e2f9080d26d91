#include "Engine/Platform/MessageBox.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Platform/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace Engine
{
namespace
{
MessageBoxHook g_MessageBoxHook;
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
    const char* only = std::getenv("QS_MESSAGE_BOX");
    if (only != nullptr && std::string_view(only) == "log")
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
