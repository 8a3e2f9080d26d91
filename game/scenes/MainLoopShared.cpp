/*
 * Defines the shared loop state, zero or false at start.
 */
#include "game/scenes/MainLoopShared.h"

namespace MainLoop
{
float CursorX = 0.0f;
float CursorY = 0.0f;
bool QuitRequested = false;
float DailyCheckCountdown = 0.0f;
} // namespace MainLoop
