#pragma once

#include "game/board/BoardListener.h"

// The board alone: it records nothing, starts no effect, has no tutorial step, no bonus flight
// and no alchemy field. The field and the level record hold it until the assembly plugs play in.
class SilentBoardListener : public BoardListener
{
public:
    // The one every field and level record starts with.
    static SilentBoardListener& Instance();

    void ChainMatched(int32_t length, int32_t marked, int32_t bonuses) override;
    void TurnScored(int32_t points) override;
    void ChipsDestroyed(int32_t chips) override;
    // Gets the number of cells whose last layer went in one update, not the number of layers
    // broken.
    void TilesDestroyed(int32_t tiles) override;
    void BonusesCreated(int32_t kinds) override;
    // The array size is part of the type: ScoreChain passes one of kBonusKindCount entries, so the
    // two numbers must stay equal for the call to compile.
    void RecordChain(int32_t length, const std::array<int32_t, 7>& bonuses) override;
    void RecordLevelScore(int32_t score) override;
    void LevelEnd(bool won) override;
    void RemovalLeft(int32_t movesUsed) override;
    void TutorialStepEnded(int32_t step) override;
    // The board passes the cell's chip type as the colour.
    void StartFieldText(const std::u16string& text, Engine::Point point, int32_t colour) override;
    void StartScoreFly(int32_t points, int32_t countFlag, Engine::Rect cell) override;
    // The removal passes the goal slot as goalItem and the flag of a goal's closing item as chain;
    // goalIndex is the goal's place in the level's list.
    void StartChipFly(int32_t chipType, BonusKind bonusKind, Engine::Rect cell, int32_t goalItem,
                      bool chain, int32_t goalIndex) override;
    void StartDropFly(const BoardCell& cell) override;
    void StartBombFly(BoardPoint target, BonusKind kind, const std::vector<Engine::Point>& path,
                      float ms) override;
    // tileKind is the layer count before the break, so it is at least 1 when DestroyCell calls it.
    void StartTileBreak(Engine::Point point, int32_t tileKind) override;
    void StartChipBreak(Engine::Point centre, int32_t type) override;
    // hit is the count of hits left before this one is taken off, and the name is empty for an
    // object without a description.
    void StartObstacleHit(Engine::Point point, const std::string& obstacle, int32_t hit) override;
    void StartBombBirth(Engine::Point point, float ms) override;
    void StartBombBoom(Engine::Point point) override;
    void StartLine(Engine::Point a, Engine::Point b) override;
    void StartStarBirth(int32_t stars) override;
    void StartBoosterEffect(int32_t action, int32_t variant, Engine::Point point) override;
    Engine::AnimationFX* StartLocateBooster(int32_t action, Engine::Point point) override;
    float StartLevelEndCharacter(Engine::Point point, bool won, float speed, float delay) override;
    void StartFieldDiamondFly(Engine::Rect from) override;
    void DrawBoardEffects() override;
    bool IsBonusFXRunning() override;
    // Implementations add to out; the caller owns the list.
    void CollectBonusTargets(std::vector<BoardPoint>& out) override;
    void SpeedUpBonusFlights(float factor) override;
    bool TutorialStepActive() override;
    int32_t TutorialStepIndex() override;
    int32_t TutorialFirstShownStep() override;
    bool TutorialFadesField() override;
    void ShowTutorialText(const std::string& key) override;
    void NextTutorialStep() override;
    void NextTutorialStepIfActionStep() override;
    void ResetTutorials() override;
    void ParseTutorial(const Engine::DescNode& block) override;
    void SetTutorialCenter(Engine::Point point) override;
    bool TutorialBlocksField() override;
    bool TutorialLocksCell(BoardPoint p) override;
    int32_t TutorialChainLength() override;
    bool TutorialPicksActionTarget() override;
    bool TutorialEndsOnTouch() override;
    bool TutorialAppliesAction() override;
    void TutorialBonusCells(std::vector<BoardPoint>& cells) override;
    bool AlchemyTasksDone() override;
    // Results come back through both arguments, so give completed a value before the call.
    void AlchemyTaskGoals(std::vector<int32_t>& finalElements, int32_t& completed) override;
    std::string AlchemyElementName(int32_t element) override;
};
