#pragma once

struct SDL_Window;

namespace Engine
{
// Notices that another X client has destroyed the game's window. SDL's own X error handler
// restores the display modes from inside Xlib's error callback, where it waits for a reply that
// never comes once the window is gone: the process would hang there, and no signal would reach
// the loop. This handler only records the error; the event pump then checks that the window
// still exists, outside any callback.
namespace X11WindowWatch
{
// Watches the window when it lives on an X display; elsewhere nothing happens.
void Watch(SDL_Window* window);
// Stops watching; errors are still recorded, and nothing more is checked.
void Forget();
// True once, when an X error was seen and the watched window no longer exists.
bool TakeWindowLost();
} // namespace X11WindowWatch
} // namespace Engine
