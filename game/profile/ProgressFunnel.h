#pragma once

#include "game/values/LevelId.h"

// The first steps of a new player as numbered steps 0 to 100, each sent to the analytics
// listeners with the total play time. A level or count outside the table sends nothing.
namespace Funnel
{
void Send(int step);
void OnLevelStart(const LevelId& level);
// Won or lost alike.
void OnLevelEnd(const LevelId& level);
void OnMapLevelPressed(const LevelId& level);
void OnSelectBoosterPlay(const LevelId& level);
void OnMapSequenceStep(const LevelId& level);
void OnTutorialAction(int stepIndex, const LevelId& level);
void OnFieldStateLeave(int movesUsed, const LevelId& level);
void OnAlchemyStateLeave(int reactions, const LevelId& level);
} // namespace Funnel
