#pragma once

#include "game/shell/LevelId.h"

struct SessionRecord;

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
    // Extra moves or time bought, while the level runs or after losing it.
    static void OnBuyMoves(const SessionRecord& record, bool whileRunning, bool paidBefore);
};
