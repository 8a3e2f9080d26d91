/*
 * Passes what happens on the board to the game around it, and answers the board's questions about
 * the tutorial and the alchemy field. Events go to signals, to the statistics or to the funnel,
 * and the Start calls go to GameFX with their arguments unchanged. Questions put to the tutorial
 * step itself first look up the current step and give a neutral answer when there is none; the
 * alchemy task questions do the same with the field. The board can therefore ask them on a level
 * that has neither.
 */
#include "game/play/PlayBoardListener.h"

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

// Built on the first call and shared by every later one, so callers may keep the reference while
// the program runs.
PlayBoardListener& ThePlayBoardListener()
{
    static PlayBoardListener listener;
    return listener;
}

void PlayBoardListener::ChainMatched(int32_t length, int32_t marked, int32_t bonuses)
{
    ChainMatchedSignal.Fire(length, marked, bonuses);
}

void PlayBoardListener::TurnScored(int32_t points)
{
    TurnScoredSignal.Fire(points);
}

void PlayBoardListener::ChipsDestroyed(int32_t chips)
{
    FireChipsDestroyed(chips);
}

void PlayBoardListener::TilesDestroyed(int32_t tiles)
{
    TilesDestroyedSignal.Fire(tiles);
}

void PlayBoardListener::BonusesCreated(int32_t kinds)
{
    FireBonusesCreated(kinds);
}

// Reaches the statistics only. ChainMatched fires the signal and records nothing here, so neither
// call stands in for the other.
void PlayBoardListener::RecordChain(int32_t length, const std::array<int32_t, 7>& bonuses)
{
    TheStatistics().RecordChain(length, bonuses);
}

// The level's score for the statistics; the points of a single turn go out through TurnScored
// instead.
void PlayBoardListener::RecordLevelScore(int32_t score)
{
    TheStatistics().RecordLevelScore(score);
}

void PlayBoardListener::LevelEnd(bool won)
{
    TheStatistics().OnLevelEnd(won);
}

void PlayBoardListener::RemovalLeft(int32_t movesUsed)
{
    // The level id is read at the moment of the call, so this has to run while the level the moves
    // belong to is still the current one.
    Funnel::OnFieldStateLeave(movesUsed, GetCurrentLevelId());
}

void PlayBoardListener::TutorialStepEnded(int32_t step)
{
    // Takes the level id from the current level too, so a step must be reported before the level
    // changes.
    Funnel::OnTutorialAction(step, GetCurrentLevelId());
}

// ---- Effects ----

void PlayBoardListener::StartFieldText(const std::u16string& text, Engine::Point point,
                                       int32_t colour)
{
    GameFX::StartFieldText(text, point, colour);
}

void PlayBoardListener::StartScoreFly(int32_t points, int32_t countFlag, Engine::Rect cell)
{
    GameFX::StartScoreFly(points, countFlag, cell);
}

void PlayBoardListener::StartChipFly(int32_t chipType, BonusKind bonusKind, Engine::Rect cell,
                                     int32_t goalItem, bool chain, int32_t goalIndex)
{
    GameFX::StartChipFly(chipType, bonusKind, cell, goalItem, chain, goalIndex);
}

void PlayBoardListener::StartDropFly(const BoardCell& cell)
{
    GameFX::StartDropFly(cell);
}

void PlayBoardListener::StartBombFly(BoardPoint target, BonusKind kind,
                                     const std::vector<Engine::Point>& path, float ms)
{
    GameFX::StartBombFly(target, kind, path, ms);
}

void PlayBoardListener::StartTileBreak(Engine::Point point, int32_t tileKind)
{
    GameFX::StartTileBreak(point, tileKind);
}

void PlayBoardListener::StartChipBreak(Engine::Point centre, int32_t type)
{
    GameFX::StartChipBreak(centre, type);
}

void PlayBoardListener::StartObstacleHit(Engine::Point point, const std::string& obstacle,
                                         int32_t hit)
{
    GameFX::StartObstacleHit(point, obstacle, hit);
}

void PlayBoardListener::StartBombBirth(Engine::Point point, float ms)
{
    GameFX::StartBombBirth(point, ms);
}

void PlayBoardListener::StartBombBoom(Engine::Point point)
{
    GameFX::StartBombBoom(point);
}

void PlayBoardListener::StartLine(Engine::Point a, Engine::Point b)
{
    GameFX::StartLine(a, b);
}

void PlayBoardListener::StartStarBirth(int32_t stars)
{
    GameFX::StartStarBirth(stars);
}

void PlayBoardListener::StartBoosterEffect(int32_t action, int32_t variant, Engine::Point point)
{
    GameFX::StartBoosterEffect(action, variant, point);
}

Engine::AnimationFX* PlayBoardListener::StartLocateBooster(int32_t action, Engine::Point point)
{
    return GameFX::StartLocateBooster(action, point);
}

float PlayBoardListener::StartLevelEndCharacter(Engine::Point point, bool won, float speed,
                                                float delay)
{
    return GameFX::StartLevelEndCharacter(point, won, speed, delay);
}

void PlayBoardListener::StartFieldDiamondFly(Engine::Rect from)
{
    GameFX::StartFieldDiamondFly(from);
}

void PlayBoardListener::DrawBoardEffects()
{
    // Without a current effects host there is nothing to draw and the call does nothing.
    if (Engine::FXHost* host = Engine::FXHost::Current())
    {
        // Draws the board layer alone; effects on other layers are left for whoever draws those.
        host->DrawLayer(FXLayer::Board);
    }
}

bool PlayBoardListener::IsBonusFXRunning()
{
    return GameFX::IsBonusFXRunning();
}

void PlayBoardListener::CollectBonusTargets(std::vector<BoardPoint>& out)
{
    GameFX::CollectBonusTargets(out);
}

// Shortens the bonus flights that are in the air now; flights started later keep their own
// duration. A factor above 1 speeds up, one between 0 and 1 slows down, and 0 is not allowed
// because it is a divisor. Repeated calls multiply: 2 and then 3 leave a sixth of the time.
void PlayBoardListener::SpeedUpBonusFlights(float factor)
{
    std::vector<BonusFX*> flights;
    GameFX::CollectBonusFX(flights);
    for (BonusFX* flight : flights)
    {
        // Both times are divided so that their ratio stays the same and the flight does not jump.
        // With 600 of 1000 ms left and a factor of 2, 300 of 500 ms are left: still 60 %.
        flight->RemainingTime /= factor;
        flight->TotalDuration /= factor;
    }
}

// ---- The level's tutorial ----

namespace
{

// Gives the step, or null when none is current, so that the questions below need just one check
// and CurrentStep of Tutorials is not asked without a step.
const Tutorial* CurrentStep()
{
    return Tutorials::HasCurrentStep() ? Tutorials::CurrentStep() : nullptr;
}

} // namespace

bool PlayBoardListener::TutorialStepActive()
{
    return Tutorials::HasCurrentStep();
}

int32_t PlayBoardListener::TutorialStepIndex()
{
    return Tutorials::CurrentStepIndex();
}

int32_t PlayBoardListener::TutorialFirstShownStep()
{
    return Tutorials::FirstShownStep();
}

bool PlayBoardListener::TutorialFadesField()
{
    return Tutorials::FadeField();
}

void PlayBoardListener::ShowTutorialText(const std::string& key)
{
    Tutorials::ShowText(key);
}

void PlayBoardListener::NextTutorialStep()
{
    Tutorials::NextStep();
}

void PlayBoardListener::NextTutorialStepIfActionStep()
{
    Tutorials::NextStepIfActionStep();
}

void PlayBoardListener::ResetTutorials()
{
    Tutorials::Reset();
}

void PlayBoardListener::ParseTutorial(const Engine::DescNode& block)
{
    Tutorials::Parse(block);
}

void PlayBoardListener::SetTutorialCenter(Engine::Point point)
{
    Tutorials::SetCenter(point);
}

// False without a step: the field then takes every move as far as the tutorial is concerned.
bool PlayBoardListener::TutorialBlocksField()
{
    const Tutorial* step = CurrentStep();
    return step != nullptr && step->BlocksField();
}

bool PlayBoardListener::TutorialLocksCell(BoardPoint p)
{
    const Tutorial* step = CurrentStep();
    return step != nullptr && step->IsCellLocked(p);
}

// Without a step the answer is 0, the same value a step gives when it demands no length, so
// callers need not tell the two apart.
int32_t PlayBoardListener::TutorialChainLength()
{
    const Tutorial* step = CurrentStep();
    return step != nullptr ? step->GetChainLength() : 0;
}

// False without a step, so a touch starts a chain as usual.
bool PlayBoardListener::TutorialPicksActionTarget()
{
    const Tutorial* step = CurrentStep();
    return step != nullptr && step->IsTileForActionStep();
}

bool PlayBoardListener::TutorialEndsOnTouch()
{
    const Tutorial* step = CurrentStep();
    // A step that blocks the field is not ended by a touch, even if it says that it closes on one.
    // Of the others, those that close on touch and those that add an action end here.
    return step != nullptr && !step->BlocksField() &&
           (step->ClosesOnTouch() || step->IsAddActionStep());
}

bool PlayBoardListener::TutorialAppliesAction()
{
    const Tutorial* step = CurrentStep();
    return step != nullptr && step->IsApplyActionStep();
}

// The list stays as the caller filled it when there is no step or the step names no cells, so it
// can be passed in with the default targets already inside.
void PlayBoardListener::TutorialBonusCells(std::vector<BoardPoint>& cells)
{
    if (const Tutorial* step = CurrentStep())
    {
        step->GetBonusCells(cells);
    }
}

// ---- The alchemy field ----

bool PlayBoardListener::AlchemyTasksDone()
{
    // Without an alchemy field the tasks count as not done, so a level of another kind is not
    // taken for finished here.
    const AlchemyField* field = GetAlchemyField();
    return field != nullptr && field->AllTasksDone();
}

// Both results are left untouched without an alchemy field, so the caller has to give them
// starting values.
void PlayBoardListener::AlchemyTaskGoals(std::vector<int32_t>& finalElements, int32_t& completed)
{
    if (const AlchemyField* field = GetAlchemyField())
    {
        field->GetTaskGoals(finalElements, completed);
    }
}

// The name comes from the alchemy data and not from the field, so no alchemy field is needed.
std::string PlayBoardListener::AlchemyElementName(int32_t element)
{
    return AlchemyData::GetElementName(element);
}
