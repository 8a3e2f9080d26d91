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
// they start) and what they ask (the level's tutorial, the alchemy field's goals). The field and
// the level record each hold one (a silent one until the assembly plugs in play's); the board
// includes and links nothing of play.
class BoardListener
{
public:
    virtual ~BoardListener() = default;

    // ---- Records ----

    // Chain length, cells marked for removal, bonuses in the chain.
    virtual void ChainMatched(int32_t length, int32_t marked, int32_t bonuses) = 0;
    virtual void TurnScored(int32_t points) = 0;
    virtual void ChipsDestroyed(int32_t chips) = 0;
    virtual void TilesDestroyed(int32_t tiles) = 0;
    virtual void BonusesCreated(int32_t kinds) = 0;
    // The statistics' chain record: its length and its bonuses per kind 0..6.
    virtual void RecordChain(int32_t length, const std::array<int32_t, 7>& bonuses) = 0;
    // Ends the level there as won.
    virtual void RecordLevelScore(int32_t score) = 0;
    virtual void LevelEnd(bool won) = 0;
    // The funnel's record of a left removal and of an ended tutorial step.
    virtual void RemovalLeft(int32_t movesUsed) = 0;
    virtual void TutorialStepEnded(int32_t step) = 0;

    // ---- Effects ----

    // The points of a cleared cell rising from the point in the colours of the chip colour.
    virtual void StartFieldText(const std::u16string& text, Engine::Point point,
                                int32_t colour) = 0;
    // Points flying from the cell square to the score; added when they land.
    virtual void StartScoreFly(int32_t points, int32_t countFlag, Engine::Rect cell) = 0;
    // A chip flying from the cell square to the goal slot; the goal counts when it lands.
    virtual void StartChipFly(int32_t chipType, BonusKind bonusKind, Engine::Rect cell,
                              int32_t goalItem, bool chain, int32_t goalIndex) = 0;
    // A drop collected at the bottom flying to its goal.
    virtual void StartDropFly(const BoardCell& cell) = 0;
    // A bonus flying along the path to the target chip, whose bonus it becomes when it lands.
    virtual void StartBombFly(BoardPoint target, BonusKind kind,
                              const std::vector<Engine::Point>& path, float ms) = 0;
    virtual void StartTileBreak(Engine::Point point, int32_t tileKind) = 0;
    virtual void StartChipBreak(Engine::Point centre, int32_t type) = 0;
    virtual void StartObstacleHit(Engine::Point point, const std::string& obstacle,
                                  int32_t hit) = 0;
    virtual void StartBombBirth(Engine::Point point, float ms) = 0;
    virtual void StartBombBoom(Engine::Point point) = 0;
    // A line explosion from a to b.
    virtual void StartLine(Engine::Point a, Engine::Point b) = 0;
    // The birth of a new star on the score bar.
    virtual void StartStarBirth(int32_t stars) = 0;
    virtual void StartBoosterEffect(int32_t action, int32_t variant, Engine::Point point) = 0;
    // Looping until the board finishes it.
    virtual Engine::AnimationFX* StartLocateBooster(int32_t action, Engine::Point point) = 0;
    // Ms until the character has played, from now.
    virtual float StartLevelEndCharacter(Engine::Point point, bool won, float speed,
                                         float delay) = 0;
    // A diamond destroyed on the board, flying into the purse.
    virtual void StartFieldDiamondFly(Engine::Rect from) = 0;
    // Draws the effects that lie inside the board's own drawing.
    virtual void DrawBoardEffects() = 0;

    // The bonus flights: whether one is running (a delayed one is not), their target cells
    // (duplicates kept), and all of them landing sooner by the factor from where they stand.
    virtual bool IsBonusFXRunning() = 0;
    virtual void CollectBonusTargets(std::vector<BoardPoint>& out) = 0;
    virtual void SpeedUpBonusFlights(float factor) = 0;

    // ---- The level's tutorial ----

    // A step of the level's tutorial is current; its index (counted from 0) and the index of the
    // first step that was shown; whether the level's tutorial dims the field.
    virtual bool TutorialStepActive() = 0;
    virtual int32_t TutorialStepIndex() = 0;
    virtual int32_t TutorialFirstShownStep() = 0;
    virtual bool TutorialFadesField() = 0;
    // Shows the character's text of the key for the current step, or closes it after the last.
    virtual void ShowTutorialText(const std::string& key) = 0;
    // On to the next step; the second only when the current one is an action step.
    virtual void NextTutorialStep() = 0;
    virtual void NextTutorialStepIfActionStep() = 0;
    // The level's tutorial emptied and reset, then read from a "<Tutorial>" block.
    virtual void ResetTutorials() = 0;
    virtual void ParseTutorial(const Engine::DescNode& block) = 0;
    // The overlay's centre (the board's centre; the level's offset is added).
    virtual void SetTutorialCenter(Engine::Point point) = 0;

    // What the current step allows; without a current step nothing is locked or asked.
    // The board accepts only what the step names.
    virtual bool TutorialBlocksField() = 0;
    virtual bool TutorialLocksCell(BoardPoint p) = 0;
    // The exact chain length the step demands; 0 for none.
    virtual int32_t TutorialChainLength() = 0;
    // A touch picks an action's target cell instead of starting a chain.
    virtual bool TutorialPicksActionTarget() = 0;
    // A touch on the board ends the step: a step that does not block the field and closes on a
    // touch or grants actions.
    virtual bool TutorialEndsOnTouch() = 0;
    // The step asks the player to apply an action.
    virtual bool TutorialAppliesAction() = 0;
    // The step's bonus cells, replacing the list, when it names any.
    virtual void TutorialBonusCells(std::vector<BoardPoint>& cells) = 0;

    // ---- The alchemy field ----

    // Every task of the level's alchemy field is done; false without an alchemy field.
    virtual bool AlchemyTasksDone() = 0;
    // The final element of each task and the number of completed tasks; nothing without an alchemy
    // field.
    virtual void AlchemyTaskGoals(std::vector<int32_t>& finalElements, int32_t& completed) = 0;
    // The name of an alchemy element; empty for none.
    virtual std::string AlchemyElementName(int32_t element) = 0;
};
