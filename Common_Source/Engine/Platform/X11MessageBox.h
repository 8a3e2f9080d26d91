#pragma once
// The warning message box on an X display, drawn and answered by a loop of our own: the text and
// an "OK" button in a window of class "QuillstreamMessage". It waits for the answer (the button,
// Return, Escape or space, or the window's close) and also ends when a termination is asked for,
// which a message box of SDL's would not notice until someone answered it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::X11MessageBox
{
// The window class, for whoever looks for the box on the display.
inline constexpr const char* kWindowClass = "QuillstreamMessage";

// Shows the box with its title (UTF-8) over the owner window (an X window id, 0 for none) and
// returns once it is answered or a termination is asked for; at once when one was asked for
// already. False when no X display or font can be had: nothing was shown.
bool Show(const std::string& title, const std::u16string& text, uint64_t owner);

// The text's lines as the box writes them: broken at each line break and, to stay within
// maxWidth, after the last space that fits; a word wider than maxWidth alone is broken after its
// last character that fits. `width` measures a piece of text.
std::vector<std::u16string> WrapLines(const std::u16string& text, int maxWidth,
                                      const std::function<int(std::u16string_view)>& width);
} // namespace Engine::X11MessageBox
