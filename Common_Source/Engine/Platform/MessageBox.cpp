#include "Engine/Platform/MessageBox.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/MessageBoxLayout.h"
#include "Engine/Platform/Termination.h"
#include "Engine/Platform/X11MessageBox.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace Engine
{
namespace
{
MessageBoxHook g_MessageBoxHook;

// A log message keeps less than this many bytes, so a longer text goes in pieces that each end at a
// line break of the text or before a UTF-8 character: the box shows only the text's beginning,
// and the log holds all of it.
constexpr size_t kLogPiece = 1000;

void LogWhole(const std::string& message)
{
    size_t at = 0;
    while (at < message.size())
    {
        size_t end = std::min(message.size(), at + kLogPiece);
        // Only the piece is searched: a text of one long line is read once.
        const size_t lineEnd = std::string_view(message).substr(at, end - at).find('\n');
        if (lineEnd != std::string_view::npos)
        {
            end = at + lineEnd + 1;
        }
        while (end < message.size() && end > at + 1 &&
               (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80)
        {
            --end;
        }
        Log("%.*s", static_cast<int>(end - at), message.data() + at);
        at = end;
    }
}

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
    const std::string caption8 = WideToUtf8(caption);
    LogWhole(caption8 + ": " + WideToUtf8(text) + "\n");
    if (g_MessageBoxHook)
    {
        g_MessageBoxHook(caption, text);
        return;
    }
    if (Termination::Requested() || X11MessageBox::Show(caption8, text, ActiveX11Window()))
    {
        return;
    }
    const std::string shown8 = WideToUtf8(MessageBoxLayout::CappedText(text));
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption8.c_str(), shown8.c_str(),
                             SDL_GL_GetCurrentWindow());
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    g_MessageBoxHook = std::move(hook);
}
} // namespace Engine
