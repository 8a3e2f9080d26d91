#pragma once

#include <cstdint>

// The part of the main loop's state the scenes share: where the pointer is, the quit request and
// the daily bonus check's countdown. The scene framework owns it; the loop (game/shell/MainLoop.h)
// keeps it current. What the scenes ask of the loop is in SceneRequests.
namespace MainLoop
{
extern float CursorX;
extern float CursorY;
extern bool QuitRequested;
extern float DailyCheckCountdown;
} // namespace MainLoop
