// The chain board's input: the cell under a touch and the chain it draws.
#include "game/board/CellVisual.h"
#include "game/board/QSField.h"
#include "game/profile/Settings.h"
#include "game/scenes/GameSounds.h"
#include "game/values/CellSize.h"

#include <cmath>

namespace
{

constexpr float kChainStepMs = 50.0f;
constexpr float kDimFadeMs = 100.0f;
constexpr int32_t kSelectedAnimation = 2;
constexpr int32_t kDeselectSelected = 3;
constexpr int32_t kStand = 0;
constexpr int32_t kColourCount = 6;

// All four edges count as inside, so a point on the border shared by two rows lies in both;
// CellAtPoint then takes the row with the higher index.
bool Inside(const Engine::Rect& r, float x, float y)
{
    return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
}

} // namespace

bool QSField::StepLocks(BoardPoint p) const
{
    return Listener().TutorialLocksCell(p);
}

bool QSField::IsTileForActionStep() const
{
    return Listener().TutorialPicksActionTarget();
}

bool QSField::StepBlocksField() const
{
    return Listener().TutorialBlocksField();
}

// Pointer distance from the first cell gives a row-major index: distance kSize + 2 is row 1,
// column 2. Null or a pointer outside Cells gives the default point, which callers treat as no
// cell.
BoardPoint QSField::IndexOfCell(const BoardCell* cell) const
{
    const BoardCell* first = &Cells[0][0];
    if (cell == nullptr || cell < first || cell >= first + kSize * kSize)
    {
        return BoardPoint{};
    }
    const auto index = static_cast<int32_t>(cell - first);
    return BoardPoint{index / kSize, index % kSize};
}

int32_t QSField::CountChained(bool chainedOnly)
{
    int32_t count = 0;
    ForEachCell([&](BoardCell& cell, BoardPoint)
                { count += (chainedOnly ? cell.IsChained() : cell.IsMarkedForRemoval()) ? 1 : 0; });
    return count;
}

// The cells come out newest first, from the head back along prevInChain to the start of the chain.
void QSField::CollectChainFromHead(std::vector<BoardPoint>& out)
{
    out.clear();
    BoardCell* cell = GetCell(ChainHead);
    // The links are bounded by the board, so a broken chain cannot loop.
    while (cell != nullptr && out.size() < static_cast<size_t>(kSize * kSize))
    {
        out.push_back(IndexOfCell(cell));
        cell = cell->prevInChain;
    }
}

// The row is found from its rectangle, then only the columns near the touch are tested against
// their cells' centres. A miss gives the default, off-board point.
BoardPoint QSField::CellAtPoint(Engine::Point point)
{
    if (!Inside(FieldRect, point.x, point.y))
    {
        return BoardPoint{};
    }
    for (int32_t r = kSize - 1; r >= 0; --r)
    {
        const Engine::Rect& row = RowRects[r];
        if (!Inside(row, point.x, point.y))
        {
            continue;
        }
        const auto e = static_cast<int32_t>(row.y1 - row.y0);
        // A collapsed drawable has rows below a pixel: nothing can be hit there.
        if (e < 1)
        {
            return BoardPoint{};
        }
        const float offset = point.x - row.x0;
        // The touch is widened by a tenth of the row height to each side, so near a column border
        // both neighbours are tested. With e = 100, offset 195 gives columns 1 and 2, while offset
        // 150 gives column 1 alone. A column past the board's edge is dropped by the null check
        // below.
        const int32_t first = static_cast<int32_t>(offset - 0.1f * static_cast<float>(e)) / e;
        const int32_t last = static_cast<int32_t>(offset + 0.1f * static_cast<float>(e)) / e;
        for (int32_t c = first; c <= last; ++c)
        {
            BoardCell* cell = GetCell(r, c);
            if (cell == nullptr || cell->IsHole())
            {
                continue;
            }
            const float dx = point.x - cell->centre.x;
            const float dy = point.y - cell->centre.y;
            // A chained cell is hit only within a circle, so a drag cutting its corner does not
            // count as going back. With CellSize 100 and scale 1, a touch 35 off on both axes is
            // about 49.5 away: it misses a chained cell (limit 40) but hits an unchained one
            // (limit 50 per axis).
            const bool hit = cell->IsChained() ? std::sqrt(dx * dx + dy * dy) < 0.4f * CellSize
                                               : std::fabs(dx) <= CellSize * cell->scale / 2.0f &&
                                                     std::fabs(dy) <= CellSize * cell->scale / 2.0f;
            if (hit)
            {
                return BoardPoint{r, c};
            }
        }
        return BoardPoint{};
    }
    return BoardPoint{};
}

void QSField::OnTouchDown(float x, float y)
{
    if (State == Input && !IsTileForActionStep())
    {
        BeginChain(x, y);
    }
    else if (State == BoosterTarget)
    {
        ApplyBoosterAt(CellAtPoint(Engine::Point{x, y}));
    }
    else if (State == GoalShown)
    {
        OnStateTimeout();
    }
    SpeedUpEndSequence();
    // Any touch restarts the wait for the hint, and UpdateHints continues its move search only
    // while this clock is below its first-hint limit.
    HintClock = 0.0f;
    // State is read afresh here, so a change made by one of the branches above already counts.
    if (State == Input && Listener().TutorialEndsOnTouch() && GoalTimer <= 0.0f &&
        GoalIconTimer <= 0.0f)
    {
        AdvanceTutorial();
    }
    ReservedHook();
}

void QSField::OnTouchMove(float x, float y)
{
    if (State == Input && !IsTileForActionStep() && ChainHeld)
    {
        ExtendChain(x, y);
    }
}

void QSField::OnTouchUp(float, float)
{
    if (State == Input && !IsTileForActionStep() && ChainHeld)
    {
        ChainHeld = false;
        CommitChain();
    }
}

// Unlike a release, a cancelled touch drops the chain whatever its length. ClearChain leaves
// ChainHeld and ChainColours alone, so both are reset here.
void QSField::CancelTouch()
{
    if (State == Input && !IsTileForActionStep() && ChainHeld)
    {
        ChainHeld = false;
        ClearChain(true);
        ChainColours.fill(false);
    }
}

void QSField::BeginChain(float x, float y)
{
    const BoardPoint p = CellAtPoint(Engine::Point{x, y});
    // IsOnBoard has to come before IsSelectable, because GetCell's result is dereferenced without
    // a null check.
    if (p == ChainHead || StepLocks(p) || !p.IsOnBoard() || !GetCell(p)->IsSelectable())
    {
        return;
    }
    ChainHeld = true;
    AppendToChain(p);
    DimFadeTimer = kDimFadeMs;
}

void QSField::ExtendChain(float x, float y)
{
    const BoardPoint p = CellAtPoint(Engine::Point{x, y});
    if (!p.IsOnBoard() || p == ChainHead || StepLocks(p))
    {
        return;
    }
    BoardCell& cell = *GetCell(p);
    BoardCell* head = GetCell(ChainHead);
    if (cell.IsChained())
    {
        // Going back works one cell at a time: with chain A, B, C, touching B drops C, while
        // touching A changes nothing.
        if (head != nullptr && head->prevInChain == &cell)
        {
            TruncateChain(p);
        }
        return;
    }
    if (head == nullptr || !cell.IsSelectable() || !ChainHead.IsNeighbour(p))
    {
        return;
    }
    if (CanChainStep(head->type, cell.type))
    {
        AppendToChain(p);
    }
}

void QSField::AppendToChain(BoardPoint p)
{
    if (!(p == ChainHead))
    {
        // The old head is saved before it is overwritten, as the linking below finds the previous
        // cell through PreviousHead.
        PreviousHead = ChainHead;
        ChainHead = p;
    }
    BoardCell& cell = *GetCell(p);
    if (cell.IsMarkedForRemoval())
    {
        return;
    }
    // The new cell is not marked yet, hence the + 1: the first cell of a chain plays length 1.
    PlayChainSound(CountChained(true) + 1);
    if (!cell.IsHole())
    {
        BoardCell* previous = GetCell(PreviousHead);
        cell.mark = CellMark::Chained;
        cell.prevInChain = previous;
        if (previous != nullptr)
        {
            previous->nextInChain = &cell;
        }
        // Delays add up along the chain: 0, 50, 100 ms for its first three cells.
        cell.removalDelay = previous != nullptr ? previous->removalDelay + kChainStepMs : 0.0f;
    }
    RefreshChainPreview();
    cell.PlayMatchAnimation();
}

// Runs after the chain has grown or shrunk. ChainHead must already be the new head, since the
// colours are derived from it.
void QSField::RefreshChainPreview()
{
    UpdateChainColours();
    PreviewChainBonus(true);
    ClearHitMarks();
    ExpandBonuses(ChainPreviewExpansion);
}

void QSField::DeselectCell(BoardCell& cell)
{
    cell.PlayAnimation(cell.visual->chipAnimation == kSelectedAnimation ? kDeselectSelected
                                                                        : kStand);
}

void QSField::TruncateChain(BoardPoint p)
{
    BoardCell& kept = *GetCell(p);
    BoardCell* next = kept.nextInChain;
    for (int32_t guard = 0; next != nullptr && guard < kSize * kSize; ++guard)
    {
        // The next link is read before ClearChainLinks, so the walk does not depend on a link that
        // has just been cleared.
        BoardCell* after = next->nextInChain;
        next->ClearChainLinks();
        DeselectCell(*next);
        next = after;
    }
    kept.nextInChain = nullptr;
    ChainHead = p;
    kept.RefreshVisual();
    kept.PlayAnimation(kSelectedAnimation);
    // If the kept cell began the chain, prevInChain is null and PreviousHead becomes the default
    // point.
    PreviousHead = IndexOfCell(kept.prevInChain);
    PlayChainSound(CountChained(true));
    RefreshChainPreview();
}

// Sweeps the whole board instead of following links, so EvaluateMove also uses it, without
// animation, to remove its marks. It would wipe a chain being drawn; UpdateHints therefore returns
// before ranking moves while ChainHeld is set.
void QSField::ClearChain(bool animate)
{
    bool hadChain = false;
    ForEachCell(
        [&](BoardCell& cell, BoardPoint)
        {
            if (cell.IsHole())
            {
                return;
            }
            // Must be read before the links are cleared, or the sound below would have nothing to
            // go by.
            hadChain = hadChain || cell.IsChained();
            cell.ClearChainLinks();
            cell.predictedHit = false;
            if (animate)
            {
                DeselectCell(cell);
            }
        });
    ChainHead = BoardPoint{};
    PreviousHead = BoardPoint{};
    if (animate && hadChain)
    {
        PlayChainSound(0);
    }
}

void QSField::CommitChain()
{
    int32_t n = 0;
    bool allSecondKind = true;
    ForEachCell(
        [&](BoardCell& cell, BoardPoint)
        {
            if (cell.IsChained())
            {
                ++n;
                allSecondKind = allSecondKind && cell.secondKind;
            }
        });
    // Three cells are enough, or fewer if all are secondKind. The n > 0 test matters because
    // allSecondKind stays true for an empty chain.
    bool accepted = n >= 3 || (n > 0 && allSecondKind);
    if (StepBlocksField())
    {
        // The tutorial's length replaces the usual rule and must match exactly: if it is 4, chains
        // of 3 and 5 are both refused.
        accepted = n == Listener().TutorialChainLength();
    }
    if (accepted)
    {
        // The chain's marks and links are left in place for the Removal state; only a refused
        // chain is cleared.
        SetState(Removal);
    }
    else
    {
        ClearChain(true);
    }
    ChainColours.fill(false);
}

void QSField::UpdateChainColours()
{
    ChainColours.fill(false);
    const BoardCell* head = GetCell(ChainHead);
    if (head == nullptr)
    {
        return;
    }
    if (head->type >= 0 && head->type < kColourCount)
    {
        ChainColours[static_cast<size_t>(head->type)] = true;
        return;
    }
    if (head->type != BoardCell::kJoker)
    {
        return;
    }
    // A joker head takes the colours of the free cells around it, diagonals included: neighbours
    // of types 1, 1 and 4 set entries 1 and 4. With no such neighbour all entries stay false,
    // which HasNoColourFilter reports as no filter.
    for (int32_t dr = -1; dr <= 1; ++dr)
    {
        for (int32_t dc = -1; dc <= 1; ++dc)
        {
            const BoardCell* cell = GetCell(ChainHead.row + dr, ChainHead.column + dc);
            if (cell != nullptr && cell != head && cell->IsSelectable() &&
                cell->type != BoardCell::kJoker && !cell->IsMarkedForRemoval() && cell->type >= 0 &&
                cell->type < kColourCount)
            {
                ChainColours[static_cast<size_t>(cell->type)] = true;
            }
        }
    }
}

bool QSField::HasNoColourFilter() const
{
    for (const bool colour : ChainColours)
    {
        if (colour)
        {
            return false;
        }
    }
    return true;
}

void QSField::PlayChainSound(int32_t length)
{
    GameSounds::PlayCombo(length);
}

void QSField::AdvanceTutorial()
{
    if (!Listener().TutorialStepActive())
    {
        return;
    }
    // The index is read before NextTutorialStep moves on, so the step reported is the one that
    // just ended.
    Listener().TutorialStepEnded(Listener().TutorialStepIndex());
    Listener().NextTutorialStep();
    // Reached with no active step only once the last one has ended; between steps nothing is saved
    // here.
    if (!Listener().TutorialStepActive())
    {
        Listener().ShowTutorialText(GetTutorialKey());
        Settings::Save();
    }
}
