// The alchemy field's play between the touches and the states: picking, dragging and dropping,
// the reactions, the in-level actions, the dimming, the popups, task completion and the win.

#include "game/play/AlchemyField.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/Saturating.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/BoardEvents.h"
#include "game/board/LevelDesc.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyLevel.h"
#include "game/play/AlchemyLog.h"
#include "game/play/AutoTest.h"
#include "game/play/GameFX.h"
#include "game/play/GameScene.h"
#include "game/play/RunAutoTestScene.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/RfmData.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/shell/GUIControl.h"
#include "game/shell/GameSounds.h"
#include "game/shell/GameTextures.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int32_t kFirstCountedAction = 3;
constexpr int32_t kNextReactionAction = 8;
constexpr int32_t kRestartAction = 9;
constexpr float kDropMs = 50.0f;
constexpr float kPopupAlpha = 0.6f;
constexpr float kWinScale = 1.5f;
constexpr const char* kPopupNameSlot = "rect_fullscreen_name";
constexpr const char* kPopupCaptionSlot = "rect_cover_text";
constexpr float kCaptionOutlineOffset = 5.0f;
const Engine::Color kCaptionOutline{183.0f / 255.0f, 44.0f / 255.0f, 0.0f, 1.0f};

Engine::Point CentreOf(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

int32_t ElementOf(const AlchemyElement* piece)
{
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
    const auto inside = [a0, a1](float v) { return a0 < v && v < a1; };
    return inside(b0) || inside(b1) || (b0 < a0 && a0 < b1) || (b0 < a1 && a1 < b1);
}

// The dragging flag and "scale_up" held, pinned to the pointer so that it does not jump.
void StartDragging(AlchemyElement& piece, Engine::Point pointer)
{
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
        q->Selected = false;
        q->Animator->SetState(ElementAnimator::Idle, true);
        StartDragging(*q, point);
        Dragged = q;
        GameSounds::PlayUiSound(GameSounds::EffectSound::AlchSelectElement);
        return;
    }
    if (blocked)
    {
        return;
    }
    // A tap on empty ground deselects.
    LeaveDragging(Dragged);
    LeaveDragging(HoverTarget);
    Dragged = nullptr;
    HoverTarget = nullptr;
    ResetPieceAnimations(true);
}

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
        return;
    }
    LeaveDragging(HoverTarget);
    HoverTarget = o;
    if (o != nullptr)
    {
        StartDragging(*o, {x, y});
    }
}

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
        Unselect(FirstChosen);
        Unselect(SecondChosen);
        FirstChosen = Dragged;
        SecondChosen = HoverTarget;
    }
    else if (FirstChosen == nullptr || FirstChosen == Dragged)
    {
        // A tap selects.
        FirstChosen = Dragged;
        Dragged->Selected = true;
        Dragged->Animator->SetState(ElementAnimator::Select, true);
        return;
    }
    else
    {
        // The selected piece and the tapped one react.
        SecondChosen = Dragged;
    }
    State = ReactionCheck;
    StateTimer = kDropMs;
    OnEnterState();
}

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
    for (AlchemyElement* piece : {FirstChosen, SecondChosen})
    {
        if (piece != nullptr)
        {
            piece->Animator->SetState(ElementAnimator::NoReaction, false);
        }
    }
    GameSounds::PlayUiSound(GameSounds::EffectSound::AlchNoReaction);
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
        MakeFlightPath(CentreOf(piece->GetRect()), centre, DistantPath, path);
        piece->Flight.SetPoints(path);
        piece->Flight.StartTime = 0.0f;
        piece->Flight.EndTime = 1.0f;
        piece->Selected = false;
        piece->Dragging = false;
        piece->Animator->SetState(ElementAnimator::ScaleDown, false);
    }
    const bool final = FoundReaction != nullptr && IsFinalElementOfTask(FoundReaction->Result);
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
    std::erase_if(*pieces, [this](const std::unique_ptr<AlchemyElement>& piece)
                  { return piece.get() == FirstChosen || piece.get() == SecondChosen; });
    // The references die with the pieces.
    FirstChosen = nullptr;
    SecondChosen = nullptr;
    Dragged = nullptr;
    HoverTarget = nullptr;
    const int32_t result = FoundReaction->Result;
    auto piece = std::make_unique<AlchemyElement>(AlchemyData::FindElement(result));
    piece->Rect = CentreArea;
    piece->Count = 1;
    const Engine::Point c = CentreOf(piece->Rect);
    pieces->push_back(std::move(piece));
    const bool final = IsFinalElementOfTask(result);
    if (final)
    {
        Tasks[static_cast<size_t>(CurrentTask)].Done = true;
    }
    NewElement = !AlchemyLog::IsElementDiscovered(result);
    AlchemyLog::LogReaction(FoundReaction->Key);
    ResetPieceAnimations(false);
    FoundReaction = nullptr;
    const Engine::Point offset = AlchemyElement::Geometry.DrawingOffset;
    GameFX::StartElementCreate({c.x + offset.x, c.y + offset.y}, final, 0.0f, 0.0f);
}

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
    FirstChosen = nullptr;
    SecondChosen = nullptr;
}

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
    const size_t task = static_cast<size_t>(std::max(CurrentTask, 0));
    if (level == nullptr || CurrentTask < 0 || task >= level->Tasks.size())
    {
        return 0;
    }
    const int32_t final = level->Tasks[task].FinalElement;
    std::vector<int32_t> recipe;
    AlchemyData::ExpandRecipe(final, recipe);
    std::vector<int32_t> present;
    CollectTaskReactionKeys(present);
    for (auto key = recipe.rbegin(); key != recipe.rend(); ++key)
    {
        // Only a pair this level lets react, or the hint would drop a pair that fails.
        if (std::find(present.begin(), present.end(), *key) != present.end() &&
            AlchemyData::FindReaction(*key / AlchemyData::kKeyBase, *key % AlchemyData::kKeyBase,
                                      level->Number) != nullptr)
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
    const Tutorial* before = Tutorials::CurrentStep();
    BoardEvents::TutorialStepEnded(index);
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
    if (moved && (Tutorials::HasCurrentStep() || wasLast))
    {
        Tutorials::ShowText(GetTutorialKey());
    }
}

void AlchemyField::ApplyBooster()
{
    const int32_t a = SelectedAction;
    if (!PerformBooster())
    {
        return;
    }
    TheLevelDesc.StatRecord.BoostersUsed.push_back(a);
    Analytics::OnBoosterUsed(TheLevelDesc.StatRecord, a, RfmData::HasPaid());
    BoosterHost::Use(a);
    const Tutorial* step = Tutorials::CurrentStep();
    if (step == nullptr || !step->IsApplyActionStep())
    {
        Analytics::OnBoosterSpent(a, 1, static_cast<int>(SpendPlace::Level), GetCurrentLevelId());
    }
    Settings::Save();
    AdvanceTutorial(true);
    OnStateTimeout();
}

bool AlchemyField::PerformBooster()
{
    const int32_t a = SelectedAction;
    if (a == kNextReactionAction)
    {
        const int32_t key = FindHintReaction();
        AlchemyElement* first = FindPieceOfElement(key / AlchemyData::kKeyBase, nullptr);
        AlchemyElement* second =
            first != nullptr ? FindPieceOfElement(key % AlchemyData::kKeyBase, first) : nullptr;
        if (key == 0 || second == nullptr)
        {
            return false;
        }
        Dragged = first;
        HoverTarget = second;
        Drop();
        LeaveDragging(first);
        LeaveDragging(second);
        Dragged = nullptr;
        HoverTarget = nullptr;
    }
    else if (a == kRestartAction)
    {
        // The progress goes as with the automatic restart, or the next reaction could win.
        LoadLevel();
        TheLevelDesc.ResetProgress();
        StartLevel();
    }
    if (a >= kFirstCountedAction && a <= kRestartAction)
    {
        Engine::SaturatingIncrement(TheStatistics().InGameActions[static_cast<size_t>(a)]);
        Engine::SaturatingIncrement(TheStatistics().LevelActions[static_cast<size_t>(a)]);
    }
    return true;
}

float AlchemyField::GetDimAlpha()
{
    const bool excluded = State == Intro || State == LevelGoal || State == GoalLeft ||
                          State == TaskIntro || State == ShowPieces;
    return DimAlphaFor(excluded);
}

void AlchemyField::ShowPopup()
{
    AlchemyElement* q = GetCurrentTaskLastPiece();
    if (q == nullptr)
    {
        return;
    }
    if (q->Flies())
    {
        q->EndFlight();
    }
    if (q->Animator->Animation != nullptr)
    {
        q->Animator->Animation->Stop();
    }
    q->Animator->SetState(ElementAnimator::CongratulationActivate, false);
    GameSounds::PlayAlchemySound(GameSounds::AlchemySound::CongratulationStart);
}

void AlchemyField::HidePopup()
{
    // Taken at the piece's next flight update.
    if (AlchemyElement* q = GetCurrentTaskLastPiece())
    {
        q->Animator->PendingState = ElementAnimator::CongratulationDeactivate;
        q->Animator->PendingLoop = false;
    }
    GameSounds::PlayAlchemySound(GameSounds::AlchemySound::CongratulationStop);
}

float AlchemyField::GetPopupAlpha()
{
    const bool popup = State >= NewElementPopup && State <= TaskCompleteClosing;
    if (!popup && PopupTimer <= 0.0f)
    {
        return 0.0f;
    }
    const float fraction = TimerPeriod > 0.0f ? PopupTimer / TimerPeriod : 0.0f;
    const bool fadingIn = State == NewElementPopup || State == TaskCompletePopup ||
                          State == WinSequence || State == LevelEndEffect;
    return kPopupAlpha * (fadingIn ? 1.0f - fraction : fraction);
}

void AlchemyField::DrawPopups()
{
    AlchemyElement* q = GetCurrentTaskLastPiece();
    if (q == nullptr)
    {
        return;
    }
    // Drawn first: the slots are read where the animation now stands.
    DrawPieceAnimation(*q);
    Engine::SpineAnimation* animation = q->Animator->Animation;
    Engine::Color nameColour = Engine::ColorWhite;
    Engine::Color captionColour = Engine::ColorWhite;
    if (animation != nullptr)
    {
        animation->GetSlotColor(nameColour, kPopupNameSlot);
        animation->GetSlotColor(captionColour, kPopupCaptionSlot);
    }
    const Engine::Rect name = q->Animator->GetSlotRect(kPopupNameSlot);
    const Engine::Rect caption = q->Animator->GetSlotRect(kPopupCaptionSlot);
    q->DrawLabel(name, nameColour, false, false);
    const bool closing = State == NewElementClosing || State == TaskCompleteClosing;
    if (closing)
    {
        // The closing plays over the label; Draw shows nothing while it does.
        DrawPieceAnimation(*q);
        q->Draw(false);
    }

    const bool newElement = State == NewElementPopup || State == NewElementClosing;
    const std::u16string text =
        Engine::StringTable::Get(newElement ? "alchemy_new_element" : "alchemy_task_complete");
    ApplyTextStyle(0, captionColour, true, kCaptionOutline, kCaptionOutlineOffset);
    DrawTextFittedInRect(text, caption);
}

void AlchemyField::DrawPieceAnimation(AlchemyElement& piece)
{
    piece.DrawAnimation();
    Engine::SpineAnimation::FlushBatchWithTexture(GameTextures::AlchemyElementsTexture);
}

void AlchemyField::DrawPopupPieces()
{
    // Every piece of every task at its own scale and full alpha, without labels.
    for (Task& task : Tasks)
    {
        for (auto& piece : task.Pieces)
        {
            piece->DrawAnimation();
        }
    }
    Engine::SpineAnimation::FlushBatchWithTexture(GameTextures::AlchemyElementsTexture);
}

Engine::Rect AlchemyField::GoalMount(int32_t task) const
{
    GameScene& scene = AutoTestsEnabled() ? TheRunAutoTestScene() : TheGameScene();
    return scene.GetGoalMountRect(task);
}

bool AlchemyField::IsPortrait()
{
    return Engine::Graphics::ScreenHeight > Engine::Graphics::ScreenWidth;
}

void AlchemyField::CompleteTask()
{
    AlchemyElement* q = GetCurrentTaskLastPiece();
    if (q == nullptr)
    {
        return;
    }
    const Engine::Rect g = GoalMount(CurrentTask);
    const Engine::Rect& r = FieldRect;
    std::vector<Engine::Point> path = {CentreOf(q->GetRect())};
    if (IsPortrait())
    {
        path.push_back({r.x1, (r.y0 + r.y1) * 0.5f});
        path.push_back({r.x1, r.y0});
    }
    else
    {
        path.push_back({(r.x0 + r.x1) * 0.5f, r.y1});
        path.push_back({r.x0, r.y1});
    }
    path.push_back(CentreOf(g));
    q->Flight.SetPoints(path);
    q->Flight.StartTime = 0.0f;
    q->Flight.EndTime = 1.0f;
    q->StartScale = 1.0f;
    q->EndScale = MountScale(*q, g);
}

float AlchemyField::MountScale(const AlchemyElement& piece, const Engine::Rect& mount)
{
    const float w = piece.Rect.x1 - piece.Rect.x0;
    const float h = piece.Rect.y1 - piece.Rect.y0;
    if (w <= 0.0f || h <= 0.0f)
    {
        return 1.0f;
    }
    return std::max((mount.y1 - mount.y0) / h, (mount.x1 - mount.x0) / w);
}

void AlchemyField::WinEndPoints(std::vector<Engine::Point>& out)
{
    const Engine::Point m = FieldCentre();
    const size_t tasks = Tasks.size();
    if (tasks <= 1)
    {
        out = {m};
        return;
    }
    // One width of the first task's final piece apart from the centre.
    const AlchemyElement* q = Tasks[0].Pieces.empty() ? nullptr : Tasks[0].Pieces.back().get();
    const float radius = q != nullptr ? q->Rect.x1 - q->Rect.x0 : 0.0f;
    if (tasks == 2)
    {
        out = {{m.x - radius, m.y}, {m.x + radius, m.y}};
        return;
    }
    // Three or four tasks: spread evenly on the circle of that radius, from the left.
    for (size_t i = 0; i < tasks; ++i)
    {
        const float a =
            3.14159265f * (1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(tasks));
        out.push_back({m.x + radius * std::cos(a), m.y + radius * std::sin(a)});
    }
}

void AlchemyField::PlayWinSequence()
{
    std::vector<Engine::Point> ends;
    WinEndPoints(ends);
    const Engine::Rect& r = FieldRect;
    for (size_t i = 0; i < Tasks.size(); ++i)
    {
        // A task without a done final piece has nothing to bring back.
        if (!Tasks[i].Done || Tasks[i].Pieces.empty())
        {
            continue;
        }
        AlchemyElement& q = *Tasks[i].Pieces.back();
        const Engine::Rect g = GoalMount(static_cast<int32_t>(i));
        const float s = MountScale(q, g);
        // The second task's piece waits on its mount for the first part of the flight.
        std::vector<Engine::Point> path(i == 1 ? 3 : 1, CentreOf(g));
        if (IsPortrait())
        {
            path.push_back({r.x1, r.y0});
            path.push_back({r.x1, (r.y0 + r.y1) * 0.5f});
        }
        else
        {
            path.push_back({r.x0, r.y1});
            path.push_back({(r.x0 + r.x1) * 0.5f, r.y1});
        }
        path.push_back(ends[std::min(i, ends.size() - 1)]);
        if (q.Flies())
        {
            q.EndFlight();
        }
        q.Flight.SetPoints(path);
        q.Flight.StartTime = 0.0f;
        q.Flight.EndTime = 1.0f;
        q.StartScale = s;
        q.EndScale = kWinScale;
    }
}

void AlchemyField::PlayLevelEndEffect()
{
    for (Task& task : Tasks)
    {
        if (task.Done && !task.Pieces.empty())
        {
            task.Pieces.back()->StartInterscene(kWinScale);
        }
    }
    StateTimer = GameFX::StartAlchemyLevelEndEffect(FieldCentre());
}
