/*
 * Defines the signals that game code fires and achievements listen to, with plain functions that
 * fire three of them. constinit demands initialisation at compile time, so a listener connected
 * during static initialisation finds its list ready.
 */
#include "game/profile/GameSignal.h"

constinit GameSignal<int> TurnScoredSignal;
constinit GameSignal<int> TilesDestroyedSignal;
constinit GameSignal<int, int, int> ChainMatchedSignal;
constinit GameSignal<int> ChipsDestroyedSignal;
constinit GameSignal<int> BonusesCreatedSignal;
constinit GameSignal<> ObstacleDestroyedSignal;
constinit GameSignal<int> BoosterUsedSignal;
constinit GameSignal<> LevelStartedSignal;
constinit GameSignal<> LevelCompletedSignal;

void FireChipsDestroyed(int chips)
{
    ChipsDestroyedSignal.Fire(chips);
}

void FireBonusesCreated(int bonuses)
{
    BonusesCreatedSignal.Fire(bonuses);
}

void FireBoosterUsed(int boosterId)
{
    BoosterUsedSignal.Fire(boosterId);
}
