/*
 * Runs an alchemy level as a timed state machine. Update counts StateTimer down; at zero
 * OnStateTimeout runs the leave action, picks the next state and hands it to SetState, which loads
 * the duration and runs the enter action. Touches either move pieces while the field waits for the
 * player or cut a timed state short through the same OnStateTimeout. The pieces belong to Tasks,
 * while FirstChosen, SecondChosen, Dragged and HoverTarget only point into them. LoadLevel has to
 * fill Tasks before StartLevel enters Intro, and Draw shows the current task's pieces in layers.
 */
#include "game/play/AlchemyField.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Log.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/LevelDesc.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyLevel.h"
#include "game/play/AlchemyPanelNames.h"
#include "game/play/GameFX.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/profile/ProgressFunnel.h"
#include "game/profile/SessionRecord.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameTextures.h"
#include "game/values/CellSize.h"
#include "game/values/LevelId.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr float kReloadPeriodMs = 200.0f;
constexpr float kFastForward = 5.0f;
// Open-ended states report their progress against this many ms.
constexpr float kOpenEndedMs = -3000.0f;
// Share of CellSize that GetChipScale returns: a cell size of 80 gives 12.
constexpr float kChipScaleShare = 0.15f;
// The background when the level names none: the third of the game's.
constexpr size_t kAlchemyBackground = 2;
constexpr float kTaskIntroMinMs = 800.0f;
constexpr float kTaskIntroMarginMs = 50.0f;
// Set by Update when the level limit runs out. It equals the WinSequence entry of kDurations,
// which GetStateProgress divides by; if the two differed, progress would not start at 1 on that
// route.
constexpr float kWinSequenceMs = 1000.0f;
constexpr int32_t kWonScore = 100;

// Durations in ms; -1 has no timeout.
constexpr std::array<float, AlchemyField::StateCount> kDurations = {
    700, -1,  3000, 1200, 800, 300, 700,  50,  800, 50,   500, 500,
    -1,  500, -1,   500,  700, 100, 1000, 500, -1,  3500, -1};

Engine::Point CentreOf(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

// The range test relies on the enum keeping the two popups and their closings consecutive, 12 to
// 15. TaskToGoal and NextTask lie outside it, so Draw shows the newest piece itself in those
// states.
bool InPopupOrEndPieces(int32_t state)
{
    return (state >= AlchemyField::NewElementPopup && state <= AlchemyField::TaskCompleteClosing) ||
           state == AlchemyField::WinSequence || state == AlchemyField::LevelEndEffect;
}

} // namespace

// Accepts null, so OnTouchUp can pass Dragged and HoverTarget unchecked. A selected piece gets no
// ScaleDown, which is why Selected must be settled before this call.
void AlchemyField::LeaveDragging(AlchemyElement* piece)
{
    if (piece == nullptr)
    {
        return;
    }
    piece->Dragging = false;
    if (!piece->Selected)
    {
        piece->Animator->SetState(ElementAnimator::ScaleDown, false);
    }
}

AlchemyField::AlchemyField()
{
    TimerPeriod = kReloadPeriodMs;
    FastForwardFactor = kFastForward;
}

AlchemyField::~AlchemyField()
{
    ClearPieces();
}

// ---- Lifecycle ----

void AlchemyField::ClearPieces()
{
    for (Task& task : Tasks)
    {
        task.Pieces.clear();
    }
    // These point at pieces the loop has just destroyed, so they must be reset together with the
    // lists.
    FirstChosen = nullptr;
    SecondChosen = nullptr;
    Dragged = nullptr;
    HoverTarget = nullptr;
    ChosenSpot = 0;
    ReactionCounter = 0;
}

void AlchemyField::LoadLevel()
{
    ClearPieces();
    Tasks.clear();
    size_t count = 0;
    if (const AlchemyLevel* level = AlchemyData::CurrentLevel)
    {
        count = level->Tasks.size();
        // Once per level: a restart loads it again.
        static const AlchemyLevel* logged = nullptr;
        // The static pointer remembers the last level reported, so a restart that loads the same
        // level again does not repeat the message.
        if (count > kMaxTasks && logged != level)
        {
            logged = level;
            Engine::Log("alchemy level %s: only the first %zu of its %zu tasks are played\n",
                        level->Name.c_str(), kMaxTasks, count);
        }
        count = std::min(count, kMaxTasks);
    }
    // The list was cleared first, so every task starts with no pieces and Done false. Without a
    // current level the list stays empty, and CurrentPieces then returns null for CurrentTask 0.
    Tasks.resize(count);
    CurrentTask = 0;
}

void AlchemyField::StartLevel()
{
    State = Intro;
    StateTimer = StateDuration(Intro);
    OnEnterState();
}

// ---- The state machine ----

float AlchemyField::StateDuration(int32_t state)
{
    return state >= 0 && state < StateCount ? kDurations[static_cast<size_t>(state)] : -1.0f;
}

// The order matters: the state timer runs before the flights, so after a timeout the pieces
// already move on the new state's progress in the same frame.
void AlchemyField::Update()
{
    // 1. The presentation timers.
    BaseField::Update();
    // 2. Fast-forward.
    float dt = Engine::FrameDeltaMs;
    // Scales the state, feed and popup timers below alike: at factor 5 a 16 ms frame counts as 80
    // ms.
    if (FastForward)
    {
        dt *= FastForwardFactor;
    }
    // 3. The state timer; a negative one is open-ended and keeps counting down.
    if (StateTimer >= 0.0f)
    {
        // Clamped because a negative timer marks an open-ended state. With 10 ms left, a 16 ms
        // frame gives 0 and the timeout fires at once; the 6 ms overshoot is dropped, so the next
        // state gets its full duration.
        StateTimer = std::max(0.0f, StateTimer - dt);
        if (StateTimer <= 0.0f)
        {
            OnStateTimeout();
        }
    }
    else
    {
        StateTimer -= dt;
    }
    // 4. Flights, on the state's progress.
    const float t = State == Waiting ? 1.0f : GetStateProgress();
    // In the closing states the pieces of all tasks fly, not just those of the current one.
    if (State == WinSequence || State == LevelEndEffect)
    {
        for (Task& task : Tasks)
        {
            for (auto& piece : task.Pieces)
            {
                piece->UpdateFlight(t);
            }
        }
    }
    else if (auto* pieces = CurrentPieces())
    {
        for (auto& piece : *pieces)
        {
            piece->UpdateFlight(t);
        }
    }
    // 5. The feed timer: every start element of the task in the frame it runs out.
    if (FeedTimer >= 0.0f)
    {
        // Fires once: the timer stays negative after the frame that crosses zero, until TaskIntro
        // sets it again. The loop ends only when FeedBaseElements returns false.
        FeedTimer -= dt;
        if (FeedTimer < 0.0f)
        {
            while (FeedBaseElements())
            {
            }
        }
    }
    // 6. The popup timer.
    PopupTimer = std::max(0.0f, PopupTimer - dt);
    // 7. The level limit ends the level through the win sequence.
    if (!TheLevelDesc.HasMovesOrTimeLeft() && State == Waiting)
    {
        State = WinSequence;
        StateTimer = kWinSequenceMs;
        OnEnterState();
    }
}

// Does not run OnStateLeave; that is up to OnStateTimeout. The timer is set before OnEnterState
// because some enter actions, such as those of TaskIntro and Restart, replace it.
void AlchemyField::SetState(int32_t state)
{
    State = state;
    StateTimer = StateDuration(state);
    OnEnterState();
}

void AlchemyField::OnStateLeave()
{
    switch (State)
    {
    case LevelGoal:
        HideLevelGoal();
        break;
    case TaskIntro:
    case ShowPieces:
        // A long frame can step past a flight's end window; the pieces land on their spots
        // rather than fly on (from their start again) into the player's turn.
        StopPieceFlights(true);
        break;
    case Settle:
        StopPieceFlights(false);
        break;
    case Result:
        // A piece of a new element is not placed yet, as its popup comes first; leaving
        // NewElementClosing places it.
        if (!NewElement)
        {
            PlaceLastPiece();
        }
        ++ReactionCounter;
        Funnel::OnAlchemyStateLeave(ReactionCounter, CurrentLevelId);
        break;
    case NewElementClosing:
        PlaceLastPiece();
        break;
    case Restart:
        // StartLevel has already entered Intro when this returns, so OnStateTimeout goes on from
        // Intro and moves straight to LevelGoal. Intro's enter action has run, but its 700 ms are
        // not waited out.
        LoadLevel();
        StartLevel();
        break;
    default:
        break;
    }
}

void AlchemyField::OnStateTimeout()
{
    OnStateLeave();
    // A leave action may have changed the state: the transition is that of the state now.
    int32_t next = -1;
    switch (State)
    {
    case Intro:
        next = LevelGoal;
        break;
    case LevelGoal:
        next = GoalLeft;
        break;
    case GoalLeft:
        next = TaskIntro;
        break;
    case TaskIntro:
        next = ShowPieces;
        break;
    case ShowPieces:
    case NoReaction:
    case NoResult:
        next = Waiting;
        break;
    case Settle:
        // The level restarts as soon as the settled pieces allow no reaction.
        next = HasAnyReaction() ? Waiting : Restart;
        break;
    case ReactionCheck:
        next = FoundReaction != nullptr ? Reacting : NoReaction;
        break;
    case Reacting:
        next = FoundReaction != nullptr ? Result : NoResult;
        break;
    case Result:
    {
        const Task* task = CurrentTask >= 0 && static_cast<size_t>(CurrentTask) < Tasks.size()
                               ? &Tasks[static_cast<size_t>(CurrentTask)]
                               : nullptr;
        // A finished task takes precedence: when its final element is also new, only the task
        // popup follows.
        next = task != nullptr && task->Done ? TaskCompletePopup
               : NewElement                  ? NewElementPopup
                                             : Settle;
        break;
    }
    case NewElementPopup:
        next = NewElementClosing;
        break;
    case NewElementClosing:
        next = Settle;
        break;
    case TaskCompletePopup:
        next = TaskCompleteClosing;
        break;
    case TaskCompleteClosing:
        next = TaskToGoal;
        break;
    case TaskToGoal:
        next = NextTask;
        break;
    case NextTask:
        next = AllTasksDone() ? WinSequence : TaskIntro;
        break;
    case WinSequence:
        next = LevelEndEffect;
        break;
    case LevelEndEffect:
        next = Won;
        break;
    default:
        break;
    }
    if (next >= 0)
    {
        SetState(next);
    }
}

void AlchemyField::OnEnterState()
{
    const Engine::Point centre = FieldCentre();
    switch (State)
    {
    case Intro:
        FirstReaction = true;
        TheLevelDesc.StatRecord.LevelEndReason = SessionRecord::EndNone;
        break;
    case Waiting:
        ShowTutorialText();
        break;
    case LevelGoal:
        ShowLevelGoal(StateTimer);
        GameSounds::PlayMatch3Sound(GameSounds::Match3Sound::LevelGoalFly);
        break;
    case GoalLeft:
        // Left the moment it is entered, so its 1200 ms in the table never run. The nested call
        // has entered TaskIntro by the time this one returns.
        OnStateTimeout();
        break;
    case TaskIntro:
    {
        FeedStep = 0;
        PendingSpots.clear();
        float first = 0.0f;
        float second = 0.0f;
        Engine::SpineAnimation* intro = GameFX::StartAlchemyTaskIntro(centre, first, second);
        GameSounds::PlayAlchemySound(GameSounds::AlchemySound::LevelStart2);
        FeedTimer = first;
        // Leaves at least 850 ms between the feed and the end of the state. With first 200 and
        // second 1000 the timer is 1250 ms; progress, measured against the table's 800, then
        // starts near 1.56 and passes 1 when 800 ms remain.
        StateTimer = std::max(kTaskIntroMinMs, second) + first + kTaskIntroMarginMs;
        // Emptied first so that no rect from an earlier task remains when there is no intro
        // animation.
        StartReactionRect = {};
        if (intro != nullptr)
        {
            intro->GetSlotRect(StartReactionRect, AlchemyPanelNames::StartReactionSlot, centre);
        }
        break;
    }
    case ShowPieces:
        ShowTaskPieces();
        break;
    case ReactionCheck:
        TryReaction();
        break;
    case Reacting:
        StartReaction();
        // Intro sets the flag, so only the first reaction after it counts a move, however many
        // follow.
        if (FirstReaction)
        {
            TheLevelDesc.CountMove();
            FirstReaction = false;
        }
        break;
    case Result:
        FinishReaction();
        break;
    case NewElementPopup:
    case TaskCompletePopup:
        PopupTimer = TimerPeriod;
        ShowPopup();
        break;
    case NewElementClosing:
    case TaskCompleteClosing:
        PopupTimer = TimerPeriod;
        HidePopup();
        break;
    case TaskToGoal:
        CompleteTask();
        GameSounds::PlayMatch3Sound(GameSounds::Match3Sound::LevelComplete1);
        break;
    case NextTask:
        if (AlchemyElement* last = GetCurrentTaskLastPiece())
        {
            // Must come before CurrentTask advances, since the last piece is looked up in the
            // current task. After the final task the index stays where it is, which GetTaskGoals
            // relies on.
            last->EndFlight();
        }
        if (!AllTasksDone())
        {
            ++CurrentTask;
        }
        break;
    case WinSequence:
        PlayWinSequence();
        Listener().RecordLevelScore(TheLevelDesc.Score);
        GameSounds::PlayAlchemySound(GameSounds::AlchemySound::LevelComplete1);
        break;
    case LevelEndEffect:
        PlayLevelEndEffect();
        GameSounds::PlayAlchemySound(GameSounds::AlchemySound::LevelComplete2);
        break;
    case Won:
        TheLevelDesc.CountMove();
        TheLevelDesc.Score = kWonScore;
        break;
    case Restart:
        StateTimer = GameFX::StartAlchemyFailCharacter(centre);
        TheLevelDesc.ResetProgress();
        // Set before the listener is told of the end, so the record already holds the reason;
        // Intro resets it to EndNone.
        TheLevelDesc.StatRecord.LevelEndReason = SessionRecord::EndNoPossibleMoves;
        Listener().LevelEnd(false);
        GameSounds::PlayAlchemySound(GameSounds::AlchemySound::LevelFailed);
        break;
    default:
        break;
    }
    StopSpeedUp();
}

void AlchemyField::StopSpeedUp()
{
    if (State == Intro || State == Waiting || State == NewElementPopup || State == Restart)
    {
        FastForward = false;
    }
}

// ---- Input ----

void AlchemyField::OnTouchDown(float x, float y)
{
    // The start point from which OnTouchMove measures its first distance.
    LastTouch = {x, y};
    if (State == Waiting)
    {
        PickElement({x, y});
    }
    else if (IsGoalState())
    {
        OnStateTimeout();
    }
    else if (State == TaskIntro)
    {
        // Lands the pieces in flight but leaves the state and feed timers running, so the intro
        // still ends on its own time.
        GameFX::FinishReactionFX();
        StopPieceFlights(true);
    }
    else if (State == NewElementPopup || State == TaskCompletePopup)
    {
        // The popup states have no timeout of their own, so this touch is what moves them on.
        OnStateTimeout();
    }
    const Tutorial* step = Tutorials::CurrentStep();
    if (step != nullptr && step->ClosesOnTouch() && !step->BlocksField())
    {
        AdvanceTutorial(false);
    }
}

void AlchemyField::OnTouchMove(float x, float y)
{
    if (Dragged == nullptr)
    {
        return;
    }
    // Only the vertical distance is tested: a flat sideways drag waits until it moves 4 pixels
    // up or down.
    if (std::fabs(y - LastTouch.y) < 4.0f)
    {
        return;
    }
    if (x == LastTouch.x && y == LastTouch.y)
    {
        return;
    }
    Dragged->DragPoint = {x, y};
    TrackHoverTarget(x, y);
    // Updated only when a move is handled, so small steps add up: three moves of 1.5 pixels
    // downwards make 4.5 and the piece follows.
    LastTouch = {x, y};
}

void AlchemyField::OnTouchUp(float, float)
{
    if (Dragged != nullptr)
    {
        // Runs while Dragged and HoverTarget are still set; LeaveDragging then reads the Selected
        // flags as Drop left them.
        Drop();
    }
    LeaveDragging(Dragged);
    LeaveDragging(HoverTarget);
    Dragged = nullptr;
    HoverTarget = nullptr;
}

void AlchemyField::CancelInput()
{
    CancelTouch();
}

// ---- Queries ----

bool AlchemyField::IsIntroState()
{
    return State == Intro;
}

bool AlchemyField::IsGoalState()
{
    return State == LevelGoal;
}

bool AlchemyField::IsWinState()
{
    return State == Won;
}

bool AlchemyField::IsLoseState()
{
    return State == Restart;
}

bool AlchemyField::CanPause()
{
    return !IsWinState() && State != Unused;
}

bool AlchemyField::AreTasksShown()
{
    return !IsIntroState() && !IsGoalState() && !IsWinState() && State != GoalLeft &&
           State != WinSequence && State != LevelEndEffect;
}

bool AlchemyField::CanOpenMenu()
{
    return !(IsGoalState() || IsLoseState() || IsWinState() || State == WinSequence ||
             State == LevelEndEffect || State == Unused);
}

bool AlchemyField::RunsIntoWin()
{
    if (State == WinSequence || State == LevelEndEffect || IsWinState())
    {
        return true;
    }
    // From the last task's final piece on.
    const bool finishingATask = State == Result || State == TaskCompletePopup ||
                                State == TaskCompleteClosing || State == TaskToGoal ||
                                State == NextTask;
    // The check for an empty list is needed because AllTasksDone is true when there are no tasks.
    return finishingATask && !Tasks.empty() && AllTasksDone();
}

bool AlchemyField::CanApplyBooster()
{
    return State == Waiting;
}

float AlchemyField::GetStateTimer()
{
    return StateTimer;
}

float AlchemyField::GetStateProgress()
{
    const float duration = StateDuration(State);
    // Timed states fall from 1 to 0: Reacting with 400 of 800 ms left gives 0.5. Open-ended ones
    // rise from about 0 and go past 1: a timer of -1500 gives 0.5, -6000 gives 2.
    return duration > 0.0f ? StateTimer / duration : StateTimer / kOpenEndedMs;
}

float AlchemyField::GetChipScale()
{
    return CellSize * kChipScaleShare;
}

void AlchemyField::SetBooster(int action)
{
    SelectedAction = action;
}

int AlchemyField::GetBooster()
{
    return SelectedAction;
}

bool AlchemyField::AllTasksDone() const
{
    return std::all_of(Tasks.begin(), Tasks.end(), [](const Task& task) { return task.Done; });
}

// Appends to finalElements without clearing it. CurrentTask equals the number of tasks left
// behind, and the last one adds 1 once done: with three tasks the count is 2 during the third and
// 3 after it.
void AlchemyField::GetTaskGoals(std::vector<int32_t>& finalElements, int32_t& completed) const
{
    const AlchemyLevel* level = AlchemyData::CurrentLevel;
    for (size_t k = 0; k < Tasks.size(); ++k)
    {
        finalElements.push_back(
            level != nullptr && k < level->Tasks.size() ? level->Tasks[k].FinalElement : 0);
    }
    completed = CurrentTask + (AllTasksDone() ? 1 : 0);
}

std::vector<std::unique_ptr<AlchemyElement>>* AlchemyField::CurrentPieces()
{
    if (CurrentTask < 0 || static_cast<size_t>(CurrentTask) >= Tasks.size())
    {
        return nullptr;
    }
    return &Tasks[static_cast<size_t>(CurrentTask)].Pieces;
}

AlchemyElement* AlchemyField::GetCurrentTaskLastPiece()
{
    auto* pieces = CurrentPieces();
    return pieces != nullptr && !pieces->empty() ? pieces->back().get() : nullptr;
}

Engine::Point AlchemyField::FieldCentre() const
{
    return CentreOf(FieldRect);
}

// ---- Tutorial texts ----

std::string AlchemyField::GetTutorialKey()
{
    // Ten numbers per task, from 11: step 0 of task 0 gives 11, step 3 of task 2 gives 34. A step
    // index of 10 or more would run into the next task's numbers.
    return GameTextures::TutorialPictureName(Tutorials::CurrentStepIndex() + CurrentTask * 10 + 11);
}

std::u16string AlchemyField::GetTutorialText()
{
    return Engine::StringTable::GetOrEmpty(GetTutorialKey());
}

void AlchemyField::ShowCurrentTutorialText()
{
    Tutorials::ShowText(GetTutorialKey());
}

// ---- Drawing ----

void AlchemyField::DrawBackground()
{
    Engine::Texture* background = TheLevelDesc.BackgroundTexture != nullptr
                                      ? TheLevelDesc.BackgroundTexture
                                      : GameTextures::GetBackground(kAlchemyBackground);
    if (background != nullptr)
    {
        Engine::Graphics::BindTexture(background);
        Engine::Graphics::DrawScreenCover(
            {Engine::Graphics::ScreenWidth / 2.0f, Engine::Graphics::ScreenHeight / 2.0f},
            Engine::ColorWhite);
    }
    if (PanelTexture != nullptr)
    {
        Engine::Graphics::BindTexture(PanelTexture);
        Engine::Graphics::DrawRect(CentreOf(PanelRect),
                                   {PanelRect.x1 - PanelRect.x0, PanelRect.y1 - PanelRect.y0},
                                   {0.0f, 0.0f, 1.0f, 1.0f}, Engine::ColorWhite);
    }
}

void AlchemyField::Draw()
{
    DrawBackground();
    if (Engine::FontManager::Loaded)
    {
        Engine::FontManager::ClearAllBatches();
    }
    if (auto* pieces = CurrentPieces(); pieces != nullptr && !IsWinState())
    {
        // The popup layer draws the newest piece in these states.
        const AlchemyElement* skipped =
            InPopupOrEndPieces(State) && !pieces->empty() ? pieces->back().get() : nullptr;
        for (auto& piece : *pieces)
        {
            if (piece->Count > 0 && piece.get() != Dragged && piece.get() != skipped)
            {
                piece->DrawAnimation();
                piece->Draw(true);
            }
        }
    }
    // Skeletons are flushed before the deferred labels, so the labels lie above all the pieces
    // drawn so far.
    Engine::SpineAnimation::FlushBatchWithTexture(GameTextures::AlchemyElementsTexture);
    Engine::Font* font = Engine::FontManager::Loaded ? Engine::FontManager::Current() : nullptr;
    if (font != nullptr)
    {
        font->FlushBatches(Engine::FontBatch::Deferred);
        font->ClearDeferredBatches();
    }
    // Above every other piece.
    if (Dragged != nullptr && !IsWinState())
    {
        Dragged->DrawAnimation();
        Engine::SpineAnimation::FlushBatchWithTexture(GameTextures::AlchemyElementsTexture);
        // Drawn at once, not deferred, because the deferred labels have already been flushed.
        Dragged->Draw(false);
    }
}

AlchemyField* GetAlchemyField()
{
    return dynamic_cast<AlchemyField*>(TheField);
}
