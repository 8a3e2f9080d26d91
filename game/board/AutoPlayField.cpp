#include "game/board/AutoPlayField.h"

#include "Engine/Platform/Random.h"
#include "game/board/CellVisual.h"
#include "game/board/LevelDesc.h"
#include "game/board/MoveFinder.h"

#include <algorithm>

namespace
{
// Seconds of level time a player would spend per extra cell of a chain.
constexpr float kSecondsPerChainCell = 0.2f;
} // namespace

AutoPlayField::AutoPlayField()
{
    const auto scale = [this](int32_t state, float factor)
    { StateDurations[static_cast<size_t>(state)] *= factor; };
    for (const int32_t state : {Removal, DropExit, AutoChainBonus})
    {
        scale(state, 0.5f);
    }
    scale(Gravity, 0.3f);
    scale(ConvertMove, 0.3f);
    scale(NoMoves, 0.2f);
    // The player waits for the search to end: a search of many jokers would keep a run waiting
    // for minutes, so it ends at the cap with the chains found by then.
    Finder->stepCap = MoveFinder::kMaxSearchSteps;
}

void AutoPlayField::Update()
{
    QSField::Update();
    if (State == Input && Finder != nullptr && Finder->searchState == MoveFinder::Done)
    {
        ChooseMove();
    }
}

int32_t AutoPlayField::ChooseMoveIndex(int32_t moves, int32_t hintPercentage)
{
    if (moves <= 1)
    {
        return moves - 1;
    }
    const int32_t share = std::clamp(hintPercentage, 0, 100);
    return Engine::GameRand() % (moves * share / 100 + 1);
}

void AutoPlayField::ChooseMove()
{
    const int32_t n = static_cast<int32_t>(Finder->moves.size());
    Finder->chosenHint = ChooseMoveIndex(n, Finder->hintPercentage);
    // The index may lie one past the list: the next frame chooses again.
    if (Finder->chosenHint < 0 || Finder->chosenHint >= n)
    {
        return;
    }
    const MoveFinder::Cells cells = Finder->moves[static_cast<size_t>(Finder->chosenHint)].cells;
    if (cells.empty())
    {
        return;
    }
    const Engine::Point first = GetCell(cells.front())->centre;
    BeginChain(first.x, first.y);
    for (size_t i = 1; i < cells.size(); ++i)
    {
        const Engine::Point at = GetCell(cells[i])->centre;
        ExtendChain(at.x, at.y);
    }
    ChainHead = cells.back();
    const Engine::Point last = GetCell(cells.back())->centre;
    OnTouchUp(last.x, last.y);
    for (const BoardPoint p : cells)
    {
        GetCell(p)->removalDelay = 0.0f;
    }
}

void AutoPlayField::OnEnterState()
{
    QSField::OnEnterState();
    if (State == Removal)
    {
        const int32_t extra = std::max(0, CountChained(true) - 1);
        TheLevelDesc.AddElapsedTime(static_cast<float>(extra) * kSecondsPerChainCell);
    }
    else if (State == Intro)
    {
        OnLeaveState();
        SetState(TasksShown);
    }
}

float AutoPlayField::GetFlyTime(float)
{
    return StateDurations[Gravity] + 10.0f;
}
