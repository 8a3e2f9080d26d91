// The in-level boosters on the chain board: choosing their target cells, when they may be
// applied, and what each does to the board and to the inventory.
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/Saturating.h"
#include "Engine/Effects/AnimationFX.h"
#include "Engine/Platform/Random.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/profile/Analytics.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/GameSignal.h"
#include "game/profile/RfmData.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/scenes/GameSounds.h"
#include "game/values/CellSize.h"

#include <cmath>

namespace
{

// The numeric order matters: the range from AddLightning to Wildcard decides which boosters need a
// target cell, and the ids also index the statistics arrays.
enum Booster
{
    ShuffleBooster = 3,
    AddLightning = 4,
    Swap = 5,
    ColourBomb = 6,
    Wildcard = 7,
    LastBoardBooster = 9,
};

constexpr uint32_t kBothLines = 1u << 3;
constexpr float kSwapMs = 500.0f;

bool IsBoardBooster(int32_t id)
{
    return id >= ShuffleBooster && id <= LastBoardBooster;
}

// Swap is absent because it needs two cells, so PreselectBoosterTarget leaves its choice to the
// player.
bool TargetsOneCell(int32_t id)
{
    return id == AddLightning || id == ColourBomb || id == Wildcard;
}

float RandomIn(float low, float high)
{
    return low + (high - low) * static_cast<float>(Engine::GameRand()) /
                     static_cast<float>(Engine::GameRandMax);
}

// Takes the pointer by reference and clears it, so ending the same marker twice does nothing the
// second time.
void EndMarker(Engine::AnimationFX*& marker)
{
    if (marker != nullptr)
    {
        marker->Finish();
        marker = nullptr;
    }
}

} // namespace

// The type is stored even when the board is not waiting for input; EnterTargetingIfNeeded can then
// enter targeting later.
void QSField::SetBooster(int id)
{
    Target.type = id;
    if (IsBoardBooster(id) && State == Input)
    {
        SetState(BoosterTarget);
    }
}

void QSField::EnterTargetingIfNeeded()
{
    if (IsBoardBooster(Target.type))
    {
        SetState(BoosterTarget);
    }
}

// Starts at a random cell and walks the board row by row, wrapping from the last index to 0, until
// it meets a cell that is not a hole. The walk visits each cell at most once, so a board of holes
// ends with nothing chosen.
void QSField::PreselectBoosterTarget()
{
    if (!TargetsOneCell(Target.type) || Listener().TutorialStepActive())
    {
        return;
    }
    const int32_t row = Engine::GameRand() % kSize;
    const int32_t column = Engine::GameRand() % kSize;
    const int32_t start = row * kSize + column;
    for (int32_t i = 0; i < kSize * kSize; ++i)
    {
        const int32_t index = (start + i) % (kSize * kSize);
        const BoardPoint p{index / kSize, index % kSize};
        if (!GetCell(p)->IsHole())
        {
            ApplyBoosterAt(p);
            return;
        }
    }
}

// Chooses a cell for the current booster, or touches a chosen one again, then brings marks and
// markers in line with the new choice. Nothing is applied to the board yet; PerformBooster does
// that.
void QSField::ApplyBoosterAt(BoardPoint p)
{
    if (StepLocks(p) || !p.IsOnBoard())
    {
        return;
    }
    // The old choice is cleared before SetTarget changes these points, since afterwards a dropped
    // cell could no longer be found through them.
    for (const BoardPoint chosen : {Target.first, Target.second})
    {
        if (BoardCell* cell = GetCell(chosen))
        {
            cell->ClearChainLinks();
        }
    }
    Target.SetTarget(p);
    for (const BoardPoint chosen : {Target.first, Target.second})
    {
        // A hole can be stored as a target but gets no mark, and CanApplyBooster refuses it later.
        if (BoardCell* cell = GetCell(chosen); cell != nullptr && !cell->IsHole())
        {
            cell->mark = CellMark::BoosterTarget;
        }
    }
    ShowBoosterTargets();
    GameSounds::PlayUiSound(GameSounds::EffectSound::Click);
    if (IsTileForActionStep())
    {
        Listener().NextTutorialStep();
    }
}

void QSField::ShowBoosterTargets()
{
    // A chosen cell without a marker gets one; the others keep theirs, moved to their cell.
    bool firstNeedsMarker = false;
    bool secondNeedsMarker = false;
    Target.GetValidity(firstNeedsMarker, secondNeedsMarker);
    const auto follow = [this](Engine::AnimationFX*& marker, BoardPoint chosen, bool start)
    {
        const BoardCell* cell = GetCell(chosen);
        if (cell == nullptr)
        {
            // The cell is no longer chosen (a swap target touched again): its marker goes.
            EndMarker(marker);
            return;
        }
        // A new marker starts only for a cell that lacks one; starting it again would lose the
        // pointer to the running marker.
        if (start)
        {
            marker = Listener().StartLocateBooster(Target.type, cell->centre);
        }
        else if (marker != nullptr && marker->Animation != nullptr)
        {
            marker->Animation->position = cell->centre;
        }
    };
    follow(Target.firstMarker, Target.first, firstNeedsMarker);
    follow(Target.secondMarker, Target.second, secondNeedsMarker);
}

// Target.Reset has to come last, because the markers and the chosen cells are reached through
// Target. Cells whose mark has changed in the meantime are left alone.
void QSField::HideBoosterTargets()
{
    EndMarker(Target.firstMarker);
    EndMarker(Target.secondMarker);
    for (const BoardPoint chosen : {Target.first, Target.second})
    {
        if (BoardCell* cell = GetCell(chosen);
            cell != nullptr && cell->mark == CellMark::BoosterTarget)
        {
            cell->ClearChainLinks();
        }
    }
    Target.Reset();
}

bool QSField::CanApplyBooster()
{
    const bool input = State == Input || State == BoosterTarget || Listener().TutorialStepActive();
    const int32_t type = Target.type;
    // Boosters without a target cell, such as the shuffle, need nothing more than a board that
    // accepts input.
    if (type < AddLightning || type > Wildcard)
    {
        return input;
    }
    // The cells are dereferenced without a null test below, which relies on the target being
    // complete.
    if (!input || !Target.IsComplete())
    {
        return false;
    }
    const BoardCell& a = *GetCell(Target.first);
    const bool aUsable = !a.IsHole() && a.IsSelectable();
    switch (type)
    {
    case AddLightning:
        // A chip that already fires both lines would gain nothing.
        return aUsable && (a.bonusMask & kBothLines) == 0;
    case Swap:
    {
        const BoardCell& b = *GetCell(Target.second);
        // Two chips of the same type are refused, even if their bonuses differ.
        return aUsable && !b.IsHole() && b.IsSelectable() && a.type != b.type;
    }
    default:
        // For the colour bomb a joker would spread its own type to the neighbours; for the
        // wildcard the chip would stay what it is.
        return aUsable && a.type != BoardCell::kJoker;
    }
}

// Carries out the booster, then books its use and ends the state. The caller is expected to have
// asked CanApplyBooster, as the conditions are not tested again here.
void QSField::ApplyBooster()
{
    const int32_t id = GetBooster();
    PerformBooster(id);
    TheLevelDesc.StatRecord.BoostersUsed.push_back(id);
    Analytics::OnBoosterUsed(TheLevelDesc.StatRecord, id, RfmData::HasPaid());
    BoosterHost::Use(id);
    // An action applied by the tutorial is still passed to BoosterHost::Use, but is not reported
    // as spent.
    if (!Listener().TutorialAppliesAction())
    {
        Analytics::OnBoosterSpent(id, 1, static_cast<int>(SpendPlace::Level), GetCurrentLevelId());
    }
    Settings::Save();
    Listener().NextTutorialStepIfActionStep();
    OnStateTimeout();
}

void QSField::PerformBooster(int32_t id)
{
    BoardCell* a = GetCell(Target.first);
    BoardCell* b = GetCell(Target.second);
    const bool needsCell = id >= AddLightning && id <= Wildcard;
    // Returns before any effect, sound or statistics. A swap needs both cells, the other targeted
    // boosters just the first.
    if (needsCell && (a == nullptr || (id == Swap && b == nullptr)))
    {
        return;
    }
    switch (id)
    {
    case ShuffleBooster:
        ForceShuffle = true;
        if (State != Input)
        {
            OnStateTimeout();
        }
        break;
    case AddLightning:
        Listener().StartBombBoom(a->centre);
        // Added to the bonuses the chip already has, whereas SetBonus replaces them.
        a->bonusMask |= kBothLines;
        a->RefreshVisual();
        Listener().StartBoosterEffect(id, 0, a->centre);
        break;
    case Swap:
    {
        for (BoardCell* cell : {a, b})
        {
            const BoardCell* other = cell == a ? b : a;
            // The contents are exchanged below while the cells stay put, so each cell's new chip
            // has to travel from the other cell's centre to this one.
            cell->fallIn.points = BuildSwapArc(other->centre, cell->centre);
            cell->fallIn.controls.clear();
            cell->fallIn.endTime = 1.0f;
            // The chip waits for its start offset, then moves until its own end.
            cell->fallIn.startTime = RandomIn(0.0f, 0.1f);
            // Each chip gets its own duration, between 425 and 500 ms, so the two do not move in
            // lockstep.
            cell->fallInTotal = kSwapMs * RandomIn(0.85f, 1.0f);
            cell->fallInRemaining = cell->fallInTotal;
            cell->landingSoundPending = false;
        }
        // Type, bonus and look move together, and the visuals are refreshed only after the
        // exchange so that they show the new contents.
        std::swap(a->type, b->type);
        std::swap(a->bonusMask, b->bonusMask);
        std::swap(a->secondKind, b->secondKind);
        std::swap(a->scale, b->scale);
        a->RefreshVisual();
        b->RefreshVisual();
        break;
    }
    case ColourBomb:
    {
        std::vector<BoardPoint> neighbours;
        CollectNeighbours(Target.first, false, true, true, neighbours);
        for (const BoardPoint p : neighbours)
        {
            BoardCell& cell = *GetCell(p);
            // Jokers, chips with secondKind set, diamonds and all codes from kDrop up keep their
            // type; the other neighbours take the type of the target, which itself stays
            // unchanged.
            if (cell.type == BoardCell::kJoker || cell.secondKind ||
                cell.type == BoardCell::kDiamond || cell.type >= BoardCell::kDrop)
            {
                continue;
            }
            cell.type = a->type;
            cell.RefreshVisual();
        }
        Listener().StartBoosterEffect(id, 0, a->centre);
        break;
    }
    case Wildcard:
        a->type = BoardCell::kJoker;
        a->ClearChainLinks();
        a->RefreshVisual();
        Listener().StartBoosterEffect(id, 0, a->centre);
        break;
    default:
        break;
    }
    if (needsCell)
    {
        // The action sounds follow the booster ids from the shuffle on.
        GameSounds::PlayMatch3Sound(GameSounds::Match3Sound::ActionShuffleField + id -
                                    ShuffleBooster);
    }
    // The range test also keeps the id within 3 to 9 before it is used as an array index. The
    // increments stop at the type's maximum instead of wrapping.
    if (IsBoardBooster(id))
    {
        Engine::SaturatingIncrement(TheStatistics().InGameActions[static_cast<size_t>(id)]);
        Engine::SaturatingIncrement(TheStatistics().LevelActions[static_cast<size_t>(id)]);
        FireBoosterUsed(id);
    }
}

// From (0,0) to (100,0) the offset is (0,50), so the path runs through (0,50) and (100,50). The
// opposite trip gets an offset of (0,-50), so swapped chips pass on different sides.
std::vector<Engine::Point> QSField::BuildSwapArc(Engine::Point from, Engine::Point to) const
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Out sideways by half the distance: the perpendicular scaled by one half.
    const float ox = -dy / 2.0f;
    const float oy = dx / 2.0f;
    // The point before the last lies half a cell above the target, so the chip comes down onto its
    // place.
    return {from, Engine::Point{from.x + ox, from.y + oy}, Engine::Point{to.x + ox, to.y + oy},
            Engine::Point{to.x, to.y - CellSize / 2.0f}, to};
}
