/*
 * Gives the board a listener that ignores every report and effect, so board code can call
 * Listener() without asking whether anything is attached. Queries return fixed answers that
 * describe a game with no tutorial step, no running bonus effect and no finished task. Methods
 * that fill a caller's list or number leave it untouched, so the caller's starting values are the
 * result. Since no method reads or writes a member, one shared instance can serve any number of
 * boards.
 */
#include "game/board/SilentBoardListener.h"

// Built on the first call and kept until the program ends, so the reference can be held without
// owning it. C++ makes this first construction happen once even when threads race for it.
SilentBoardListener& SilentBoardListener::Instance()
{
    static SilentBoardListener silent;
    return silent;
}

void SilentBoardListener::ChainMatched(int32_t, int32_t, int32_t)
{
}

void SilentBoardListener::TurnScored(int32_t)
{
}

void SilentBoardListener::ChipsDestroyed(int32_t)
{
}

void SilentBoardListener::TilesDestroyed(int32_t)
{
}

void SilentBoardListener::BonusesCreated(int32_t)
{
}

void SilentBoardListener::RecordChain(int32_t, const std::array<int32_t, 7>&)
{
}

void SilentBoardListener::RecordLevelScore(int32_t)
{
}

void SilentBoardListener::LevelEnd(bool)
{
}

void SilentBoardListener::RemovalLeft(int32_t)
{
}

void SilentBoardListener::TutorialStepEnded(int32_t)
{
}

void SilentBoardListener::StartFieldText(const std::u16string&, Engine::Point, int32_t)
{
}

void SilentBoardListener::StartScoreFly(int32_t, int32_t, Engine::Rect)
{
}

void SilentBoardListener::StartChipFly(int32_t, BonusKind, Engine::Rect, int32_t, bool, int32_t)
{
}

void SilentBoardListener::StartDropFly(const BoardCell&)
{
}

void SilentBoardListener::StartBombFly(BoardPoint, BonusKind, const std::vector<Engine::Point>&,
                                       float)
{
}

void SilentBoardListener::StartTileBreak(Engine::Point, int32_t)
{
}

void SilentBoardListener::StartChipBreak(Engine::Point, int32_t)
{
}

void SilentBoardListener::StartObstacleHit(Engine::Point, const std::string&, int32_t)
{
}

void SilentBoardListener::StartBombBirth(Engine::Point, float)
{
}

void SilentBoardListener::StartBombBoom(Engine::Point)
{
}

void SilentBoardListener::StartLine(Engine::Point, Engine::Point)
{
}

void SilentBoardListener::StartStarBirth(int32_t)
{
}

void SilentBoardListener::StartBoosterEffect(int32_t, int32_t, Engine::Point)
{
}

// There is no animation to hand back, so a caller must be ready for null.
Engine::AnimationFX* SilentBoardListener::StartLocateBooster(int32_t, Engine::Point)
{
    return nullptr;
}

// Zero is the shortest answer for a caller that uses the result as a time.
float SilentBoardListener::StartLevelEndCharacter(Engine::Point, bool, float, float)
{
    return 0.0f;
}

void SilentBoardListener::StartFieldDiamondFly(Engine::Rect)
{
}

void SilentBoardListener::DrawBoardEffects()
{
}

bool SilentBoardListener::IsBonusFXRunning()
{
    return false;
}

// Adds no targets; whatever the list held before the call is still in it.
void SilentBoardListener::CollectBonusTargets(std::vector<BoardPoint>&)
{
}

void SilentBoardListener::SpeedUpBonusFlights(float)
{
}

bool SilentBoardListener::TutorialStepActive()
{
    return false;
}

// -1 lies outside the valid step indices, so it cannot be mistaken for the first step, 0.
int32_t SilentBoardListener::TutorialStepIndex()
{
    return -1;
}

int32_t SilentBoardListener::TutorialFirstShownStep()
{
    return -1;
}

// The one query here that answers true; it has to be read together with TutorialStepActive, which
// is false.
bool SilentBoardListener::TutorialFadesField()
{
    return true;
}

void SilentBoardListener::ShowTutorialText(const std::string&)
{
}

void SilentBoardListener::NextTutorialStep()
{
}

void SilentBoardListener::NextTutorialStepIfActionStep()
{
}

void SilentBoardListener::ResetTutorials()
{
}

void SilentBoardListener::ParseTutorial(const Engine::DescNode&)
{
}

void SilentBoardListener::SetTutorialCenter(Engine::Point)
{
}

bool SilentBoardListener::TutorialBlocksField()
{
    return false;
}

bool SilentBoardListener::TutorialLocksCell(BoardPoint)
{
    return false;
}

// Zero asks for no particular chain length.
int32_t SilentBoardListener::TutorialChainLength()
{
    return 0;
}

bool SilentBoardListener::TutorialPicksActionTarget()
{
    return false;
}

bool SilentBoardListener::TutorialEndsOnTouch()
{
    return false;
}

bool SilentBoardListener::TutorialAppliesAction()
{
    return false;
}

void SilentBoardListener::TutorialBonusCells(std::vector<BoardPoint>&)
{
}

bool SilentBoardListener::AlchemyTasksDone()
{
    return false;
}

// Neither argument is written, so completed must be set by the caller beforehand.
void SilentBoardListener::AlchemyTaskGoals(std::vector<int32_t>&, int32_t&)
{
}

// The braces build an empty string, so the caller gets a valid value and not a null one.
std::string SilentBoardListener::AlchemyElementName(int32_t)
{
    return {};
}
