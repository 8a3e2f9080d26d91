#pragma once

#include "Engine/Core/Geometry.h"
#include "game/board/ActionTarget.h"
#include "game/board/BaseField.h"
#include "game/board/BoardCell.h"
#include "game/board/CellList.h"
#include "game/values/BonusKind.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MoveFinder;
class TileObject;

// The 7 x 7 chain board of the match-3 levels: a grid of cells driven by a state machine of 21
// numbered states, each with a duration in ms. A move is a chain drawn in the input state (1),
// removed in state 5 and followed by gravity in state 6.
class QSField : public BaseField
{
public:
    static constexpr int32_t kSize = 7;
    static constexpr int32_t kStateCount = 21;

    enum StateId
    {
        Intro = 0,
        Input = 1,
        GoalShown = 2,
        TasksShown = 3,
        StartBonuses = 4,
        Removal = 5,
        Gravity = 6,
        DropExit = 7,
        NoMoves = 8,
        AutoChainBonus = 9,
        AutoChainSecondKind = 10,
        BoosterTarget = 11,
        WaitBonusFlights = 12,
        ConvertMove = 13,
        ExplodeBonus = 14,
        Reserved = 15,
        WinWave = 16,
        WinBurst = 17,
        Won = 18,
        LoseAnimation = 19,
        Lost = 20,
    };

    // How ExpandBonuses runs: for the removal, to value a move, or to preview a drawn chain. The
    // first two mark the cells the bonuses reach with their own number.
    enum ExpansionMode
    {
        RemovalExpansion = CellMark::Hit,
        EvaluationExpansion = CellMark::Preview,
        ChainPreviewExpansion = 5,
    };

    // A bonus explosion planned by the removal.
    struct BonusBlast
    {
        std::vector<BoardPoint> cells;
        BoardPoint centre;
        BonusKind kind = BonusKind::None;
    };
    // Points booked for one cell of the removal.
    struct ScoreItem
    {
        BoardPoint cell;
        int32_t points = 0;
        bool chained = false;
        bool fly = false;
    };
    // A chip booked to fly to the goal panel when its cell is destroyed.
    struct GoalItem
    {
        BoardPoint cell;
        int32_t slot = 0;
        bool last = false;
        int32_t goalIndex = 0;
        // The chain task it was booked for, or -1.
        int32_t chainTask = -1;
    };

    QSField();
    ~QSField() override;

    // BaseField.
    void LoadLevel() override;
    void StartLevel() override;
    void Update() override;
    void OnTouchDown(float x, float y) override;
    void OnTouchUp(float x, float y) override;
    void OnTouchMove(float x, float y) override;
    void CancelTouch() override;
    bool CanPause() override;
    bool IsIntroState() override { return State == Intro; }
    bool IsWinState() override { return State == Won; }
    bool IsGoalState() override { return State == GoalShown; }
    bool IsLoseState() override { return State == LoseAnimation; }
    bool AreTasksShown() override { return TasksIntroCount == 2; }
    void OnResume() override;
    void CancelInput() override { CancelTouch(); }
    bool CanOpenMenu() override;
    float GetStateProgress() override;
    float GetStateTimer() override { return StateTimer; }
    void SkipState() override { OnStateTimeout(); }
    void SetCenter(Engine::Point centre) override;
    float GetChipScale() override;
    std::string GetTutorialKey() override;
    std::u16string GetTutorialText() override;
    void StopSpeedUp() override;
    bool RunsIntoWin() override;
    // Flight time in ms over a distance in cells.
    virtual float GetFlyTime(float cells);
    virtual void OnEnterState();

    // States and timing.
    void SetState(int32_t state);
    void RestartStateTimer();
    void OnStateTimeout();
    void OnLeaveState();
    BoardCell* GetCell(int32_t row, int32_t column);
    BoardCell* GetCell(BoardPoint p) { return GetCell(p.row, p.column); }
    // The level clock runs while the player can act.
    bool IsLevelClockRunning() const;
    // Records the moves and time at which the goal was first met.
    void RecordGoalReached();
    void ClearBoard();
    void PlaceCells();

    // Chain input.
    BoardPoint CellAtPoint(Engine::Point point);
    void BeginChain(float x, float y);
    void ExtendChain(float x, float y);
    // A chain goes on to a chip of the same type, or into or out of a joker.
    static bool CanChainStep(int32_t fromType, int32_t toType)
    {
        return fromType == toType || fromType == BoardCell::kJoker || toType == BoardCell::kJoker;
    }
    void AppendToChain(BoardPoint p);
    void TruncateChain(BoardPoint p);
    void ClearChain(bool animate);
    void CommitChain();
    void UpdateChainColours();
    bool HasNoColourFilter() const;
    void PlayChainSound(int32_t length);
    void AdvanceTutorial();
    // Cells from the head along the previous links.
    void CollectChainFromHead(std::vector<BoardPoint>& out);
    // Cells with mark 1 or 4, and with markedToo also mark 2.
    int32_t CountChained(bool chainedOnly);
    BoardPoint IndexOfCell(const BoardCell* cell) const;

    // Removal, bonus expansion and scoring.
    void EnterRemoval();
    void ExpandBonuses(int32_t mode);
    void ActivateBonus(BoardPoint p, int32_t mode);
    // The same with the line bonuses `extraLevel` levels longer than the plain length: a move
    // being valued fires with its own level, not the board's.
    void ExpandBonuses(int32_t mode, int32_t extraLevel);
    void ActivateBonus(BoardPoint p, int32_t mode, int32_t extraLevel);
    void ApplyBonusHits(BoardPoint centre, const std::vector<BoardPoint>& cells,
                        const std::vector<int32_t>& distances, int32_t mode);
    void CrossLineBonus(BoardPoint centre, BoardPoint hit);
    void MarkObstacleHits(bool previewOnly);
    void HitCell(BoardPoint p);
    void CountHits(BoardPoint p, bool countOnly, int32_t& objects, int32_t& chips);
    void UnmarkDrops();
    void ClearHitMarks();
    void ScoreChain();
    void ScoreRemoval();
    int32_t AddScore(const std::vector<BoardPoint>& cells, int32_t fixed);
    void ShowScoreText(BoardPoint p);
    void UpdateRemoval(float dt);
    void DestroyCell(BoardPoint p);
    void StartRemovalTimer();
    void PlayColourSound(int32_t type);
    // The goal items of the cell fly to the goal panel.
    void PlayCellBonusFx(BoardPoint p);
    void CollectMarked(bool chainedOnly, bool previewOnly, std::vector<BoardPoint>& out);
    void CollectBonusHitCells(std::vector<BoardPoint>& cells);
    void CollectNeighbours(BoardPoint p, bool chainedOnly, bool selectableOnly, bool diagonals,
                           std::vector<BoardPoint>& out);
    // Counter slots: n colours, n second-kind colours, then the joker and the bonus groups.
    std::vector<int32_t> CountRemovedByColour(const std::vector<BoardPoint>& cells);
    bool HasNoTiles();
    bool HasNoObstacles();
    int32_t CountPlayableCells();
    std::array<int32_t, 3> CountTileLayers();
    int32_t CountTiledCells();
    std::array<int32_t, 5> CountObstaclesByType();
    int32_t CountObjectCells();
    // The length of the line bonuses now, and at an extra level.
    int32_t LineLength() const;
    static int32_t LineLength(int32_t extraLevel);

    // Bonuses.
    void PreviewChainBonus(bool chained);
    // The merge of PreviewChainBonus, with its extra line level written to `extraLevel` (left
    // as it is when the cells hold no bonus).
    void MergeChainBonuses(bool chained, int32_t& extraLevel);
    void AccumulateBonuses(bool preview);
    int32_t CountPendingBonusKinds() const;
    // Direction of the chain's last step: 0 up, 1 down, 2 left, 3 right, 4..7 diagonals, 8 none.
    int32_t GetLastStepDirection() const;
    // Puts a bonus on a chip; a landing bonus flight calls it.
    void SetBonus(BoardPoint p, BonusKind kind);
    // The board changed: the move search starts again from the groups.
    void RestartMoveSearch();

    // Drawing (QSFieldDraw.cpp).
    void Draw() override;
    float GetDimAlpha() override;
    // Places every cell for the frame: moving chips follow their paths.
    void UpdateCellRects();
    void DrawChips(bool moving, bool bonusOnly);
    // Counts the idle timer down with the frame time and, at 0, lets a resting chip fidget.
    void PlayIdleAnimation(float dt);
    // Missing neighbours of a playable cell: 1 up, 2 down, 4 left, 8 right, 0x10 to 0x80 the
    // corners whose three cells are all missing.
    uint32_t GetEdgeMask(int32_t row, int32_t column);
    // Playable neighbour pairs around a hole: 0x10 up-left to 0x80 down-right.
    uint32_t GetCornerMask(int32_t row, int32_t column);
    // Border variants of every cell's visual from its masks.
    void ApplyBorderVariants();

    // Bonus placement.
    // Cells with mark 1 or 4 (chained) or 3 that carry an own bonus.
    void CollectChainBonusCells(bool chained, std::vector<BoardPoint>& out);
    // Every cell with an own bonus, row-major.
    void CollectBonusCells(std::vector<BoardPoint>& out);
    // The free chips shuffled, then the head; cells of running bonus flights are left out.
    void CollectBonusTargets(std::vector<BoardPoint>& out);
    void PlacePendingBonuses();
    void LaunchBonus(BoardPoint target, BonusKind kind);
    // From the birth point round two corners of the field to the point.
    std::vector<Engine::Point> BuildBonusFlightPath(Engine::Point to) const;
    void PlaceStartBonuses();

    // Gravity, refill, drops and diamonds.
    // The gravity state's work: drops past blockers, falls, slides, fall times, new bonuses.
    void EnterGravity();
    void ApplyGravity(bool refill);
    // A segment lists its cells bottom first.
    void CollapseSegment(const std::vector<BoardPoint>& segment, bool refill,
                         std::vector<BoardPoint>& newCells);
    // The chip that may slide into an empty cell from above-left or above-right; none: (-1, -1).
    BoardPoint FindDiagonalSource(BoardPoint p);
    bool CanSlideDiagonally();
    void SlideDiagonally();
    void MoveChip(BoardPoint from, BoardPoint to);
    void MoveDropsPastBlockers();
    void PlanFall();
    // The chips that moved arrive.
    void LandMovedCells();
    // The lowest cell of the column that is no hole or blocker; (-1, -1) for none.
    BoardPoint ColumnBottom(int32_t column);
    bool HasDropAtBottom();
    void CollectDrops();
    int32_t CountDrops();
    void CollectDropCells(std::vector<BoardPoint>& out);

    // Objects on cells.
    // A walking object picks its next cell and starts the walk.
    void MoveCreature(BoardPoint p);
    bool IsObjectHeadingTo(BoardPoint p);
    // Objects that walk by moves count one move down.
    void CountDownObjects();

    // Hints, move evaluation and shuffle (QSFieldHints.cpp).
    // Values every move both ways, keeps the better direction and sorts by value.
    void RankMoves();
    int32_t EvaluateMove(const std::vector<BoardPoint>& cells,
                         const std::vector<BoardPoint>& dropCells);
    // What a move's value reads beside the board, flattened; kept values go when it changes.
    std::vector<int32_t> MoveValueInputs() const;
    void ShowHint();
    // Reshuffles until a move exists, shuffling is impossible or the deals run out.
    void Shuffle(bool animate);
    void ShuffleIntoShadow();
    bool ShadowHasChainColours();
    void CommitShadow();
    void AnimateShuffle();
    std::vector<Engine::Point> BuildShufflePath(Engine::Point from, Engine::Point to) const;
    // The input state's idle clock, hints and the incremental move search.
    void UpdateHints(float dt);

    // The end of the level (QSFieldEndLevel.cpp).
    void StartFallIn();
    void ConvertNextMove();
    void ExplodeNextBonus();
    // Delayed win or lose animation of every chip; the wave's length in ms.
    float StartEndWave(bool won);
    // Chips fly outwards from the point; the longest flight in ms.
    float ScatterChips(Engine::Point point);
    // After the last move: from the conversion of the moves left to the won or lost board.
    bool InEndSequence() const;
    // A touch in the end sequence runs the rest of it at the fast-forward factor.
    void SpeedUpEndSequence();

    // In-level boosters (QSFieldBoosters.cpp).
    bool CanApplyBooster() override;
    void ApplyBooster() override;
    void SetBooster(int id) override;
    int GetBooster() override { return Target.type; }
    // A touch on a cell while a booster target is picked.
    void ApplyBoosterAt(BoardPoint p);
    void PerformBooster(int32_t id);
    void ShowBoosterTargets();
    void HideBoosterTargets();
    // Entry of the targeting state: a random playable cell for the one-cell boosters.
    void PreselectBoosterTarget();
    std::vector<Engine::Point> BuildSwapArc(Engine::Point from, Engine::Point to) const;
    void EnterTargetingIfNeeded();

    // Row-major: Cells[row][column].
    BoardCell Cells[kSize][kSize];
    BoardCell ShadowCells[kSize][kSize];
    BoardPoint ChainHead;
    BoardPoint PreviousHead;
    bool ChainHeld = false;
    int32_t State = Input;
    float StateTimer = -1.0f;
    std::array<float, kStateCount> StateDurations;
    std::array<bool, kSize * kSize> HitMap{};
    float IdleAnimationTimer = 0.0f;
    float HintClock = 0.0f;
    float ElapsedMs = 0.0f;
    float DimFadeTimer = 0.0f;
    float ScatterTimer = 0.0f;
    int32_t ShuffleCount = 0;
    bool BonusExplosionRemoval = false;
    // Set when the end of the level starts exploding the remaining bonuses; extra moves bought
    // or won clear it.
    bool EndBonusesStarted = false;
    bool AutoChainRemoval = false;
    std::array<int32_t, kBonusKindCount> PendingBonusCounts{};
    Engine::Point BonusBirthPoint;
    ActionTarget Target;
    std::vector<BonusBlast> BonusBlasts;
    bool ForceShuffle = false;
    bool ShufflePossible = true;
    bool MovesExist = true;
    bool LostByShuffle = false;
    std::array<int32_t, 6> PresetCounts{};
    std::array<bool, 6> ChainColours{};
    float BonusAccumulator = 0.0f;
    std::unique_ptr<MoveFinder> Finder;
    bool FallNeeded = false;
    bool AutotestMode = false;
    int32_t ExtraBonusLevel = 0;
    int32_t ConvertedMoves = 0;
    Engine::Rect RowRects[kSize];
    bool FirstDestroyPending = true;
    std::vector<GoalItem> GoalItems;
    std::vector<ScoreItem> ScoreItems;
    int32_t TasksIntroCount = 0;
    // Moves valued so far, a direction each: the ranking keeps a chain's value until the search
    // restarts, so a frame values only the chains its step found.
    int64_t MovesValued = 0;

    // Grows by every frame's time; the cells' highlight pulses read it.
    static float BoardClock;

    // The built-in state durations in ms; -1 never times out.
    static const std::array<float, kStateCount> kStateDurations;

private:
    bool KeepsTimer(int32_t state) const;
    void ApplyTimerRule();
    int32_t Successor();
    void EnterRemovalState();
    void LeaveRemovalState();
    int32_t GravitySuccessor();
    void UpdateCells(float dt);
    void CheckLimits(bool& skipRest);
    void UpdateInput(float dt);
    bool StepLocks(BoardPoint p) const;
    bool IsTileForActionStep() const;
    bool StepBlocksField() const;
    void RefreshChainPreview();
    void DeselectCell(BoardCell& cell);
    void LineRange(BoardPoint p, int32_t length, bool alongRow, std::vector<BoardPoint>& cells,
                   std::vector<int32_t>& distances);
    void BlockRange(BoardPoint p, std::vector<BoardPoint>& cells, std::vector<int32_t>& distances);
    bool IsHoleAt(int32_t row, int32_t column);
    void BookGoalItems(const std::vector<BoardPoint>& marked);
    void BookChipItems(const std::vector<BoardPoint>& marked);
    void BookChainItems(const std::vector<BoardPoint>& marked);
    int32_t GoalCodeOfSlot(int32_t slot) const;
    void PlayBlasts(BoardPoint p);
    Engine::Rect CellSquare(const BoardCell& cell) const;
    // Every cell in row-major order with its address.
    void ForEachCell(const std::function<void(BoardCell&, BoardPoint)>& visit);

    // The work of the other board parts that the states call.
    // A restarted search up to its first chain, the list ranked: whether a move exists, at the
    // cost of one step; the input state's frames list the rest.
    bool AnalyseMoves();
    void LandAll();

    void SpawnDrop(std::vector<BoardPoint>& newCells);
    void InjectPresetChips(std::vector<BoardPoint>& newCells);
    void SpawnDiamond(std::vector<BoardPoint>& newCells);
    // An object's frame: its walk, and in the input state the start of its next walk.
    void UpdateObject(BoardCell& cell, BoardPoint p, float dt);

    // Objects already updated this frame: one that walked into a later cell is not run twice.
    std::vector<const TileObject*> objectsUpdated_;
};

// The current field when it is a chain board (the automatic play board is one too); none
// otherwise.
QSField* ChainBoard();
