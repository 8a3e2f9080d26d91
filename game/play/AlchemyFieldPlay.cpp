// The alchemy field's play between the touches and the states: picking, dragging and dropping,
// the reactions and their hint, and the in-level actions.

#include "game/play/AlchemyField.h"

#include "Engine/Core/Saturating.h"
#include "game/board/LevelDesc.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyLevel.h"
#include "game/play/AlchemyLog.h"
#include "game/play/GameFX.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/RfmData.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/scenes/GameSounds.h"

#include <algorithm>

namespace
{

// Carries the player's handling of pieces from touch to reaction. A pick sets Dragged, tracking
// sets HoverTarget to a piece it overlaps, and a drop turns those two, or two pieces tapped in
// turn, into FirstChosen and SecondChosen and enters ReactionCheck. TryReaction looks the pair up,
// StartReaction flies both to the centre and FinishReaction swaps them for the result, with
// FoundReaction carrying the match between them. The four piece pointers do not own their pieces,
// so they must be cleared when pieces are erased. The next-reaction action goes through the same
// drop.
constexpr int32_t kFirstCountedAction = 3;
constexpr int32_t kNextReactionAction = 8;
constexpr int32_t kRestartAction = 9;
constexpr float kDropMs = 50.0f;

Engine::Point CentreOf(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

int32_t ElementOf(const AlchemyElement* piece)
{
    // 0 stands for "no element", both for a null piece and for a piece without element data, so
    // callers may pass their pointers unchecked.
    return piece != nullptr && piece->Element != nullptr ? piece->Element->Id : 0;
}

bool Contains(const Engine::Rect& r, Engine::Point p)
{
    return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}

// b0 or b1 strictly inside (a0, a1), or [b0, b1] strictly around a0 or a1. Two equal intervals
// do not overlap by this rule; it is kept as the field has always behaved.
bool IntervalsOverlap(float a0, float a1, float b0, float b1)
{
    // Strict comparisons: (0, 10) and (4, 14) overlap because 4 lies inside, while (0, 10) and
    // (10, 20) only touch and do not.
    const auto inside = [a0, a1](float v) { return a0 < v && v < a1; };
    return inside(b0) || inside(b1) || (b0 < a0 && a0 < b1) || (b0 < a1 && a1 < b1);
}

// The dragging flag and "scale_up" held, pinned to the pointer so that it does not jump.
void StartDragging(AlchemyElement& piece, Engine::Point pointer)
{
    // Pointer plus offset gives back the centre: with the centre at (100, 80) and the pointer at
    // (90, 85) the offset is (10, -5).
    const Engine::Point c = CentreOf(piece.GetRect());
    piece.Dragging = true;
    piece.Animator->SetState(ElementAnimator::ScaleUp, false);
    piece.DragPoint = pointer;
    piece.DragOffset = {c.x - pointer.x, c.y - pointer.y};
}

void Unselect(AlchemyElement* piece)
{
    if (piece != nullptr)
    {
        piece->Selected = false;
        piece->Animator->SetState(ElementAnimator::Idle, true);
    }
}

} // namespace

// Edges count as inside. Where pieces lie over each other the first in the list wins, and a point
// outside FieldRect finds nothing even if a piece reaches there.
AlchemyElement* AlchemyField::FindElementAt(Engine::Point point)
{
    auto* pieces = CurrentPieces();
    if (pieces == nullptr || !Contains(FieldRect, point))
    {
        return nullptr;
    }
    for (auto& piece : *pieces)
    {
        if (Contains(piece->GetRect(), point))
        {
            return piece.get();
        }
    }
    return nullptr;
}

void AlchemyField::PickElement(Engine::Point point)
{
    AlchemyElement* q = FindElementAt(point);
    const Tutorial* step = Tutorials::CurrentStep();
    const bool blocked = step != nullptr && step->BlocksField();
    // A step that blocks the field lets only its own element be picked, and the pick moves it on.
    if (q != nullptr && blocked && step->GetElement() != ElementOf(q))
    {
        q = nullptr;
    }
    if (q != nullptr)
    {
        if (blocked)
        {
            AdvanceTutorial(false);
        }
        // Back to idle first, then StartDragging puts the enlarging state on top. FirstChosen is
        // left alone, so Drop can still pair an earlier selected piece with this one.
        q->Selected = false;
        q->Animator->SetState(ElementAnimator::Idle, true);
        StartDragging(*q, point);
        Dragged = q;
        GameSounds::PlayUiSound(GameSounds::EffectSound::AlchSelectElement);
        return;
    }
    if (blocked)
    {
        // While a step blocks the field, a tap elsewhere changes nothing, not even the current
        // selection.
        return;
    }
    // A tap on empty ground deselects.
    LeaveDragging(Dragged);
    LeaveDragging(HoverTarget);
    Dragged = nullptr;
    HoverTarget = nullptr;
    // Also forgets FirstChosen and SecondChosen, so the next tap starts a new pair.
    ResetPieceAnimations(true);
}

// The first other piece whose rectangle overlaps on both axes, in list order rather than by the
// largest overlap. A null piece gives null, which lets TrackHoverTarget run with nothing dragged.
AlchemyElement* AlchemyField::FindOverlap(AlchemyElement* piece)
{
    auto* pieces = CurrentPieces();
    if (pieces == nullptr || piece == nullptr)
    {
        return nullptr;
    }
    const Engine::Rect d = piece->GetRect();
    for (auto& other : *pieces)
    {
        if (other.get() == piece)
        {
            continue;
        }
        const Engine::Rect p = other->GetRect();
        if (IntervalsOverlap(d.x0, d.x1, p.x0, p.x1) && IntervalsOverlap(d.y0, d.y1, p.y0, p.y1))
        {
            return other.get();
        }
    }
    return nullptr;
}

void AlchemyField::TrackHoverTarget(float x, float y)
{
    AlchemyElement* o = FindOverlap(Dragged);
    if (o == HoverTarget)
    {
        // The same target keeps the pointer position and offset it got when the overlap began.
        return;
    }
    // The old target is released before the new one is enlarged, so at most one hover target is
    // held at a time.
    LeaveDragging(HoverTarget);
    HoverTarget = o;
    if (o != nullptr)
    {
        StartDragging(*o, {x, y});
    }
}

// Ends in one of three ways: a hover target makes a pair with the dragged piece, a lone tap
// selects the piece, and a tap after another piece was selected pairs the two. Only the pairs go
// on to ReactionCheck. Dragged must be set, as the tap branch uses it unchecked.
void AlchemyField::Drop()
{
    const Tutorial* step = Tutorials::CurrentStep();
    if (step != nullptr && step->IsAlchemyStep() && HoverTarget != nullptr)
    {
        if (ElementOf(HoverTarget) == step->GetElement())
        {
            AdvanceTutorial(false);
        }
        else
        {
            // Shrunk back as well, so that it does not stay enlarged.
            LeaveDragging(HoverTarget);
            HoverTarget = nullptr;
        }
    }
    if (HoverTarget != nullptr)
    {
        // A piece selected by an earlier tap may be neither of the two now paired, so the old
        // choice is put back to idle before it is overwritten.
        Unselect(FirstChosen);
        Unselect(SecondChosen);
        FirstChosen = Dragged;
        SecondChosen = HoverTarget;
    }
    else if (FirstChosen == nullptr || FirstChosen == Dragged)
    {
        // A tap selects.
        FirstChosen = Dragged;
        // Tapping the selected piece again lands here too: it stays selected and is not paired
        // with itself.
        Dragged->Selected = true;
        Dragged->Animator->SetState(ElementAnimator::Select, true);
        return;
    }
    else
    {
        // The selected piece and the tapped one react.
        SecondChosen = Dragged;
    }
    // State and timer are set before OnEnterState, so that it runs with the values of the new
    // state.
    State = ReactionCheck;
    StateTimer = kDropMs;
    OnEnterState();
}

// Leaves its answer in FoundReaction. On a match both chosen pieces are kept for StartReaction and
// FinishReaction; otherwise the refusal is played and all four piece pointers end up null.
void AlchemyField::TryReaction()
{
    FoundReaction = nullptr;
    const AlchemyLevel* level = AlchemyData::CurrentLevel;
    if (FirstChosen != nullptr && SecondChosen != nullptr && level != nullptr)
    {
        FoundReaction = AlchemyData::FindReaction(ElementOf(FirstChosen), ElementOf(SecondChosen),
                                                  level->Number);
        if (FoundReaction != nullptr)
        {
            return;
        }
    }
    // Has to come before ResetPieceAnimations, which clears the two pointers this loop reads.
    for (AlchemyElement* piece : {FirstChosen, SecondChosen})
    {
        if (piece != nullptr)
        {
            piece->Animator->SetState(ElementAnimator::NoReaction, false);
        }
    }
    GameSounds::PlayUiSound(GameSounds::EffectSound::AlchNoReaction);
    // False keeps the refusal animation just started; true would replace it with idle.
    ResetPieceAnimations(false);
    for (AlchemyElement* piece : {Dragged, HoverTarget})
    {
        if (piece != nullptr)
        {
            piece->Dragging = false;
        }
    }
    Dragged = nullptr;
    HoverTarget = nullptr;
}

// Element 0 is refused outright, so a piece without element data cannot match a task whose
// FinalElement is 0.
bool AlchemyField::IsFinalElementOfTask(int32_t element) const
{
    const AlchemyLevel* level = AlchemyData::CurrentLevel;
    return level != nullptr && CurrentTask >= 0 &&
           static_cast<size_t>(CurrentTask) < level->Tasks.size() && element != 0 &&
           level->Tasks[static_cast<size_t>(CurrentTask)].FinalElement == element;
}

void AlchemyField::StartReaction()
{
    const Engine::Point centre = FieldCentre();
    for (AlchemyElement* piece : {FirstChosen, SecondChosen})
    {
        if (piece == nullptr)
        {
            continue;
        }
        std::vector<Engine::Point> path;
        // DistantPath lets MakeFlightPath pick the template by distance and by side of the centre.
        // The path starts at the piece's current rectangle, so a dragged piece leaves from where
        // it was dropped.
        MakeFlightPath(CentreOf(piece->GetRect()), centre, DistantPath, path);
        piece->Flight.SetPoints(path);
        piece->Flight.StartTime = 0.0f;
        piece->Flight.EndTime = 1.0f;
        piece->Selected = false;
        piece->Dragging = false;
        piece->Animator->SetState(ElementAnimator::ScaleDown, false);
    }
    const bool final = FoundReaction != nullptr && IsFinalElementOfTask(FoundReaction->Result);
    // StateTimer is handed to the effect here, so it must already hold this state's time when the
    // method is called.
    GameFX::StartReaction(centre, final, StateTimer);
    GameSounds::PlayUiSound(GameSounds::EffectSound::AlchStartReaction);
}

void AlchemyField::FinishReaction()
{
    auto* pieces = CurrentPieces();
    if (pieces == nullptr || FoundReaction == nullptr)
    {
        ResetPieceAnimations(false);
        FoundReaction = nullptr;
        return;
    }
    // Erasing destroys the pieces, as the list owns them through unique_ptr. The predicate
    // compares addresses, so another piece of the same element stays.
    std::erase_if(*pieces, [this](const std::unique_ptr<AlchemyElement>& piece)
                  { return piece.get() == FirstChosen || piece.get() == SecondChosen; });
    // The references die with the pieces.
    FirstChosen = nullptr;
    SecondChosen = nullptr;
    Dragged = nullptr;
    HoverTarget = nullptr;
    const int32_t result = FoundReaction->Result;
    auto piece = std::make_unique<AlchemyElement>(AlchemyData::FindElement(result));
    // The result stands in the centre at the end of the list. If two of three pieces react, it
    // becomes the second piece there, the case IsSecondPieceInCentre looks for when the next spot
    // is chosen.
    piece->Rect = CentreArea;
    piece->Count = 1;
    const Engine::Point c = CentreOf(piece->Rect);
    pieces->push_back(std::move(piece));
    const bool final = IsFinalElementOfTask(result);
    if (final)
    {
        Tasks[static_cast<size_t>(CurrentTask)].Done = true;
    }
    // Asked before LogReaction records this reaction, so that the answer describes the log as it
    // was before the result appeared.
    NewElement = !AlchemyLog::IsElementDiscovered(result);
    AlchemyLog::LogReaction(FoundReaction->Key);
    ResetPieceAnimations(false);
    // Cleared only now, since Result and Key were still read from it above.
    FoundReaction = nullptr;
    const Engine::Point offset = AlchemyElement::Geometry.DrawingOffset;
    GameFX::StartElementCreate({c.x + offset.x, c.y + offset.y}, final, 0.0f, 0.0f);
}

// Tries each unordered pair once, with j starting after i, so a piece is never paired with itself
// but two pieces of one element are tried. Unlike FindHintReaction it passes the level number to
// the lookup.
bool AlchemyField::HasAnyReaction()
{
    auto* pieces = CurrentPieces();
    const AlchemyLevel* level = AlchemyData::CurrentLevel;
    if (pieces == nullptr || level == nullptr)
    {
        return false;
    }
    for (size_t i = 0; i < pieces->size(); ++i)
    {
        for (size_t j = i + 1; j < pieces->size(); ++j)
        {
            if (AlchemyData::FindReaction(ElementOf((*pieces)[i].get()),
                                          ElementOf((*pieces)[j].get()), level->Number) != nullptr)
            {
                return true;
            }
        }
    }
    return false;
}

void AlchemyField::ResetPieceAnimations(bool toIdle)
{
    if (auto* pieces = CurrentPieces())
    {
        for (auto& piece : *pieces)
        {
            piece->Selected = false;
            if (toIdle)
            {
                piece->Animator->SetState(ElementAnimator::Idle, true);
            }
        }
    }
    // Done whatever toIdle says, and even without a piece list, so callers that still need the
    // pair must use it first.
    FirstChosen = nullptr;
    SecondChosen = nullptr;
}

// The excluded piece makes it possible to find a second piece of the same element, as a reaction
// of an element with itself needs.
AlchemyElement* AlchemyField::FindPieceOfElement(int32_t elementId, const AlchemyElement* excluded)
{
    if (auto* pieces = CurrentPieces())
    {
        for (auto& piece : *pieces)
        {
            if (piece.get() != excluded && ElementOf(piece.get()) == elementId)
            {
                return piece.get();
            }
        }
    }
    return nullptr;
}

// Appends one key per unordered pair without clearing the output: four pieces add six keys. Equal
// pairs add equal keys, which does no harm to the search in FindHintReaction.
void AlchemyField::CollectTaskReactionKeys(std::vector<int32_t>& out)
{
    auto* pieces = CurrentPieces();
    if (pieces == nullptr)
    {
        return;
    }
    for (size_t i = 0; i < pieces->size(); ++i)
    {
        for (size_t j = i + 1; j < pieces->size(); ++j)
        {
            out.push_back(AlchemyData::ReactionKey(ElementOf((*pieces)[i].get()),
                                                   ElementOf((*pieces)[j].get())));
        }
    }
}

int32_t AlchemyField::FindHintReaction()
{
    const AlchemyLevel* level = AlchemyData::CurrentLevel;
    // The clamp keeps a negative task from becoming a huge index in the cast; the check below
    // still refuses it.
    const size_t task = static_cast<size_t>(std::max(CurrentTask, 0));
    if (level == nullptr || CurrentTask < 0 || task >= level->Tasks.size())
    {
        return 0;
    }
    const int32_t final = level->Tasks[task].FinalElement;
    std::vector<int32_t> recipe;
    // The recipe is searched from its end, and the first key that two pieces on the field can form
    // is the hint. 0 means that there is none.
    AlchemyData::ExpandRecipe(final, recipe);
    std::vector<int32_t> present;
    CollectTaskReactionKeys(present);
    // The level is not asked: a pair it refuses is dropped and fails as a player's drop would.
    for (auto key = recipe.rbegin(); key != recipe.rend(); ++key)
    {
        if (std::find(present.begin(), present.end(), *key) != present.end())
        {
            return *key;
        }
    }
    return 0;
}

void AlchemyField::AdvanceTutorial(bool actionStepsOnly)
{
    if (!Tutorials::HasCurrentStep())
    {
        return;
    }
    const int32_t index = Tutorials::CurrentStepIndex();
    // Kept to compare afterwards: NextStepIfActionStep may leave the step where it is.
    const Tutorial* before = Tutorials::CurrentStep();
    Listener().TutorialStepEnded(index);
    const bool wasLast = static_cast<size_t>(index) + 1 == Tutorials::Steps().size();
    if (actionStepsOnly)
    {
        Tutorials::NextStepIfActionStep();
    }
    else
    {
        Tutorials::NextStep();
    }
    // A step that stayed keeps the text it shows.
    const bool moved = Tutorials::CurrentStep() != before;
    // When no step follows, the text is refreshed only if the step that ended was the last in the
    // list.
    if (moved && (Tutorials::HasCurrentStep() || wasLast))
    {
        Tutorials::ShowText(GetTutorialKey());
    }
}

void AlchemyField::ApplyBooster()
{
    // Copied first, because PerformBooster may reload and restart the level; the bookkeeping below
    // must still name the action that was used.
    const int32_t a = SelectedAction;
    PerformBooster();
    TheLevelDesc.StatRecord.BoostersUsed.push_back(a);
    Analytics::OnBoosterUsed(TheLevelDesc.StatRecord, a, RfmData::HasPaid());
    BoosterHost::Use(a);
    // The spending is not reported while an apply-action step is current. This must be checked
    // before AdvanceTutorial moves on from that step.
    const Tutorial* step = Tutorials::CurrentStep();
    if (step == nullptr || !step->IsApplyActionStep())
    {
        Analytics::OnBoosterSpent(a, 1, static_cast<int>(SpendPlace::Level), GetCurrentLevelId());
    }
    Settings::Save();
    AdvanceTutorial(true);
    OnStateTimeout();
}

void AlchemyField::PerformBooster()
{
    const int32_t a = SelectedAction;
    if (a == kNextReactionAction)
    {
        // Without a pair nothing happens, yet the action is still spent.
        const int32_t key = FindHintReaction();
        // The key holds both element ids, one as the quotient by kKeyBase and the other as the
        // remainder. The second search leaves out the first piece, so one piece cannot serve as
        // both.
        AlchemyElement* first = FindPieceOfElement(key / AlchemyData::kKeyBase, nullptr);
        AlchemyElement* second =
            first != nullptr ? FindPieceOfElement(key % AlchemyData::kKeyBase, first) : nullptr;
        if (key != 0 && second != nullptr)
        {
            // Sets up what a player's drag would have left, so Drop does the pairing. Afterwards
            // both pieces are released and the drag pointers cleared, as no finger holds them.
            Dragged = first;
            HoverTarget = second;
            Drop();
            LeaveDragging(first);
            LeaveDragging(second);
            Dragged = nullptr;
            HoverTarget = nullptr;
        }
    }
    else if (a == kRestartAction)
    {
        // The progress goes as with the automatic restart, or the next reaction could win.
        LoadLevel();
        TheLevelDesc.ResetProgress();
        StartLevel();
    }
    // Counts actions 3 to 9, both ends included, and a next-reaction action that found no pair
    // counts as well.
    if (a >= kFirstCountedAction && a <= kRestartAction)
    {
        Engine::SaturatingIncrement(TheStatistics().InGameActions[static_cast<size_t>(a)]);
        Engine::SaturatingIncrement(TheStatistics().LevelActions[static_cast<size_t>(a)]);
    }
}
