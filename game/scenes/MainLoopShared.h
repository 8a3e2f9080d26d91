#pragma once

#include <cstdint>

// The part of the main loop the scenes share: where the pointer is, the quit request, the daily
// bonus check's countdown, the full-screen switch, the release of the skeleton cache's users and
// the steps that show the map anew on a new screen.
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

// A new screen shows the map as the full-screen switch makes it, in three steps around the
// change of the screen. First the current scene and the scenes under it leave, no scene is
// current, the loading scene gets a map loader and the resource bar's mounts are forgotten.
void LeaveScenesForNewScreen();
// Then the users of the skeleton cache let their instances go, and the cache, its atlases and
// the registry of playing skeletons are emptied.
void EmptySkeletonCache();
// Last, with the screen at its new size, the common skeletons are made at its scales and the
// fixed textures loaded again; the loading scene becomes current and is entered.
void EnterLoadingForNewScreen();
} // namespace MainLoop
