// Play's side of the board's door (game/board/BoardEvents.h): the records go on to the signals,
// the statistics and the funnel, the effects to the GameFX starter of the same name with the same
// arguments, the questions to the tutorial manager and the alchemy field.
#include "game/board/BoardEvents.h"

#include "Engine/Effects/FXHost.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyField.h"
#include "game/play/BonusFX.h"
#include "game/play/GameFX.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/profile/Analytics.h"
#include "game/profile/GameSignal.h"
#include "game/profile/ProgressFunnel.h"
#include "game/profile/Statistics.h"

namespace BoardEvents
{

void ChainMatched(int32_t length, int32_t marked, int32_t bonuses)
{
    ChainMatchedSignal.Fire(length, marked, bonuses);
}

void TurnScored(int32_t points)
{
    TurnScoredSignal.Fire(points);
}

void ChipsDestroyed(int32_t chips)
{
    FireChipsDestroyed(chips);
}

void TilesDestroyed(int32_t tiles)
{
    TilesDestroyedSignal.Fire(tiles);
}

void BonusesCreated(int32_t kinds)
{
    FireBonusesCreated(kinds);
}

void RecordChain(int32_t length, const std::array<int32_t, 7>& bonuses)
{
    TheStatistics().RecordChain(length, bonuses);
}

void RecordLevelScore(int32_t score)
{
    TheStatistics().RecordLevelScore(score);
}

void LevelEnd(bool won)
{
    TheStatistics().OnLevelEnd(won);
}

// The board passes only its moves; the level is read from GetCurrentLevelId at the moment of the
// call. The event therefore has to arrive while the level it belongs to is still the current one.
void RemovalLeft(int32_t movesUsed)
{
    Funnel::OnFieldStateLeave(movesUsed, GetCurrentLevelId());
}

// As with RemovalLeft, the level is added here, so a call made after the current level has changed
// would book the step under the new level.
void TutorialStepEnded(int32_t step)
{
    Funnel::OnTutorialAction(step, GetCurrentLevelId());
}

// ---- Effects ----

void StartFieldText(const std::u16string& text, Engine::Point point, int32_t colour)
{
    GameFX::StartFieldText(text, point, colour);
}

void StartScoreFly(int32_t points, int32_t countFlag, Engine::Rect cell)
{
    GameFX::StartScoreFly(points, countFlag, cell);
}

void StartChipFly(int32_t chipType, BonusKind bonusKind, Engine::Rect cell, int32_t goalItem,
                  bool chain, int32_t goalIndex)
{
    GameFX::StartChipFly(chipType, bonusKind, cell, goalItem, chain, goalIndex);
}

void StartDropFly(const BoardCell& cell)
{
    GameFX::StartDropFly(cell);
}

void StartBombFly(BoardPoint target, BonusKind kind, const std::vector<Engine::Point>& path,
                  float ms)
{
    GameFX::StartBombFly(target, kind, path, ms);
}

void StartTileBreak(Engine::Point point, int32_t tileKind)
{
    GameFX::StartTileBreak(point, tileKind);
}

void StartChipBreak(Engine::Point centre, int32_t type)
{
    GameFX::StartChipBreak(centre, type);
}

void StartObstacleHit(Engine::Point point, const std::string& obstacle, int32_t hit)
{
    GameFX::StartObstacleHit(point, obstacle, hit);
}

void StartBombBirth(Engine::Point point, float ms)
{
    GameFX::StartBombBirth(point, ms);
}

void StartBombBoom(Engine::Point point)
{
    GameFX::StartBombBoom(point);
}

void StartLine(Engine::Point a, Engine::Point b)
{
    GameFX::StartLine(a, b);
}

void StartStarBirth(int32_t stars)
{
    GameFX::StartStarBirth(stars);
}

void StartBoosterEffect(int32_t action, int32_t variant, Engine::Point point)
{
    GameFX::StartBoosterEffect(action, variant, point);
}

Engine::AnimationFX* StartLocateBooster(int32_t action, Engine::Point point)
{
    return GameFX::StartLocateBooster(action, point);
}

float StartLevelEndCharacter(Engine::Point point, bool won, float speed, float delay)
{
    return GameFX::StartLevelEndCharacter(point, won, speed, delay);
}

void StartFieldDiamondFly(Engine::Rect from)
{
    GameFX::StartFieldDiamondFly(from);
}

// Draws the Board layer alone, so the board decides at which point of its own drawing these
// effects appear. With no current effects host nothing is drawn.
void DrawBoardEffects()
{
    if (Engine::FXHost* host = Engine::FXHost::Current())
    {
        host->DrawLayer(FXLayer::Board);
    }
}

bool IsBonusFXRunning()
{
    return GameFX::IsBonusFXRunning();
}

void CollectBonusTargets(std::vector<BoardPoint>& out)
{
    GameFX::CollectBonusTargets(out);
}

// Shortens the bonus flights that are running at the time of the call; flights started later keep
// their own times. A factor above 1 speeds them up, one below 1 slows them down, and it must not
// be zero because both times are divided by it. Repeated calls multiply: two calls with 2 make a
// flight four times as fast.
void SpeedUpBonusFlights(float factor)
{
    std::vector<BonusFX*> flights;
    GameFX::CollectBonusFX(flights);
    for (BonusFX* flight : flights)
    {
        // Both times are divided by the same factor, so the share of the flight already done stays
        // the same and the bonus does not jump along its path. With 300 left of 600 and a factor
        // of 2, 150 are left of 300, still one half.
        flight->RemainingTime /= factor;
        flight->TotalDuration /= factor;
    }
}

// ---- The level's tutorial ----

namespace
{

// Turns "no step is current" into null, so each question below tests one pointer and gives its
// neutral answer, false, 0 or untouched output, when no tutorial is running.
const Tutorial* CurrentStep()
{
    return Tutorials::HasCurrentStep() ? Tutorials::CurrentStep() : nullptr;
}

} // namespace

bool TutorialStepActive()
{
    return Tutorials::HasCurrentStep();
}

int32_t TutorialStepIndex()
{
    return Tutorials::CurrentStepIndex();
}

int32_t TutorialFirstShownStep()
{
    return Tutorials::FirstShownStep();
}

bool TutorialFadesField()
{
    return Tutorials::FadeField();
}

void ShowTutorialText(const std::string& key)
{
    Tutorials::ShowText(key);
}

void NextTutorialStep()
{
    Tutorials::NextStep();
}

void NextTutorialStepIfActionStep()
{
    Tutorials::NextStepIfActionStep();
}

void ResetTutorials()
{
    Tutorials::Reset();
}

void ParseTutorial(const Engine::DescNode& block)
{
    Tutorials::Parse(block);
}

void SetTutorialCenter(Engine::Point point)
{
    Tutorials::SetCenter(point);
}

// Without a current step the field stays open to the player.
bool TutorialBlocksField()
{
    const Tutorial* step = CurrentStep();
    return step != nullptr && step->BlocksField();
}

bool TutorialLocksCell(BoardPoint p)
{
    const Tutorial* step = CurrentStep();
    return step != nullptr && step->IsCellLocked(p);
}

// Zero is the answer when no step is current, so callers have to treat it as "no length asked for"
// and not as a chain of no chips.
int32_t TutorialChainLength()
{
    const Tutorial* step = CurrentStep();
    return step != nullptr ? step->GetChainLength() : 0;
}

bool TutorialPicksActionTarget()
{
    const Tutorial* step = CurrentStep();
    return step != nullptr && step->IsTileForActionStep();
}

bool TutorialEndsOnTouch()
{
    const Tutorial* step = CurrentStep();
    // Blocking the field comes first: a step that blocks it gives false here even when it closes
    // on touch. For a step that leaves the field open, either of the other two conditions is
    // enough.
    return step != nullptr && !step->BlocksField() &&
           (step->ClosesOnTouch() || step->IsAddActionStep());
}

bool TutorialAppliesAction()
{
    const Tutorial* step = CurrentStep();
    return step != nullptr && step->IsApplyActionStep();
}

// Without a current step the vector is left exactly as the caller passed it, so what it held
// before the call is still there.
void TutorialBonusCells(std::vector<BoardPoint>& cells)
{
    if (const Tutorial* step = CurrentStep())
    {
        step->GetBonusCells(cells);
    }
}

// ---- The alchemy field ----

bool AlchemyTasksDone()
{
    // A level without an alchemy field gives false, not true, so the lack of tasks is never taken
    // for finished tasks.
    const AlchemyField* field = GetAlchemyField();
    return field != nullptr && field->AllTasksDone();
}

// Both outputs are written only when there is an alchemy field. The caller has to set them
// beforehand, above all the completed count, which would otherwise be read uninitialised on other
// levels.
void AlchemyTaskGoals(std::vector<int32_t>& finalElements, int32_t& completed)
{
    if (const AlchemyField* field = GetAlchemyField())
    {
        field->GetTaskGoals(finalElements, completed);
    }
}

// Asks the element data and not the field, so unlike the two questions above it does not depend on
// an alchemy field being there.
std::string AlchemyElementName(int32_t element)
{
    return AlchemyData::GetElementName(element);
}

} // namespace BoardEvents
