// The window walk of the end-to-end helpers on a display where windows come and go.
// gtest first: Xlib's macros (None, Bool ...) would break its headers.
#include <gtest/gtest.h>

#include "e2e/support/X11Windows.h"

namespace
{
// A window gone before the walk asks about it: Xlib's own error handler would end the test
// program (and leave the game it started running), so the walk passes over it.
TEST(X11Windows, AWindowGoneBeforeTheWalkIsPassedOver)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window root = DefaultRootWindow(display);
    const Window gone = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, gone);
    XSync(display, False);
    EXPECT_EQ(e2e::FindMappedWindowOfClass(display, gone, "Quillstream"), 0u);
    XSync(display, False);
    EXPECT_EQ(e2e::FindMappedWindowOfClass(display, root, "NoSuchProgram"), 0u);
    XCloseDisplay(display);
}
} // namespace
