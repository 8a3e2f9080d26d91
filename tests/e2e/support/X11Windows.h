#pragma once
// Finding the program's window on the X display, shared by the process helpers and the input
// driver.

#include <X11/Xlib.h>

#include <string>

namespace e2e
{
// The first viewable window below `window` (itself included) whose class or name hint is the
// given class; 0 when there is none. A window that goes away during the walk is passed over.
Window FindMappedWindowOfClass(Display* display, Window window, const std::string& windowClass);
} // namespace e2e
