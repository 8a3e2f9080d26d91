#pragma once
// The warning message box on an X display, drawn and answered by a loop of our own: the text and
// an "OK" button in a window of class "QuillstreamMessage", laid out by MessageBoxLayout.h to fit
// the screen. It waits for the answer (the button, Return, Escape or space, or the window's close)
// and also ends when a termination is asked for, which a message box of SDL's would not notice
// until someone answered it.

#include <cstdint>
#include <string>

namespace Engine::X11MessageBox
{
// The window class, for whoever looks for the box on the display.
inline constexpr const char* kWindowClass = "QuillstreamMessage";

// Shows the box with its title (UTF-8) over the owner window (an X window id, 0 for none) and
// returns once it is answered or a termination is asked for; at once when one was asked for
// already or is asked for while the box is laid out. False when no X display or font can be had:
// nothing was shown.
bool Show(const std::string& title, const std::u16string& text, uint64_t owner);
} // namespace Engine::X11MessageBox
