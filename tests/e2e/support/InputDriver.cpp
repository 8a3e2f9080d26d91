/*
 * Sends fake mouse and key events to a program's window through XTest. The constructor looks the
 * window up once and keeps its place and size, so a window that moves later needs a new driver.
 * Until that lookup has fully succeeded, ready_ stays false and the sending methods do nothing.
 */
#include "e2e/support/InputDriver.h"

#include "e2e/support/X11Windows.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

namespace e2e
{
namespace
{
Display* AsDisplay(void* display)
{
    return static_cast<Display*>(display);
}
} // namespace

InputDriver::InputDriver(const std::string& windowClass)
{
    Display* display = XOpenDisplay(nullptr);
    // Stored before the checks, so the destructor closes the connection even after an early
    // return.
    display_ = display;
    if (display == nullptr)
    {
        return;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(display, &event, &error, &major, &minor) == 0)
    {
        return;
    }
    const Window root = DefaultRootWindow(display);
    const Window window = FindMappedWindowOfClass(display, root, windowClass);
    XWindowAttributes attributes{};
    Window child = 0;
    // The attributes give a position relative to the parent, perhaps a window manager's frame, so
    // the corner is translated to root coordinates.
    if (window == 0 || XGetWindowAttributes(display, window, &attributes) == 0 ||
        XTranslateCoordinates(display, window, root, 0, 0, &left_, &top_, &child) == 0)
    {
        return;
    }
    screen_ = DefaultScreen(display);
    width_ = attributes.width;
    height_ = attributes.height;
    ready_ = true;
}

InputDriver::~InputDriver()
{
    if (display_ != nullptr)
    {
        XCloseDisplay(AsDisplay(display_));
    }
}

void InputDriver::Move(int x, int y)
{
    if (!ready_)
    {
        return;
    }
    XTestFakeMotionEvent(AsDisplay(display_), screen_, left_ + x, top_ + y, CurrentTime);
    XSync(AsDisplay(display_), False);
}

void InputDriver::Button(bool down)
{
    if (!ready_)
    {
        return;
    }
    // A button event carries no position and acts where the pointer is, which is why Press() and
    // Release() move first.
    XTestFakeButtonEvent(AsDisplay(display_), 1, down ? True : False, CurrentTime);
    XSync(AsDisplay(display_), False);
}

void InputDriver::Press(int x, int y)
{
    Move(x, y);
    Button(true);
}

void InputDriver::Release(int x, int y)
{
    Move(x, y);
    Button(false);
}

void InputDriver::Click(int x, int y)
{
    Press(x, y);
    Release(x, y);
}

void InputDriver::Drag(int x0, int y0, int x1, int y1, int steps)
{
    Press(x0, y0);
    const int count = std::max(1, steps);
    for (int i = 1; i <= count; ++i)
    {
        // Multiplying before dividing makes the last move land exactly on the end: from 700 to 200
        // in 12 steps, y goes 659, 617 and finally 200.
        Move(x0 + (x1 - x0) * i / count, y0 + (y1 - y0) * i / count);
    }
    Release(x1, y1);
}

void InputDriver::Key(unsigned long keysym)
{
    if (!ready_)
    {
        return;
    }
    Display* display = AsDisplay(display_);
    // XTest takes key codes, and no modifier is added for a keysym that needs Shift.
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}
} // namespace e2e
