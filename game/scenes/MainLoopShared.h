#pragma once

#include <cstdint>

// The part of the main loop the scenes share: where the pointer is, the quit request, the daily
// bonus check's countdown, the full-screen switch and the release of the skeleton cache's users.
// The loop itself is the program's assembly (game/shell/MainLoop.h), which defines these.
namespace MainLoop
{
extern float CursorX;
extern float CursorY;
extern bool QuitRequested;
extern float DailyCheckCountdown;

// Pauses the sound and posts the quit message; the loop ends with the next pass.
void Quit();
void ApplyFullScreen(bool on);
// Whatever holds instances of the skeleton cache lets them go, before the cache is emptied: the
// play field (each board gives its cell skeletons back first), every effect, running or waiting,
// and the tutorial character.
void ReleaseCachedInstanceUsers();
} // namespace MainLoop
