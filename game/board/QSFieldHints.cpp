// The chain board's moves: their values, the hint, the search spread over the input frames and
// the shuffle of a board without moves.
#include "Engine/Platform/Random.h"
#include "game/board/LevelDesc.h"
#include "game/board/MoveFinder.h"
#include "game/board/QSField.h"
#include "game/profile/Settings.h"
#include "game/values/CellSize.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kFirstHintMs = 4000.0f;
constexpr float kHintPeriodMs = 6000.0f;
constexpr int32_t kHintAnimation = 1;
constexpr int32_t kShuffleAnimation = 0;
constexpr int32_t kModeBonus = 5000;
constexpr int32_t kNearDropBonus = 500;
// A board that gets no move from this many deals is lost by shuffle.
constexpr int32_t kMaxDeals = 100;
constexpr float kShuffleSide = 3.5f;

// T[i]: the points of the i-th cell of a chain; the last entry past the end.
int32_t TileScore(size_t i)
{
    const std::vector<int32_t>& scores = GameplaySettings::ScorePerTile;
    return scores.empty() ? 0 : scores[std::min(i, scores.size() - 1)];
}

int32_t TileScores(size_t from, size_t to)
{
    int32_t sum = 0;
    for (size_t i = from; i <= to; ++i)
    {
        sum += TileScore(i);
    }
    return sum;
}

bool IsMovableChip(const BoardCell& cell)
{
    return !cell.IsHole() && cell.type != BoardCell::kEmpty && cell.type < BoardCell::kDrop &&
           cell.object == nullptr;
}

float RandomIn(float low, float high)
{
    return low + (high - low) * static_cast<float>(Engine::GameRand()) /
                     static_cast<float>(Engine::GameRandMax);
}

} // namespace

bool QSField::AnalyseMoves()
{
    Finder->Analyse();
    return !Finder->moves.empty();
}

void QSField::RankMoves()
{
    // Only the moves the last collection added are valued and merged in, unless what a value
    // reads has changed: then every move is valued again.
    if (!Finder->KeepValuesWhile(MoveValueInputs()) && Finder->rankedMoves > 0)
    {
        Finder->ListAgain();
    }
    std::vector<BoardPoint> drops;
    bool dropsRead = false;
    std::vector<MoveFinder::Move>& moves = Finder->moves;
    std::vector<BoardPoint> reversed;
    for (size_t i = Finder->rankedMoves; i < moves.size(); ++i)
    {
        // Each chain is valued once; until the next restart its value stays the same.
        const int32_t key = moves[i].key;
        if (!Finder->HasValue(key))
        {
            if (!dropsRead && TheLevelDesc.Mode == LevelMode::Drops)
            {
                CollectDropCells(drops);
            }
            dropsRead = true;
            const int32_t forward = EvaluateMove(moves[i].cells, drops);
            ClearChain(false);
            reversed.assign(moves[i].cells.rbegin(), moves[i].cells.rend());
            const int32_t backward = EvaluateMove(reversed, drops);
            ClearChain(false);
            Finder->SetValue(key, std::max(forward, backward), backward > forward);
        }
        moves[i].value = Finder->ValueOf(key);
        if (Finder->IsValueReversed(key))
        {
            Finder->ReverseMove(i);
        }
    }
    Finder->MergeNewMoves();
}

std::vector<int32_t> QSField::MoveValueInputs() const
{
    // Beside the board, a value reads the bonus power and the tasks now shown.
    std::vector<int32_t> inputs{Settings::LightningBonusPower};
    std::vector<int32_t> lists[5];
    TheLevelDesc.GetShownChipTasks(lists[0], lists[1], lists[2]);
    TheLevelDesc.GetShownChainTasks(lists[3], lists[4]);
    for (const std::vector<int32_t>& list : lists)
    {
        inputs.push_back(static_cast<int32_t>(list.size()));
        inputs.insert(inputs.end(), list.begin(), list.end());
    }
    return inputs;
}

int32_t QSField::EvaluateMove(const std::vector<BoardPoint>& cells,
                              const std::vector<BoardPoint>& dropCells)
{
    if (cells.empty())
    {
        return 0;
    }
    ++MovesValued;
    for (const BoardPoint p : cells)
    {
        if (BoardCell* cell = GetCell(p); cell != nullptr && !cell->IsHole())
        {
            cell->mark = CellMark::Preview;
        }
    }
    ChainHead = cells.back();
    // The move's own merge gives the length of its lines; the board's level stays that of the
    // last chain drawn, which leftover bonuses fire with. Without a bonus in the move nothing
    // fires here, so no level is needed.
    int32_t extraLevel = 0;
    MergeChainBonuses(false, extraLevel);
    ExpandBonuses(EvaluationExpansion, extraLevel);
    std::vector<BoardPoint> marked;
    CollectMarked(false, true, marked);
    const size_t n = cells.size();
    int32_t value = TileScores(0, n - 1) +
                    (static_cast<int32_t>(marked.size()) - static_cast<int32_t>(n)) * TileScore(0);

    // The hits are found as for a drawn chain, then the evaluation marks come back.
    for (const BoardPoint p : marked)
    {
        GetCell(p)->mark = CellMark::AutoChained;
    }
    MarkObstacleHits(true);
    int32_t objectHits = 0;
    int32_t chipHits = 0;
    ForEachCell([&](BoardCell&, BoardPoint p) { CountHits(p, true, objectHits, chipHits); });
    for (const BoardPoint p : marked)
    {
        GetCell(p)->mark = CellMark::Preview;
    }
    value += objectHits * TileScores(0, 3) + chipHits * TileScores(1, 4);

    switch (TheLevelDesc.Mode)
    {
    case LevelMode::Tiles:
        for (const BoardPoint p : marked)
        {
            value += GetCell(p)->tileLayers > 0 ? kModeBonus : 0;
        }
        break;
    case LevelMode::Chips:
        value += kModeBonus * TheLevelDesc.CountChipTaskHits(CountRemovedByColour(marked));
        break;
    case LevelMode::Drops:
        for (const BoardPoint p : marked)
        {
            for (const BoardPoint drop : dropCells)
            {
                if (std::abs(drop.column - p.column) <= 1)
                {
                    value += p.row == drop.row + 1 ? kModeBonus : kNearDropBonus;
                }
            }
        }
        break;
    case LevelMode::Chains:
        value += kModeBonus * TheLevelDesc.CountChainTaskHits(CountRemovedByColour(marked));
        break;
    case LevelMode::Objects:
        value += kModeBonus * objectHits;
        break;
    default:
        break;
    }
    return value;
}

void QSField::ShowHint()
{
    const int32_t index = Finder->chosenHint;
    if (index < 0 || index >= static_cast<int32_t>(Finder->moves.size()))
    {
        return;
    }
    std::vector<BoardPoint> cells = Finder->moves[static_cast<size_t>(index)].cells;
    std::sort(cells.begin(), cells.end(), [](BoardPoint a, BoardPoint b) { return a.Less(b); });
    for (const BoardPoint p : cells)
    {
        BoardCell& cell = *GetCell(p);
        cell.RefreshVisual();
        cell.PlayAnimation(kHintAnimation);
    }
}

void QSField::UpdateHints(float dt)
{
    const float before = HintClock;
    HintClock += dt;
    if (!ChainHeld && before <= kFirstHintMs && HintClock > kFirstHintMs)
    {
        const auto m = static_cast<int32_t>(Finder->moves.size());
        Finder->chosenHint =
            m <= 1 ? m - 1 : Engine::GameRand() % (m * Finder->hintPercentage / 100 + 1);
        ShowHint();
    }
    if (HintClock >= kHintPeriodMs)
    {
        HintClock = 0.0f;
    }
    if (Finder->searchState == MoveFinder::Done || ChainHeld || HintClock >= kFirstHintMs)
    {
        return;
    }
    if (Finder->searchState == MoveFinder::Restart)
    {
        Finder->FindGroups();
        Finder->FindCandidates();
    }
    Finder->Search();
    Finder->CollectChains();
    RankMoves();
    if (Finder->moves.empty())
    {
        SetState(NoMoves);
    }
}

// Shuffle.

void QSField::Shuffle(bool animate)
{
    bool dealt = false;
    for (int32_t deal = 0; deal < kMaxDeals && !dealt; ++deal)
    {
        ShuffleIntoShadow();
        ShufflePossible = ShadowHasChainColours();
        MovesExist = Finder->HasMoves();
        if (!ShufflePossible || !MovesExist)
        {
            ForceShuffle = false;
            return;
        }
        CommitShadow();
        // The first chain tells whether the deal has a move, so no deal costs the whole search
        // within one frame; the input state lists and ranks the rest step by step.
        dealt = AnalyseMoves();
    }
    // Room and colours were there, yet no deal made a move: lost as a board without room.
    MovesExist = dealt;
    if (dealt)
    {
        if (animate)
        {
            AnimateShuffle();
        }
        ++ShuffleCount;
    }
    ForceShuffle = false;
}

void QSField::ShuffleIntoShadow()
{
    struct Chip
    {
        int32_t type;
        uint32_t bonusMask;
        Engine::Point centre;
    };
    std::vector<Chip> chips;
    std::vector<BoardPoint> places;
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            if (IsMovableChip(cell))
            {
                chips.push_back(Chip{cell.type, cell.bonusMask, cell.centre});
                places.push_back(p);
            }
        });
    for (size_t i = chips.size(); i > 1; --i)
    {
        const auto j = static_cast<size_t>(Engine::GameRand()) % i;
        std::swap(chips[i - 1], chips[j]);
    }
    for (int32_t r = 0; r < kSize; ++r)
    {
        for (int32_t c = 0; c < kSize; ++c)
        {
            ShadowCells[r][c].type = BoardCell::kHole;
            ShadowCells[r][c].bonusMask = 0;
        }
    }
    for (size_t i = 0; i < places.size(); ++i)
    {
        BoardCell& shadow = ShadowCells[places[i].row][places[i].column];
        shadow.type = chips[i].type;
        shadow.bonusMask = chips[i].bonusMask;
        shadow.centre = chips[i].centre;
    }
}

bool QSField::ShadowHasChainColours()
{
    std::array<int32_t, 6> colours{};
    int32_t jokers = 0;
    for (const auto& row : ShadowCells)
    {
        for (const BoardCell& cell : row)
        {
            if (cell.type >= 0 && cell.type < 6)
            {
                ++colours[static_cast<size_t>(cell.type)];
            }
            jokers += cell.type == BoardCell::kJoker ? 1 : 0;
        }
    }
    int32_t total = 0;
    for (const int32_t count : colours)
    {
        if (count >= 3)
        {
            return true;
        }
        total += count;
    }
    return total >= 3 && jokers > 0;
}

void QSField::CommitShadow()
{
    ForEachCell(
        [this](BoardCell& cell, BoardPoint p)
        {
            const BoardCell& shadow = ShadowCells[p.row][p.column];
            if (shadow.IsHole())
            {
                return;
            }
            cell.type = shadow.type;
            cell.bonusMask = shadow.bonusMask;
            cell.RefreshVisual();
        });
}

void QSField::AnimateShuffle()
{
    ForEachCell(
        [this](BoardCell& cell, BoardPoint p)
        {
            const BoardCell& shadow = ShadowCells[p.row][p.column];
            if (cell.IsHole() || shadow.IsHole())
            {
                return;
            }
            cell.PlayAnimation(kShuffleAnimation);
            cell.movePath.Points = BuildShufflePath(shadow.centre, cell.centre);
            // Each chip waits for its start offset and arrives by its own end.
            cell.movePath.StartTime = RandomIn(0.0f, 0.15f);
            cell.movePath.Duration = RandomIn(0.8f, 1.0f);
        });
}

std::vector<Engine::Point> QSField::BuildShufflePath(Engine::Point from, Engine::Point to) const
{
    const Engine::Point fieldCentre{(FieldRect.x0 + FieldRect.x1) / 2.0f,
                                    (FieldRect.y0 + FieldRect.y1) / 2.0f};
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    Engine::Point besideFrom{FieldRect.x0, FieldRect.y0};
    Engine::Point besideTo{FieldRect.x1, FieldRect.y0};
    if (length >= 1.0f)
    {
        float nx = -dy / length;
        float ny = dx / length;
        const float mx = (from.x + to.x) / 2.0f - fieldCentre.x;
        const float my = (from.y + to.y) / 2.0f - fieldCentre.y;
        if (nx * mx + ny * my < 0.0f)
        {
            nx = -nx;
            ny = -ny;
        }
        const float side = kShuffleSide * CellSize;
        besideFrom = Engine::Point{from.x + nx * side, from.y + ny * side};
        besideTo = Engine::Point{to.x + nx * side, to.y + ny * side};
    }
    return {from, besideFrom, besideTo, Engine::Point{to.x, to.y - CellSize / 2.0f}, to};
}
