#include "game/profile/Analytics.h"

void Analytics::Init() {}
void Analytics::OnAppStart() {}
void Analytics::BroadcastSessionFinished(const LevelId&, int, int, int, int, int) {}
void Analytics::BroadcastAppExit() {}
void Analytics::OnBuyMoves(const SessionRecord&, bool, bool) {}
