// The chain board's model, state machine, frame update and layout.
#include "game/board/QSField.h"

#include "Engine/Platform/FrameTime.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/CellVisual.h"
#include "game/board/LevelDesc.h"
#include "game/board/MoveFinder.h"
#include "game/scenes/GameSounds.h"
#include "game/values/CellSize.h"

#include <algorithm>
#include <sstream>

namespace
{

constexpr float kAutotestMs = 100.0f;
constexpr float kEndCharacterMarginMs = 50.0f;
constexpr float kScatterDelayMs = 500.0f;
constexpr float kProgressOfUntimed = -3000.0f;
// The level-end reason of a board that no shuffle can give a move.
constexpr int32_t kNoMovesEndReason = 4;

// The bottom row has scale 1 and each row above is 0.0075 smaller, so row 0 gets 1 - 0.0075 * 6 =
// 0.955.
float RowScale(int32_t row)
{
    return 1.0f - 0.0075f * static_cast<float>(QSField::kSize - 1 - row);
}

bool IsOneOf(int32_t state, std::initializer_list<int32_t> states)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

// The level's name: its file name without folder and extension.
std::string LevelName()
{
    std::string name = TheLevelDesc.LevelPath;
    // The folder goes before the extension: in "a.b/level7" the last dot belongs to the folder,
    // and cutting there first would lose the level's name.
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
    {
        name.erase(0, slash + 1);
    }
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
    {
        name.erase(dot);
    }
    return name;
}

} // namespace

float QSField::BoardClock = 0.0f;

QSField* ChainBoard()
{
    return dynamic_cast<QSField*>(TheField);
}

// Indexed by StateId, so the order must follow the enum. Input, BoosterTarget, Reserved, Won and
// Lost hold -1.
const std::array<float, QSField::kStateCount> QSField::kStateDurations = {
    1000.0f, -1.0f,  3000.0f, 1000.0f, 1000.0f, 200.0f,  350.0f,  50.0f, 1200.0f, 50.0f, 50.0f,
    -1.0f,   650.0f, 900.0f,  50.0f,   -1.0f,   3500.0f, 3500.0f, -1.0f, 3500.0f, -1.0f};

// Each board works on its own copy of the durations, because StartLevel shortens some of them in
// autotest mode and the shared table must keep its values.
QSField::QSField() : StateDurations(kStateDurations), Finder(std::make_unique<MoveFinder>(this))
{
}

QSField::~QSField()
{
    // Cell skeletons go back to the cache before the cells go, or a playing one would call
    // back into freed cells.
    for (auto* grid : {&Cells, &ShadowCells})
    {
        for (auto& row : *grid)
        {
            for (BoardCell& cell : row)
            {
                cell.visual->Release();
            }
        }
    }
}

void QSField::ForEachCell(const std::function<void(BoardCell&, BoardPoint)>& visit)
{
    for (int32_t r = 0; r < kSize; ++r)
    {
        for (int32_t c = 0; c < kSize; ++c)
        {
            visit(Cells[r][c], BoardPoint{r, c});
        }
    }
}

void QSField::RestartMoveSearch()
{
    if (Finder != nullptr)
    {
        Finder->searchState = MoveFinder::Restart;
    }
}

// Callers may ask for a neighbour beyond the edge: a row or column outside 0 to 6 gives null,
// which they have to check for.
BoardCell* QSField::GetCell(int32_t row, int32_t column)
{
    if (row < 0 || row >= kSize || column < 0 || column >= kSize)
    {
        return nullptr;
    }
    return &Cells[row][column];
}

// Leaves State, StateTimer and StateDurations as they are; the state changes only when StartLevel
// enters Intro.
void QSField::ClearBoard()
{
    ForEachCell([](BoardCell& cell, BoardPoint) { cell.Reset(); });
    BonusBlasts.clear();
    GoalItems.clear();
    ScoreItems.clear();
    ElapsedMs = 0.0f;
    BonusAccumulator = 0.0f;
    LostByShuffle = false;
    PresetCounts.fill(0);
    ChainColours.fill(false);
    // LoadLevel clears this flag through ClearBoard, so autotest mode has to be switched on after
    // the level is loaded and before StartLevel reads it.
    AutotestMode = false;
    ConvertedMoves = 0;
    TasksIntroCount = 0;
    FirstDestroyPending = true;
}

void QSField::LoadLevel()
{
    ClearBoard();
    const std::vector<std::string>& rows = TheLevelDesc.FieldRows;
    // Missing rows or tokens leave their cells as ClearBoard reset them, and anything beyond 7
    // rows or 7 tokens is ignored.
    for (int32_t r = 0; r < kSize && r < static_cast<int32_t>(rows.size()); ++r)
    {
        std::istringstream tokens(rows[static_cast<size_t>(r)]);
        std::string token;
        for (int32_t c = 0; c < kSize && tokens >> token; ++c)
        {
            Cells[r][c].Parse(token);
        }
    }
    // Positions come from RowRects, which SetCenter fills. SetCenter places the cells again
    // itself, so loading and centring may come in either order.
    PlaceCells();
    if (TheLevelDesc.Mode != LevelMode::Drops)
    {
        return;
    }
    // In a drops level the lowest cell of each column that is no hole gets the effect. If row 6 is
    // a hole and row 5 is not, row 5 gets it.
    for (int32_t c = 0; c < kSize; ++c)
    {
        for (int32_t r = kSize - 1; r >= 0; --r)
        {
            if (!Cells[r][c].IsHole())
            {
                Cells[r][c].visual->SetEffect();
                break;
            }
        }
    }
}

void QSField::StartLevel()
{
    if (AutotestMode)
    {
        // The shortened times reach the win and lose states as well, since KeepsTimer is false in
        // autotest mode and their entry code then sets no timer of its own.
        for (const int32_t state : {Intro, NoMoves, WinWave, WinBurst, LoseAnimation})
        {
            StateDurations[static_cast<size_t>(state)] = kAutotestMs;
        }
    }
    // The level start has shuffled the colour permutation since the cells were read: every
    // chip takes the look its colour has now.
    ForEachCell([](BoardCell& cell, BoardPoint) { cell.RefreshVisual(); });
    ApplyBorderVariants();
    SetState(Intro);
}

void QSField::SetCenter(Engine::Point centre)
{
    const float a = CellSize;
    float height = 0.0f;
    for (int32_t r = 0; r < kSize; ++r)
    {
        height += a * RowScale(r);
    }
    FieldRect = Engine::Rect{centre.x - 3.5f * a, centre.y - height / 2.0f, centre.x + 3.5f * a,
                             centre.y + height / 2.0f};
    float bottom = FieldRect.y1;
    for (int32_t r = kSize - 1; r >= 0; --r)
    {
        const float s = RowScale(r);
        const float halfWidth = 3.5f * a * s;
        RowRects[r] =
            Engine::Rect{centre.x - halfWidth, bottom - a * s, centre.x + halfWidth, bottom};
        bottom -= a * s;
    }
    PlaceCells();
}

void QSField::PlaceCells()
{
    for (int32_t r = 0; r < kSize; ++r)
    {
        const Engine::Rect& row = RowRects[r];
        // A row is 7 times as wide as it is high, so seven squares with the row's height as their
        // side fill it exactly.
        const float h = row.y1 - row.y0;
        for (int32_t c = 0; c < kSize; ++c)
        {
            BoardCell& cell = Cells[r][c];
            cell.centre =
                Engine::Point{row.x0 + h / 2.0f + static_cast<float>(c) * h, row.y1 - h / 2.0f};
            cell.scale = RowScale(r);
            cell.rect = Engine::Rect{cell.centre.x - h / 2.0f, cell.centre.y - h / 2.0f,
                                     cell.centre.x + h / 2.0f, cell.centre.y + h / 2.0f};
            cell.RefreshVisual();
        }
    }
}

bool QSField::CanPause()
{
    return State != Won && State != Lost;
}

bool QSField::CanOpenMenu()
{
    return !IsOneOf(State, {Intro, Reserved, WinWave, WinBurst, Won, LoseAnimation, Lost});
}

bool QSField::RunsIntoWin()
{
    if (IsOneOf(State, {WinWave, WinBurst, Won}))
    {
        return true;
    }
    // The last chain's removal and gravity and the end's steps, once they lead to the win.
    return IsOneOf(State,
                   {Removal, Gravity, DropExit, WaitBonusFlights, ConvertMove, ExplodeBonus}) &&
           TheLevelDesc.IsGoalReached();
}

float QSField::GetStateProgress()
{
    const float duration = StateDurations[static_cast<size_t>(State)];
    // A timed state runs from 1 down to 0: 50 ms left of 200 gives 0.25. An untimed one has a
    // timer falling from -1, and the negative divisor turns that into growing progress, 0.5 at
    // -1500. States that set their own timer on entry still divide by the table's duration, so
    // they need not start at 1.
    return duration > 0.0f ? StateTimer / duration : StateTimer / kProgressOfUntimed;
}

float QSField::GetChipScale()
{
    return 0.3f * CellSize;
}

std::string QSField::GetTutorialKey()
{
    // The step index counts from 0 and the keys from 1: the first step of level7 reads
    // "level7_tutorial1".
    return LevelName() + "_tutorial" + std::to_string(Listener().TutorialStepIndex() + 1);
}

std::u16string QSField::GetTutorialText()
{
    return Engine::StringTable::GetOrEmpty(GetTutorialKey());
}

// Does nothing outside these three states. OnEnterState calls it after each entry, so a
// fast-forward lasts through the removals and falls and ends once the board is back in Input.
void QSField::StopSpeedUp()
{
    if (IsOneOf(State, {Intro, Input, Reserved}))
    {
        FastForward = false;
    }
}

float QSField::GetFlyTime(float cells)
{
    // Four cells take 350 + 100 + 40 = 490 ms with the built-in gravity time, and 735 ms in
    // StartBonuses.
    const float base = State == Gravity ? StateDurations[Gravity] : 350.0f;
    const float ms = base + 100.0f + 10.0f * cells;
    return State == StartBonuses ? ms * 1.5f : ms;
}

void QSField::OnResume()
{
    PlaceCells();
    // During a tutorial step outside the opening states, only the cell placement is redone.
    if (Listener().TutorialStepActive() && !IsOneOf(State, {Intro, GoalShown, TasksShown}))
    {
        return;
    }
    if (State == Intro)
    {
        StartFallIn();
    }
    else
    {
        Listener().SetTutorialCenter(Engine::Point{(FieldRect.x0 + FieldRect.x1) / 2.0f,
                                                   (FieldRect.y0 + FieldRect.y1) / 2.0f});
    }
}

bool QSField::IsLevelClockRunning() const
{
    return State != Won && State != Lost && !IsOneOf(State, {Intro, GoalShown, TasksShown}) &&
           !Listener().TutorialStepActive();
}

void QSField::RecordGoalReached()
{
    TheLevelDesc.RecordGoalReached();
}

// States.

bool QSField::KeepsTimer(int32_t state) const
{
    // On entry these states set StateTimer from the length of their animation. SetState applies
    // the timer rule again after the entry, and without this exception the table's duration would
    // overwrite that length.
    return !AutotestMode && IsOneOf(state, {WinWave, WinBurst, LoseAnimation});
}

// SetState calls this before and after the entry action, so StartRemovalTimer runs twice when a
// removal is entered.
void QSField::ApplyTimerRule()
{
    if (State == Removal)
    {
        StartRemovalTimer();
    }
    else if (!KeepsTimer(State))
    {
        StateTimer = StateDurations[static_cast<size_t>(State)];
    }
}

// Runs no leaving work: that belongs to OnStateTimeout, so a state with a case in OnLeaveState
// should normally end through there. Setting the current state again repeats its entry, which is
// how ConvertMove follows itself. A number out of range changes nothing.
void QSField::SetState(int32_t state)
{
    if (state < 0 || state >= kStateCount)
    {
        return;
    }
    State = state;
    ApplyTimerRule();
    OnEnterState();
    // An entry action may have moved on to another state, which gets its own timer.
    ApplyTimerRule();
}

void QSField::RestartStateTimer()
{
    ApplyTimerRule();
}

void QSField::OnStateTimeout()
{
    // Leaving comes first because Successor judges the board it leaves behind: the move is counted
    // and the moved chips have landed by then. States without a successor give -1 and stay, so
    // SkipState has no effect in Input, Won or Lost.
    OnLeaveState();
    const int32_t next = Successor();
    if (next >= 0)
    {
        SetState(next);
    }
}

void QSField::OnEnterState()
{
    const Engine::Point centre{(FieldRect.x0 + FieldRect.x1) / 2.0f,
                               (FieldRect.y0 + FieldRect.y1) / 2.0f};
    const float speed = FastForward ? FastForwardFactor : 1.0f;
    switch (State)
    {
    case Intro:
        // A board dealt without a move is reshuffled without animation before the chips fall in.
        if (!AnalyseMoves())
        {
            Shuffle(false);
        }
        if (!AutotestMode)
        {
            StartFallIn();
        }
        break;
    case Input:
        HintClock = 0.0f;
        if (!AnalyseMoves())
        {
            SetState(NoMoves);
            break;
        }
        EnterTargetingIfNeeded();
        ShowTutorialText();
        break;
    case GoalShown:
        ShowLevelGoal(StateDurations[GoalShown]);
        RestartStateTimer();
        GameSounds::PlayMatch3Sound(GameSounds::Match3Sound::LevelGoalFly);
        break;
    case TasksShown:
        // Times out within its own entry, so the board goes straight on to StartBonuses and the
        // table's 1000 ms are not waited for.
        ++TasksIntroCount;
        OnStateTimeout();
        break;
    case Removal:
        EnterRemovalState();
        break;
    case Gravity:
        // Gravity covers every move of the frame, a walking object's included.
        FallNeeded = false;
        EnterGravity();
        break;
    case DropExit:
        CollectDrops();
        break;
    case NoMoves:
        ForceShuffle = false;
        Shuffle(true);
        // With a move found, the state lasts its full time for the shuffle animation. Otherwise it
        // ends at once, and Successor reads the same two flags to turn it into the loss.
        if (ShufflePossible && MovesExist)
        {
            GameSounds::PlayMatch3Sound(GameSounds::Match3Sound::ActionShuffleField);
        }
        else
        {
            OnStateTimeout();
        }
        break;
    case AutoChainBonus:
    case AutoChainSecondKind:
        // Tells LeaveRemovalState that the coming removal costs the player no move. The last
        // chosen cell in row-major order ends up as the chain's head.
        AutoChainRemoval = true;
        ForEachCell(
            [this](BoardCell& cell, BoardPoint p)
            {
                const bool chosen = State == AutoChainBonus ? cell.bonusMask != 0 : cell.secondKind;
                if (!cell.IsHole() && chosen)
                {
                    cell.mark = CellMark::AutoChained;
                    ChainHead = p;
                }
            });
        break;
    case BoosterTarget:
        Listener().NextTutorialStep();
        PreselectBoosterTarget();
        break;
    case ConvertMove:
        ConvertNextMove();
        break;
    case ExplodeBonus:
        BonusExplosionRemoval = true;
        EndBonusesStarted = true;
        ExplodeNextBonus();
        break;
    case WinWave:
        if (!AutotestMode)
        {
            StateTimer = StartEndWave(true) + kEndCharacterMarginMs;
        }
        Listener().RecordLevelScore(TheLevelDesc.Score);
        GameSounds::PlayMatch3Sound(GameSounds::Match3Sound::LevelComplete2);
        break;
    case WinBurst:
        if (!AutotestMode)
        {
            StateTimer = Listener().StartLevelEndCharacter(centre, true, speed, 0.0f) +
                         kEndCharacterMarginMs;
            // Update counts this down beside the state timer, so the chips scatter 500 ms into the
            // burst while the character is still playing.
            ScatterTimer = kScatterDelayMs;
        }
        break;
    case LoseAnimation:
        if (!AutotestMode)
        {
            // The character comes once the wave has run; its time includes that wait.
            const float wave = StartEndWave(false);
            StateTimer = Listener().StartLevelEndCharacter(centre, false, speed, wave) +
                         kEndCharacterMarginMs;
        }
        Listener().LevelEnd(false);
        // The loss plays the failure sound; the win burst plays nothing.
        GameSounds::PlayMatch3Sound(GameSounds::Match3Sound::LevelFailed);
        break;
    default:
        break;
    }
    StopSpeedUp();
}

void QSField::OnLeaveState()
{
    switch (State)
    {
    case Intro:
    case NoMoves:
        // A skip can end these states while chips are still on their way, so all of them are
        // landed before the next state begins.
        LandAll();
        break;
    case GoalShown:
        HideLevelGoal();
        break;
    case BoosterTarget:
        HideBoosterTargets();
        break;
    case StartBonuses:
        PlaceStartBonuses();
        break;
    case Removal:
        LeaveRemovalState();
        break;
    case Gravity:
        RecordGoalReached();
        LandMovedCells();
        break;
    default:
        break;
    }
}

// Not a plain query: the NoMoves case records the loss and the Gravity case advances the tutorial,
// so it should run once per timeout.
int32_t QSField::Successor()
{
    switch (State)
    {
    case Intro:
        return GoalShown;
    case GoalShown:
        return TasksShown;
    case TasksShown:
        return StartBonuses;
    case StartBonuses:
        // If a chip can already slide into an empty cell, gravity settles the board before the
        // player gets it.
        return CanSlideDiagonally() ? Gravity : Input;
    case Removal:
        return Gravity;
    case Gravity:
        return GravitySuccessor();
    case DropExit:
        return Gravity;
    case NoMoves:
        LostByShuffle = !(ShufflePossible && MovesExist);
        if (LostByShuffle)
        {
            TheLevelDesc.StatRecord.LevelEndReason = kNoMovesEndReason;
        }
        return LostByShuffle ? LoseAnimation : Input;
    case AutoChainBonus:
    case AutoChainSecondKind:
        return Removal;
    case BoosterTarget:
        return Input;
    case WaitBonusFlights:
        return ConvertMove;
    case ConvertMove:
        return TheLevelDesc.CanConvertMoves() ? ConvertMove : ExplodeBonus;
    case ExplodeBonus:
        // GravitySuccessor sends a board that cannot continue to the conversion whether or not the
        // goal is met, so win and loss part only here.
        return TheLevelDesc.IsGoalReached() ? WinWave : LoseAnimation;
    case WinWave:
        return WinBurst;
    case WinBurst:
        return Won;
    case LoseAnimation:
        return Lost;
    default:
        return -1;
    }
}

int32_t QSField::GravitySuccessor()
{
    AdvanceTutorial();
    // Checked before the limits: DropExit leads back to Gravity, and the two alternate until no
    // drop lies at the bottom. Drops that arrive with the last move are thus collected before the
    // level may end.
    if (HasDropAtBottom())
    {
        return DropExit;
    }
    if (TheLevelDesc.CanContinue())
    {
        return Input;
    }
    return Listener().IsBonusFXRunning() ? WaitBonusFlights : ConvertMove;
}

void QSField::LeaveRemovalState()
{
    CountDownObjects();
    if (!BonusExplosionRemoval && !AutoChainRemoval)
    {
        TheLevelDesc.CountMove();
    }
    Listener().RemovalLeft(TheLevelDesc.MovesUsed());
}

// The frame.

void QSField::Update()
{
    BaseField::Update();
    float dt = Engine::FrameDeltaMs;
    if (FastForward)
    {
        dt *= FastForwardFactor;
    }
    if (StateTimer >= 0.0f)
    {
        // The clamp to 0 makes the timeout fire. With 10 ms left and a frame of 16 ms an unclamped
        // timer would be -6, which counts as untimed, and the state would never end by itself.
        StateTimer = std::max(0.0f, StateTimer - dt);
        if (StateTimer == 0.0f)
        {
            OnStateTimeout();
        }
    }
    else
    {
        StateTimer -= dt;
    }
    BoardClock += dt;
    if (State == Removal)
    {
        UpdateRemoval(dt);
    }
    UpdateCells(dt);
    // A walking object that reached another cell asks for gravity; only the idle board may run
    // it, so a removal is never cut short.
    if (FallNeeded && State == Input)
    {
        FallNeeded = false;
        CancelTouch();
        // What the dropped chain's preview showed was never earned.
        PendingBonusCounts.fill(0);
        SetState(Gravity);
    }
    bool skipRest = false;
    CheckLimits(skipRest);
    if (!skipRest)
    {
        if (State == Input && !StepBlocksField())
        {
            UpdateInput(dt);
        }
        // Asked again because UpdateInput may have left the input state, through a forced shuffle
        // for example.
        if (State == Input)
        {
            AccumulateBonuses(true);
        }
        ElapsedMs += dt;
    }
    // The scatter of a won level runs once no move is left, so the limits never stop it.
    if (ScatterTimer > 0.0f)
    {
        ScatterTimer -= dt;
        if (ScatterTimer <= 0.0f)
        {
            ScatterChips(Engine::Point{(FieldRect.x0 + FieldRect.x1) / 2.0f,
                                       (FieldRect.y0 + FieldRect.y1) / 2.0f});
        }
    }
}

void QSField::UpdateCells(float dt)
{
    // Input is untimed, so its own progress would start near 0 and grow without end; its cells get
    // a steady 1 instead.
    const float progress = State == Input ? 1.0f : GetStateProgress();
    const bool objectsMove = IsLevelClockRunning();
    objectsUpdated_.clear();
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            if (objectsMove)
            {
                UpdateObject(cell, p, dt);
            }
            cell.Update(dt, progress);
        });
}

void QSField::CheckLimits(bool& skipRest)
{
    if (TheLevelDesc.HasMovesOrTimeLeft())
    {
        return;
    }
    // With no moves or time left, the idle board goes through gravity, whose successor leads to
    // the end of the level. A chain still held keeps the board in Input, so the player can finish
    // it.
    if (State == Input && !ChainHeld)
    {
        SetState(Gravity);
    }
    skipRest = State != Input;
}

void QSField::UpdateInput(float dt)
{
    UpdateHints(dt);
    // The hint update can change the state, and the marks and the shuffle below belong to the
    // input state alone.
    if (State != Input)
    {
        return;
    }
    MarkObstacleHits(true);
    // The request waits in the flag until the board is idle; entering NoMoves clears it.
    if (ForceShuffle)
    {
        SetState(NoMoves);
    }
}

void QSField::LandAll()
{
    ForEachCell(
        [](BoardCell& cell, BoardPoint)
        {
            cell.Land();
            cell.UpdateMovement(0.0f);
        });
}
