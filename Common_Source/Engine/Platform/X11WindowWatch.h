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
// Before the video starts: SDL keeps the handler it finds and puts it back when the video ends,
// so errors that arrive while the display closes are recorded too, not answered by Xlib's
// default handler, which exits.
void InstallHandler();
// Watches the window when it lives on an X display; elsewhere nothing happens.
void Watch(SDL_Window* window);
// Stops watching; errors are still recorded, and nothing more is checked.
void Forget();
// Stops watching and destroys the window, taking the error of a window that is already gone.
void DestroyWindow(SDL_Window* window);
// True once, when an X error was seen and the watched window no longer exists.
bool TakeWindowLost();
} // namespace X11WindowWatch
} // namespace Engine
