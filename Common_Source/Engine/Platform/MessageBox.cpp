#include "Engine/Platform/MessageBox.h"

#include "Engine/Platform/Log.h"

#include <SDL.h>
#include <utf8.h>

namespace Engine
{
namespace
{
MessageBoxHook g_MessageBoxHook;

std::string ToUtf8(const std::u16string& text)
{
    // Unpaired surrogates must not abort the message; they become U+FFFD.
    std::u16string clean;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char16_t c = text[i];
        bool high = c >= 0xD800 && c <= 0xDBFF;
        bool low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        {
            clean.push_back(c);
            clean.push_back(text[++i]);
        }
        else
        {
            clean.push_back(high || low ? u'\xFFFD' : c);
        }
    }
    std::string result;
    utf8::utf16to8(clean.begin(), clean.end(), std::back_inserter(result));
    return result;
}
} // namespace

void ShowWarningMessageBox(const std::u16string& caption, const std::u16string& text)
{
    std::string caption8 = ToUtf8(caption);
    std::string text8 = ToUtf8(text);
    Log("%s: %s\n", caption8.c_str(), text8.c_str());
    if (g_MessageBoxHook)
    {
        g_MessageBoxHook(caption, text);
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
