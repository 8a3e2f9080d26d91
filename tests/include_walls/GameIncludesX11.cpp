// Read as a game file: X11.
#include <X11/Xlib.h>
