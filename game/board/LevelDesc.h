#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Desc/DescNode.h"
#include "game/board/Decal.h"
#include "game/board/LevelGoals.h"
#include "game/board/SilentBoardListener.h"
#include "game/profile/SessionRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Texture;
}

// The goal mode of a level (LevelDesc::Mode, kept as the number the level file gives). A
// namespace of plain ints like ControlId, so the field stays an int.
namespace LevelMode
{
enum : int32_t
{
    Score = 0,
    Tiles = 1,
    Chips = 2,
    Drops = 3,
    Chains = 4,
    Objects = 5,
    Alchemy = 6,
};
} // namespace LevelMode

// The one level record: what the level file describes, then the running state of the level
// being played (moves, time, score, stars, task progress and the goal list).
class LevelDesc
{
public:
    // The shipped levels have four decorations at most; a hundred thousand made play crawl.
    static constexpr size_t kMaxDecals = 1000;

    LevelDesc();

    // What every level record reports and asks of play (its tutorial, its stars, the alchemy
    // field's goals), the goal panel's element names too; silent until the assembly plugs play in
    // at start. One for the kind: tests and checks assign fresh records to TheLevelDesc.
    static BoardListener& Listener()
    {
        return listener != nullptr ? *listener : SilentBoardListener::Instance();
    }
    static void SetListener(BoardListener& to) { listener = &to; }

    // Level files (a "<Level>" block and its "<LevelExpert>" variant) and decoration files.
    void Load(const std::string& path, bool expert);
    // Load without the file system and the decoration file, for checks of level sources.
    void LoadText(const std::string& path, const std::string& text, bool expert);
    void LoadAlchemy(const std::string& path);
    void ReadLevelBlock(Engine::DescNode& block);
    void ReadScores(const Engine::DescNode& block);
    void ReadModeAndLimits(const Engine::DescNode& block);
    void ReadTutorials(Engine::DescNode& block);
    void ReadBackground(const Engine::DescNode& block);
    void ClearGoalData();
    void PostLoad();
    void BuildRefillColours();
    // The next entry of the refill list after the index, wrapping; 0 for an empty list.
    int32_t NextRefillColour();
    // At most kMaxDecals decorations are taken, the first in the file; the rest is logged.
    void LoadDecals(const std::string& path);
    // The gradient of the decoration file as the screen now takes it: its "_h" variant unless the
    // screen is taller than wide. Nothing without a gradient.
    void OrientGradient();
    // Writes "levels/" + name + "_d" into the data folder; false when the write failed.
    [[nodiscard]] bool SaveDecals(const std::string& name);
    void AddDecal(const Engine::DescNode& block);
    void PlaceDecals(Engine::Point centre);
    void DrawDecals();
    void DeleteDecal(size_t index);
    // The gradient chosen in the decal editor (none clears it), saved under its own name.
    void SetGradient(Engine::Texture* texture);
    // Rows of a Field value: at line feeds, else at carriage returns; tabs become blanks.
    static void SplitFieldRows(const std::string& text, std::vector<std::string>& rows);

    // The running level.
    void ResetProgress();
    void StartLevel();
    void Update();
    void CountMove();
    void AddScore(int32_t points, int32_t countedTurn);
    bool IsGoalReached() const;
    float GetProgress() const;
    bool IsFieldInWinState() const;

    // The level's limit, owned here alone: its moves or its time (FullMoves, FullTime, from the
    // level file and the purchases) and what of them is used (MovesUsed, ElapsedTime). Every
    // question of what is left and every addition goes through these.
    int32_t FullMoves() const { return fullMoves_; }
    int32_t MovesUsed() const { return movesUsed_; }
    float FullTime() const { return fullTime_; }
    float ElapsedTime() const { return elapsedTime_; }
    // A timed level goes by its time alone; FullTime above 0.
    bool IsTimed() const { return fullTime_ > 0.0f; }
    // What is added to goes by the moves: FullMoves above 0; else the time.
    bool IsMovesLevel() const { return fullMoves_ > 0; }
    // Never below 0.
    int32_t MovesLeft() const;
    float TimeLeft() const;
    // Moves or time still to play. The one test the board's limits, its end sequence, the
    // alchemy field and the game scene's bookkeeping all ask.
    bool HasMovesOrTimeLeft() const;
    // On a moves level the moves; otherwise the elapsed time is first held to the limit (a time
    // run over does not eat the added seconds), then the seconds. The start booster, the continue
    // purchase and the wheel's rewards all add through here.
    void AddMovesOrTime(int32_t moves, float seconds);
    // The clock runs on by the seconds (the automatic player's time per chain cell).
    void AddElapsedTime(float seconds);
    // The limit and its use set as they are, for level checks, the decal editor and tests.
    void SetFullMoves(int32_t moves) { fullMoves_ = moves; }
    void SetFullTime(float seconds) { fullTime_ = seconds; }
    void SetMovesUsed(int32_t moves) { movesUsed_ = moves; }
    void SetElapsedTime(float seconds) { elapsedTime_ = seconds; }

    // Moves or time left and the goal still open.
    bool CanContinue() const;
    // The goal reached, the end-level bonus on, moves or time left and a real move limit.
    bool CanConvertMoves() const;
    void EndLevelBonusStep();
    void ApplyStartBoosters();
    // The continue purchase, while the level runs (inGame) or after losing it.
    void AddExtraMovesOrTime(bool inGame);
    void RecordGoalReached();
    // The running state as the statistics record takes it.
    LevelSnapshot Snapshot() const;
    // Points the statistics host at the record of the current level (TheLevelDesc only, which
    // lives for the whole run).
    void ConnectStatistics();
    int32_t TakeNextDrop();
    void CountChipCut(int32_t code);
    void CountChainCut(int32_t code, int32_t goalPosition);
    // The chain task a goal of the goal list stands for, and a task's place in that list: the
    // list's own window, as the slide can end after the list was made in the same frame. A
    // chain's flight keeps its task while the task window moves on under it.
    int32_t ChainTaskOfGoal(int32_t goalPosition) const;
    int32_t GoalOfListedChainTask(int32_t task) const;
    // A task's position in the task window now, as the chain count takes it.
    int32_t GoalOfChainTask(int32_t task) const;
    int32_t CountChipTaskHits(const std::vector<int32_t>& counts) const;
    int32_t CountChainTaskHits(const std::vector<int32_t>& chainLengths) const;
    int32_t MatchChainTasks(std::vector<int32_t> chainLengths, std::vector<int32_t>& lengths,
                            std::vector<int32_t>& codes) const;
    void GetShownChipTasks(std::vector<int32_t>& targets, std::vector<int32_t>& progress,
                           std::vector<int32_t>& codes) const;
    void GetShownChainTasks(std::vector<int32_t>& lengths, std::vector<int32_t>& codes) const;
    void GetDropTotals(std::vector<int32_t>& totals, std::vector<int32_t>& collected,
                       std::vector<int32_t>& kinds) const;
    int32_t CountHiddenTasks() const;
    void UpdateTaskWindow();
    void BuildGoals();
    // Every goal icon (a picture name without ".png") the goal list can show while the level is
    // played, whatever colour each chip kind is shown in and however far the task window moves:
    // the score goal, each chip and chain task, each drop kind, and the tile layers and obstacle
    // types of the start counts. Named as BuildGoals names them.
    std::vector<std::string> GoalPictureNames() const;

    // The name of the chip kind shown for a chip colour: "a" for the joker, else the Subset entry
    // the colour maps to; empty when there is none.
    std::string ChipKindName(int32_t colour) const;

    // The score the goal asks for: GoldScore on levels without a real move limit.
    int32_t TargetScore() const;
    int32_t Stars(int32_t score) const;
    // A level of more moves than this has no real move limit: it shows no moves panel,
    // converts nothing at its end and is finished only by its goal.
    static constexpr int32_t kNoRealMoveLimit = 1000;
    bool HasRealMoveLimit() const { return fullMoves_ <= kNoRealMoveLimit; }

    // The description.
    std::string ChipSet = "element";
    // A LevelMode; -1 until a level is read.
    int32_t Mode = -1;
    int32_t CompleteScore = 0;
    int32_t SilverScore = 0;
    int32_t GoldScore = 0;
    std::vector<std::string> Subset;
    std::vector<int32_t> Random;
    std::vector<int32_t> ChipsToCut;
    std::vector<int32_t> ChainsToCut;
    std::vector<int32_t> ColorsToCut;
    int32_t TasksToShow = 1;
    bool ScoreRequired = false;
    bool ShuffleColors = true;
    std::vector<std::string> FieldRows;
    std::vector<int32_t> DropsToFall;
    int32_t MaxDropsOnField = 0;
    std::vector<int32_t> DiamondsToFall;
    std::vector<Decal> Decals;
    Engine::Texture* BackgroundTexture = nullptr;
    Engine::Texture* GradientTexture = nullptr;
    bool BonusesOnFieldEnabled = true;
    bool ScoreEnabled = true;
    // The background's name as looked up.
    std::string BackgroundName;
    // The gradient as drawn (on landscape screens its "_h" variant) and as its file names it;
    // the decal editor saves the file's name, so a save in landscape reads back the same.
    std::string GradientName;
    std::string GradientFileName;
    // The last "<Tutorial>" block of the level, for the tutorial manager.
    std::string TutorialBlock;

    // The running state.
    std::vector<int32_t> ChipTaskProgress;
    bool Expert = false;
    int32_t Score = 0;
    int32_t StartTileCounts[3] = {0, 0, 0};
    int32_t StartObstacleCounts[5] = {0, 0, 0, 0, 0};
    std::vector<int32_t> RefillColours;
    int32_t RefillIndex = 0;
    bool EndLevelBonusEnabled = true;
    int32_t GoalReachedMoves = -1;
    int32_t GoalReachedTime = -1;
    int32_t StarMoves[3] = {-1, -1, -1};
    SessionRecord StatRecord;
    LevelGoals Goals;
    int32_t TaskWindowState = 1;
    int32_t TaskWindowIndex = 0;
    // The first chain task the goal list was made with.
    int32_t GoalsWindowStart = 0;
    std::string LevelPath;

private:
    // The limit (above).
    float fullTime_ = 0.0f;
    int32_t fullMoves_ = 0;
    float elapsedTime_ = 0.0f;
    int32_t movesUsed_ = 0;

    // Null for the silent one: set before any dynamic initialisation runs.
    static inline BoardListener* listener = nullptr;

    // The entry at the index; 0 outside the list.
    static int32_t At(const std::vector<int32_t>& list, int32_t index);
    bool ModeGoalReached() const;
    float ModeProgress() const;
    // Tasks shown at once and the first of them, moved back to end at the last task.
    int32_t WindowSize() const;
    int32_t WindowStart(int32_t taskCount) const;
    int32_t TaskCount() const;
    // Board code to task code: second-kind chips match no task (-1).
    int32_t TaskCodeOf(int32_t boardCode) const;
    // Task code to the index of the per-code counts of the board.
    int32_t CountIndexOf(int32_t taskCode) const;
    int32_t ColourCount() const;
    void AddColourGoal(const char* prefix, int32_t code, int32_t target, int32_t current);
    // The icon of a colour goal: the prefix and the letter of the chip kind in the slot the
    // colour is shown in (none for a colour outside the colour permutation), "a" and "m" for
    // the joker and the mixed chains of chain goals, else "0".
    std::string ColourGoalName(const char* prefix, int32_t code,
                               std::optional<int32_t> shown) const;
};

extern LevelDesc TheLevelDesc;
