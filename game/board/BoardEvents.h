#pragma once

#include "Engine/Core/Geometry.h"
#include "game/board/CellList.h"
#include "game/values/BonusKind.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class AnimationFX;
class DescNode;
} // namespace Engine
class BoardCell;

// The board's one door to play: what the chain board, its cells and objects and the level record
// report (the records for the signals, the statistics and the progress funnel, and the effects
// they start) and what they ask (the level's tutorial, the alchemy field's goals). The board
// includes nothing of play; play implements all of it (game/play/BoardEvents.cpp), an effect by
// the GameFX starter of the same name and arguments.
namespace BoardEvents
{

// ---- Records ----

// Chain length, cells marked for removal, bonuses in the chain.
void ChainMatched(int32_t length, int32_t marked, int32_t bonuses);
void TurnScored(int32_t points);
void ChipsDestroyed(int32_t chips);
void TilesDestroyed(int32_t tiles);
void BonusesCreated(int32_t kinds);
// The statistics' chain record: its length and its bonuses per kind 0..6.
void RecordChain(int32_t length, const std::array<int32_t, 7>& bonuses);
// Ends the level there as won.
void RecordLevelScore(int32_t score);
void LevelEnd(bool won);
// The funnel's record of a left removal and of an ended tutorial step.
void RemovalLeft(int32_t movesUsed);
void TutorialStepEnded(int32_t step);

// ---- Effects ----

// The points of a cleared cell rising from the point in the colours of the chip colour.
void StartFieldText(const std::u16string& text, Engine::Point point, int32_t colour);
// Points flying from the cell square to the score; added when they land.
void StartScoreFly(int32_t points, int32_t countFlag, Engine::Rect cell);
// A chip flying from the cell square to the goal slot; the goal counts when it lands.
void StartChipFly(int32_t chipType, BonusKind bonusKind, Engine::Rect cell, int32_t goalItem,
                  bool chain, int32_t goalIndex);
// A drop collected at the bottom flying to its goal.
void StartDropFly(const BoardCell& cell);
// A bonus flying along the path to the target chip, whose bonus it becomes when it lands.
void StartBombFly(BoardPoint target, BonusKind kind, const std::vector<Engine::Point>& path,
                  float ms);
void StartTileBreak(Engine::Point point, int32_t tileKind);
void StartChipBreak(Engine::Point centre, int32_t type);
void StartObstacleHit(Engine::Point point, const std::string& obstacle, int32_t hit);
void StartBombBirth(Engine::Point point, float ms);
void StartBombBoom(Engine::Point point);
// A line explosion from a to b.
void StartLine(Engine::Point a, Engine::Point b);
// The birth of a new star on the score bar.
void StartStarBirth(int32_t stars);
void StartBoosterEffect(int32_t action, int32_t variant, Engine::Point point);
// Looping until the board finishes it.
Engine::AnimationFX* StartLocateBooster(int32_t action, Engine::Point point);
// Ms until the character has played, from now.
float StartLevelEndCharacter(Engine::Point point, bool won, float speed, float delay);
// A diamond destroyed on the board, flying into the purse.
void StartFieldDiamondFly(Engine::Rect from);
// Draws the effects that lie inside the board's own drawing.
void DrawBoardEffects();

// The bonus flights: whether one is running (a delayed one is not), their target cells
// (duplicates kept), and all of them landing sooner by the factor from where they stand.
bool IsBonusFXRunning();
void CollectBonusTargets(std::vector<BoardPoint>& out);
void SpeedUpBonusFlights(float factor);

// ---- The level's tutorial ----

// A step of the level's tutorial is current; its index (counted from 0) and the index of the
// first step that was shown; whether the level's tutorial dims the field.
bool TutorialStepActive();
int32_t TutorialStepIndex();
int32_t TutorialFirstShownStep();
bool TutorialFadesField();
// Shows the character's text of the key for the current step, or closes it after the last.
void ShowTutorialText(const std::string& key);
// On to the next step; the second only when the current one is an action step.
void NextTutorialStep();
void NextTutorialStepIfActionStep();
// The level's tutorial emptied and reset, then read from a "<Tutorial>" block.
void ResetTutorials();
void ParseTutorial(const Engine::DescNode& block);
// The overlay's centre (the board's centre; the level's offset is added).
void SetTutorialCenter(Engine::Point point);

// What the current step allows; without a current step nothing is locked or asked.
// The board accepts only what the step names.
bool TutorialBlocksField();
bool TutorialLocksCell(BoardPoint p);
// The exact chain length the step demands; 0 for none.
int32_t TutorialChainLength();
// A touch picks an action's target cell instead of starting a chain.
bool TutorialPicksActionTarget();
// A touch on the board ends the step: a step that does not block the field and closes on a
// touch or grants actions.
bool TutorialEndsOnTouch();
// The step asks the player to apply an action.
bool TutorialAppliesAction();
// The step's bonus cells, replacing the list, when it names any.
void TutorialBonusCells(std::vector<BoardPoint>& cells);

// ---- The alchemy field ----

// Every task of the level's alchemy field is done; false without an alchemy field.
bool AlchemyTasksDone();
// The final element of each task and the number of completed tasks; nothing without an alchemy
// field.
void AlchemyTaskGoals(std::vector<int32_t>& finalElements, int32_t& completed);
// The name of an alchemy element; empty for none.
std::string AlchemyElementName(int32_t element);

} // namespace BoardEvents
