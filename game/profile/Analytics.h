#pragma once

#include "game/shell/LevelId.h"

// The analytics fan-out: each broadcast reaches every registered listener, and on this
// platform the list is empty. Declared for start and exit; the analytics module fills it in.
class Analytics
{
public:
    static void Init();
    static void OnAppStart();
    static void BroadcastSessionFinished(const LevelId& level, int session, int seconds, int lives,
                                         int levelsStarted, int sceneId);
    static void BroadcastAppExit();
};
