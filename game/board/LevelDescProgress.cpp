// The running state of the level in TheLevelDesc: moves, time, score, stars, goals and tasks.
#include "game/board/LevelDesc.h"

#include "Engine/Core/Saturating.h"
#include "Engine/Platform/FrameTime.h"
#include "game/board/QSField.h"
#include "game/play/AlchemyField.h"
#include "game/play/GameFX.h"
#include "game/profile/Analytics.h"
#include "game/profile/RfmData.h"
#include "game/profile/Statistics.h"
#include "game/shell/GameSounds.h"
#include "game/shell/GameTextures.h"
#include "game/shell/GameplaySettings.h"

#include <algorithm>
#include <array>

namespace
{

constexpr int32_t kScoreGoalCode = 150;
constexpr int32_t kObjectGoalCode = 6;
constexpr int32_t kDropGoalCode = 300;

int32_t At(const std::vector<int32_t>& list, int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(list.size())
               ? list[static_cast<size_t>(index)]
               : 0;
}

// A share whose denominator is 0 is all or nothing.
float Share(float part, float whole, bool goalReached)
{
    if (whole == 0.0f)
    {
        return goalReached ? 1.0f : 0.0f;
    }
    return part / whole;
}

} // namespace

void LevelDesc::ResetProgress()
{
    ElapsedTime = 0.0f;
    MovesUsed = 0;
    GoalReachedMoves = -1;
    GoalReachedTime = -1;
    std::fill(std::begin(StarMoves), std::end(StarMoves), -1);
    Score = 0;
    EndLevelBonusEnabled = true;
    StatRecord.Reset();
    TaskWindowState = 1;
    TaskWindowIndex = 0;
    Goals.Clear();
}

void LevelDesc::StartLevel()
{
    if (ShuffleColors)
    {
        GameTextures::ShuffleColors();
    }
    if (TheField != nullptr)
    {
        TheField->StartLevel();
    }
    ResetProgress();
    if (QSField* board = ChainBoard())
    {
        const std::array<int32_t, 3> tiles = board->CountTileLayers();
        std::copy(tiles.begin(), tiles.end(), StartTileCounts);
        const std::array<int32_t, 5> objects = board->CountObstaclesByType();
        std::copy(objects.begin(), objects.end(), StartObstacleCounts);
    }
}

void LevelDesc::Update()
{
    if (const QSField* board = ChainBoard(); board != nullptr && board->IsLevelClockRunning())
    {
        ElapsedTime += Engine::FrameDeltaMs / 1000.0f;
    }
    if (TheField != nullptr)
    {
        TheField->Update();
    }
    BuildGoals();
    if (Mode != LevelMode::Alchemy)
    {
        // The milestones read the record, so it follows the level in the same frame.
        StatRecord.Fill(Snapshot());
        TheStatistics().OnProgress();
    }
}

void LevelDesc::CountMove()
{
    ++MovesUsed;
    StatRecord.Fill(Snapshot());
}

LevelSnapshot LevelDesc::Snapshot() const
{
    LevelSnapshot snapshot;
    snapshot.MovesUsed = MovesUsed;
    snapshot.ElapsedTime = ElapsedTime;
    snapshot.GoalMoves = GoalReachedMoves;
    snapshot.GoalTime = GoalReachedTime;
    snapshot.Score = Score;
    snapshot.Progress = GetProgress();
    snapshot.StarScores[0] = CompleteScore;
    snapshot.StarScores[1] = SilverScore;
    snapshot.StarScores[2] = GoldScore;
    return snapshot;
}

void LevelDesc::ConnectStatistics()
{
    if (this != &TheLevelDesc)
    {
        return;
    }
    // The statistics host reports this level's record with every level event.
    TheStatistics().Record = &StatRecord;
    TheStatistics().FillRecord = [this](SessionRecord& record) { record.Fill(Snapshot()); };
}

int32_t LevelDesc::TargetScore() const
{
    return HasRealMoveLimit() ? CompleteScore : GoldScore;
}

int32_t LevelDesc::Stars(int32_t score) const
{
    if (score >= GoldScore)
    {
        return 3;
    }
    if (score >= SilverScore)
    {
        return 2;
    }
    return score >= CompleteScore ? 1 : 0;
}

void LevelDesc::AddScore(int32_t points, int32_t countedTurn)
{
    const int32_t oldStars = Stars(Score);
    Score = Engine::SaturatingAdd(Score, points);
    const int32_t newStars = Stars(Score);
    if (ScoreEnabled && newStars > oldStars)
    {
        GameFX::StartStarBirth(newStars);
        GameSounds::PlayMatch3Sound(GameSounds::Match3Sound::StarAchieved);
        StarMoves[newStars - 1] = MovesUsed;
    }
    if (countedTurn > 0)
    {
        Engine::SaturatingIncrement(
            TheStatistics().ScorePerTurn[static_cast<size_t>(std::clamp(points / 1000, 0, 10))]);
    }
    Engine::SaturatingRaise(TheStatistics().TotalScore, points);
}

bool LevelDesc::ModeGoalReached() const
{
    QSField* board = ChainBoard();
    switch (Mode)
    {
    case LevelMode::Tiles:
        return board == nullptr || board->HasNoTiles();
    case LevelMode::Chips:
        for (size_t i = 0; i < ChipTaskProgress.size(); ++i)
        {
            if (ChipTaskProgress[i] < At(ChipsToCut, static_cast<int32_t>(i)))
            {
                return false;
            }
        }
        return true;
    case LevelMode::Drops:
        return std::all_of(DropsToFall.begin(), DropsToFall.end(),
                           [](int32_t drop) { return drop > 199; });
    case LevelMode::Chains:
        return std::all_of(ChainsToCut.begin(), ChainsToCut.end(),
                           [](int32_t length) { return length == 0; });
    case LevelMode::Objects:
        return board == nullptr || board->HasNoObstacles();
    case LevelMode::Alchemy:
    {
        const AlchemyField* field = GetAlchemyField();
        return field != nullptr && field->AllTasksDone();
    }
    default:
        return Score >= TargetScore();
    }
}

bool LevelDesc::IsGoalReached() const
{
    const bool reached = ModeGoalReached();
    return ScoreRequired ? reached && Score >= TargetScore() : reached;
}

float LevelDesc::ModeProgress() const
{
    QSField* board = ChainBoard();
    switch (Mode)
    {
    case LevelMode::Score:
        return Share(static_cast<float>(Score), static_cast<float>(CompleteScore),
                     ModeGoalReached());
    case LevelMode::Tiles:
        return 1.0f - static_cast<float>(board != nullptr ? board->CountTiledCells() : 0) /
                          static_cast<float>(std::max(1, StartTileCounts[1] + StartTileCounts[2]));
    case LevelMode::Chips:
    {
        int64_t done = 0;
        int64_t wanted = 0;
        for (size_t i = 0; i < ChipsToCut.size(); ++i)
        {
            done += std::min(At(ChipTaskProgress, static_cast<int32_t>(i)), ChipsToCut[i]);
            wanted += ChipsToCut[i];
        }
        return Share(static_cast<float>(done), static_cast<float>(wanted), ModeGoalReached());
    }
    case LevelMode::Drops:
    {
        const auto collected = std::count_if(DropsToFall.begin(), DropsToFall.end(),
                                             [](int32_t drop) { return drop > 199; });
        return Share(static_cast<float>(collected), static_cast<float>(DropsToFall.size()),
                     ModeGoalReached());
    }
    case LevelMode::Chains:
    {
        const auto done = std::count(ChainsToCut.begin(), ChainsToCut.end(), 0);
        return Share(static_cast<float>(done), static_cast<float>(ChainsToCut.size()),
                     ModeGoalReached());
    }
    case LevelMode::Objects:
    {
        const int32_t now = board != nullptr ? board->CountObjectCells() : 0;
        int32_t start = 0;
        for (int t = 0; t < 5; ++t)
        {
            start += StartObstacleCounts[t];
        }
        return 1.0f - std::min(1.0f, Share(static_cast<float>(now), static_cast<float>(start),
                                           !ModeGoalReached()));
    }
    default:
        return 0.0f;
    }
}

float LevelDesc::GetProgress() const
{
    const float progress = ModeProgress();
    if (!ScoreRequired)
    {
        return progress;
    }
    const float score =
        Share(static_cast<float>(Score), static_cast<float>(CompleteScore), Score >= TargetScore());
    return std::min(score, progress);
}

bool LevelDesc::IsFieldInWinState() const
{
    return TheField != nullptr && TheField->IsWinState();
}

bool LevelDesc::HasMovesOrTimeLeft() const
{
    return IsTimed() ? FullTime - ElapsedTime > 0.0f : FullMoves - MovesUsed > 0;
}

bool LevelDesc::CanContinue() const
{
    return HasMovesOrTimeLeft() && !IsGoalReached();
}

bool LevelDesc::CanConvertMoves() const
{
    return IsGoalReached() && EndLevelBonusEnabled && HasMovesOrTimeLeft() && HasRealMoveLimit();
}

void LevelDesc::EndLevelBonusStep()
{
    if (IsTimed())
    {
        ElapsedTime += GameplaySettings::EndLevelBonusTimeStep;
    }
    else
    {
        ++MovesUsed;
        StatRecord.Fill(Snapshot());
    }
    // On boards with bonuses the points come from the bonuses the board creates.
    if (!(BonusesOnFieldEnabled && Mode != LevelMode::Alchemy))
    {
        Score += GameplaySettings::EndLevelBonusScoreStep;
    }
}

void LevelDesc::ApplyStartBoosters()
{
    GameplaySettings::SelectStartBonuses(StatRecord.StartBoosters);
    for (const int32_t id : StatRecord.StartBoosters)
    {
        if (id != 1)
        {
            continue;
        }
        if (FullMoves > 0)
        {
            FullMoves += GameplaySettings::ExtraMovesValue;
        }
        else
        {
            FullTime += static_cast<float>(GameplaySettings::ExtraTimeValue);
        }
    }
}

void LevelDesc::AddExtraMovesOrTime(bool inGame)
{
    if (FullMoves > 0)
    {
        FullMoves += GameplaySettings::ExtraMovesValue;
    }
    else
    {
        ElapsedTime = std::min(ElapsedTime, FullTime);
        FullTime += static_cast<float>(GameplaySettings::ExtraTimeValue);
    }
    ++StatRecord.ExtraPurchases[inGame ? 1 : 0];
    const SessionRecord copy = StatRecord;
    Analytics::OnBuyMoves(copy, inGame, RfmData::HasPaid());
}

void LevelDesc::RecordGoalReached()
{
    if (GoalReachedMoves != -1 || !IsGoalReached())
    {
        return;
    }
    GoalReachedMoves = MovesUsed;
    GoalReachedTime = static_cast<int32_t>(ElapsedTime);
    StatRecord.Fill(Snapshot());
    TheStatistics().OnGoalReached();
}

int32_t LevelDesc::TakeNextDrop()
{
    for (int32_t& drop : DropsToFall)
    {
        if (drop < 100)
        {
            const int32_t kind = drop;
            drop += 100;
            return kind;
        }
    }
    return 0;
}

int32_t LevelDesc::ColourCount() const
{
    return static_cast<int32_t>(Subset.size());
}

int32_t LevelDesc::TaskCount() const
{
    if (Mode == LevelMode::Chips)
    {
        return static_cast<int32_t>(ChipsToCut.size());
    }
    return Mode == LevelMode::Chains ? static_cast<int32_t>(ChainsToCut.size()) : 0;
}

int32_t LevelDesc::WindowSize() const
{
    if (Mode != LevelMode::Chips && Mode != LevelMode::Chains)
    {
        return TaskCount();
    }
    const bool sliding = TaskWindowState != 0 && TaskWindowState != 1;
    // More than every task shows no more, and keeps the sums below in range.
    const int32_t shown = std::clamp(TasksToShow, 0, TaskCount() + 1);
    return shown + (sliding ? 1 : 0);
}

int32_t LevelDesc::WindowStart(int32_t taskCount) const
{
    const int32_t size = WindowSize();
    int32_t start = std::max(0, TaskWindowIndex);
    if (start + size > taskCount)
    {
        start = std::max(0, taskCount - size);
    }
    return start;
}

int32_t LevelDesc::CountHiddenTasks() const
{
    if (Mode != LevelMode::Chips && Mode != LevelMode::Chains)
    {
        return 0;
    }
    const int32_t count = TaskCount();
    return count - std::min(count, std::max(0, TaskWindowIndex + WindowSize()));
}

int32_t LevelDesc::TaskCodeOf(int32_t boardCode) const
{
    const int32_t n = ColourCount();
    if (boardCode < n)
    {
        return boardCode;
    }
    return boardCode < 2 * n ? -1 : boardCode - 2 * n + 100;
}

int32_t LevelDesc::CountIndexOf(int32_t taskCode) const
{
    const int32_t n = ColourCount();
    if (taskCode >= 0 && taskCode < n)
    {
        return taskCode;
    }
    if (taskCode >= 20 && taskCode <= 29)
    {
        return n + taskCode - 20;
    }
    return taskCode >= 100 ? 2 * n + taskCode - 100 : -1;
}

void LevelDesc::UpdateTaskWindow()
{
    if (TaskWindowState != 0 || CountHiddenTasks() == 0)
    {
        if (TaskWindowState == 0)
        {
            TaskWindowState = 1;
        }
        else if (TaskWindowState == 4)
        {
            TaskWindowState = 0;
        }
        return;
    }
    bool firstDone = false;
    if (Mode == LevelMode::Chips)
    {
        firstDone = At(ChipTaskProgress, TaskWindowIndex) == At(ChipsToCut, TaskWindowIndex);
    }
    else if (Mode == LevelMode::Chains)
    {
        firstDone = At(ChainsToCut, TaskWindowIndex) == 0;
    }
    TaskWindowState = firstDone ? 2 : 1;
}

void LevelDesc::CountChipCut(int32_t code)
{
    if (Mode != LevelMode::Chips)
    {
        return;
    }
    const int32_t taskCode = TaskCodeOf(code);
    const int32_t hidden = CountHiddenTasks();
    const int32_t count = std::min({TaskCount(), static_cast<int32_t>(ChipTaskProgress.size()),
                                    static_cast<int32_t>(ColorsToCut.size())});
    const int32_t end = std::min(count, TaskWindowIndex + WindowSize());
    for (int32_t i = std::max(0, TaskWindowIndex); i < end; ++i)
    {
        int32_t& progress = ChipTaskProgress[static_cast<size_t>(i)];
        const int32_t target = ChipsToCut[static_cast<size_t>(i)];
        if (ColorsToCut[static_cast<size_t>(i)] != taskCode || progress >= target)
        {
            continue;
        }
        ++progress;
        if (i == TaskWindowIndex && progress >= target && hidden > 0)
        {
            TaskWindowState = 2;
        }
        return;
    }
}

void LevelDesc::CountChainCut(int32_t code, int32_t goalPosition)
{
    if (Mode != LevelMode::Chains)
    {
        return;
    }
    const int32_t taskCode = TaskCodeOf(code);
    const int32_t hidden = CountHiddenTasks();
    // The score goal stands first when it is required.
    const int32_t shown = ScoreRequired ? goalPosition - 1 : goalPosition;
    const int32_t i = TaskWindowIndex + shown;
    if (shown < 0 || i < 0 || i >= static_cast<int32_t>(ChainsToCut.size()) ||
        At(ColorsToCut, i) != taskCode || ChainsToCut[static_cast<size_t>(i)] <= 0)
    {
        return;
    }
    ChainsToCut[static_cast<size_t>(i)] = 0;
    if (shown == 0 && hidden > 0)
    {
        TaskWindowState = 2;
    }
}

int32_t LevelDesc::ChainTaskOfGoal(int32_t goalPosition) const
{
    const int32_t shown = ScoreRequired ? goalPosition - 1 : goalPosition;
    return WindowStart(static_cast<int32_t>(ChainsToCut.size())) + shown;
}

int32_t LevelDesc::GoalOfChainTask(int32_t task) const
{
    return task - TaskWindowIndex + (ScoreRequired ? 1 : 0);
}

int32_t LevelDesc::MatchChainTasks(std::vector<int32_t> chainLengths, std::vector<int32_t>& lengths,
                                   std::vector<int32_t>& codes) const
{
    std::vector<int32_t> required;
    std::vector<int32_t> taskCodes;
    GetShownChainTasks(required, taskCodes);
    int32_t met = 0;
    for (size_t t = 0; t < required.size(); ++t)
    {
        const int32_t index = CountIndexOf(taskCodes[t]);
        const int32_t c = At(chainLengths, index);
        if (c > 0)
        {
            lengths.push_back(c);
            codes.push_back(taskCodes[t]);
        }
        if (c >= required[t])
        {
            if (index >= 0 && index < static_cast<int32_t>(chainLengths.size()))
            {
                chainLengths[static_cast<size_t>(index)] -= required[t];
            }
            ++met;
        }
    }
    return met;
}

int32_t LevelDesc::CountChainTaskHits(const std::vector<int32_t>& chainLengths) const
{
    std::vector<int32_t> lengths;
    std::vector<int32_t> codes;
    return MatchChainTasks(chainLengths, lengths, codes);
}

int32_t LevelDesc::CountChipTaskHits(const std::vector<int32_t>& counts) const
{
    std::vector<int32_t> targets;
    std::vector<int32_t> progress;
    std::vector<int32_t> codes;
    GetShownChipTasks(targets, progress, codes);
    int32_t hits = 0;
    for (size_t t = 0; t < targets.size(); ++t)
    {
        const int32_t remaining = targets[t] - progress[t];
        if (remaining > 0)
        {
            hits += std::min(remaining, At(counts, CountIndexOf(codes[t])));
        }
    }
    return hits;
}

void LevelDesc::GetShownChipTasks(std::vector<int32_t>& targets, std::vector<int32_t>& progress,
                                  std::vector<int32_t>& codes) const
{
    targets.clear();
    progress.clear();
    codes.clear();
    if (Mode != LevelMode::Chips)
    {
        return;
    }
    const int32_t count = TaskCount();
    const int32_t start = WindowStart(count);
    for (int32_t i = start; i < std::min(count, start + WindowSize()); ++i)
    {
        targets.push_back(ChipsToCut[static_cast<size_t>(i)]);
        progress.push_back(At(ChipTaskProgress, i));
        codes.push_back(At(ColorsToCut, i));
    }
}

void LevelDesc::GetShownChainTasks(std::vector<int32_t>& lengths, std::vector<int32_t>& codes) const
{
    lengths.clear();
    codes.clear();
    if (Mode != LevelMode::Chains)
    {
        return;
    }
    const int32_t count = TaskCount();
    const int32_t start = WindowStart(count);
    for (int32_t i = start; i < std::min(count, start + WindowSize()); ++i)
    {
        lengths.push_back(ChainsToCut[static_cast<size_t>(i)]);
        codes.push_back(At(ColorsToCut, i));
    }
}

void LevelDesc::GetDropTotals(std::vector<int32_t>& totals, std::vector<int32_t>& collected,
                              std::vector<int32_t>& kinds) const
{
    totals.clear();
    collected.clear();
    kinds.clear();
    for (const int32_t drop : DropsToFall)
    {
        const int32_t kind = drop % 100;
        auto at = std::find(kinds.begin(), kinds.end(), kind);
        if (at == kinds.end())
        {
            kinds.push_back(kind);
            totals.push_back(0);
            collected.push_back(0);
            at = kinds.end() - 1;
        }
        const size_t k = static_cast<size_t>(at - kinds.begin());
        ++totals[k];
        if (drop > 199)
        {
            ++collected[k];
        }
    }
}

std::string LevelDesc::ChipKindName(int32_t colour) const
{
    if (colour == 100)
    {
        return "a";
    }
    const std::vector<int32_t>& permutation = GameTextures::ColorPermutation();
    if (colour < 0 || colour >= static_cast<int32_t>(permutation.size()))
    {
        return {};
    }
    const int32_t shown = permutation[static_cast<size_t>(colour)];
    return shown >= 0 && shown < ColourCount() ? Subset[static_cast<size_t>(shown)] : std::string();
}

void LevelDesc::AddColourGoal(const char* prefix, int32_t code, int32_t target, int32_t current)
{
    // The letter of the chip kind shown for the colour, through the colour permutation.
    std::string suffix = "0";
    const std::vector<int32_t>& permutation = GameTextures::ColorPermutation();
    if (code >= 0 && code < static_cast<int32_t>(permutation.size()))
    {
        const int32_t shown = permutation[static_cast<size_t>(code)];
        if (shown >= 0 && shown < ColourCount() && !Subset[static_cast<size_t>(shown)].empty())
        {
            suffix = Subset[static_cast<size_t>(shown)].substr(0, 1);
        }
    }
    else if (std::string(prefix) == "goal_chain" && code == 100)
    {
        suffix = "a";
    }
    else if (std::string(prefix) == "goal_chain" && code == 250)
    {
        suffix = "m";
    }
    Goals.AddGoal(target, current, code, prefix + suffix);
}

void LevelDesc::BuildGoals()
{
    UpdateTaskWindow();
    Goals.Clear();
    if ((Mode == LevelMode::Score || ScoreRequired) && ScoreEnabled)
    {
        Goals.AddGoal(TargetScore(), Score, kScoreGoalCode, "goal_score");
    }
    QSField* board = ChainBoard();
    std::vector<int32_t> a;
    std::vector<int32_t> b;
    std::vector<int32_t> codes;
    switch (Mode)
    {
    case LevelMode::Tiles:
    {
        const std::array<int32_t, 3> tiles =
            board != nullptr ? board->CountTileLayers() : std::array<int32_t, 3>{};
        const int32_t top = StartTileCounts[2] > 0 ? 2 : StartTileCounts[1] > 0 ? 1 : 0;
        for (int32_t i = top; i >= 1; --i)
        {
            if (i == 1 && StartTileCounts[2] - tiles[2] > 0 && tiles[1] == 0)
            {
                continue;
            }
            Goals.AddGoal(StartTileCounts[i], StartTileCounts[i] - tiles[i], kScoreGoalCode,
                          "goal_tile" + std::to_string(i));
        }
        break;
    }
    case LevelMode::Chips:
        GetShownChipTasks(a, b, codes);
        for (size_t t = 0; t < codes.size(); ++t)
        {
            if (codes[t] > 5)
            {
                Goals.AddGoal(a[t], b[t], codes[t], "goal_chip" + std::to_string(codes[t]));
            }
            else
            {
                AddColourGoal("goal_chip", codes[t], a[t], b[t]);
            }
        }
        break;
    case LevelMode::Drops:
        GetDropTotals(a, b, codes);
        for (size_t k = 0; k < codes.size(); ++k)
        {
            Goals.AddGoal(a[k], b[k], kDropGoalCode + codes[k],
                          "goal_drop" + std::to_string(codes[k]));
        }
        break;
    case LevelMode::Chains:
        GetShownChainTasks(a, codes);
        for (size_t t = 0; t < codes.size(); ++t)
        {
            AddColourGoal("goal_chain", codes[t], a[t], 0);
        }
        break;
    case LevelMode::Objects:
    {
        const std::array<int32_t, 5> objects =
            board != nullptr ? board->CountObstaclesByType() : std::array<int32_t, 5>{};
        for (int32_t t = 0; t < 5; ++t)
        {
            if (StartObstacleCounts[t] > 0)
            {
                Goals.AddGoal(StartObstacleCounts[t], StartObstacleCounts[t] - objects[t],
                              kObjectGoalCode, "goal_obstacle" + std::to_string(t + 1));
            }
        }
        break;
    }
    case LevelMode::Alchemy:
        if (const AlchemyField* field = GetAlchemyField())
        {
            std::vector<int32_t> finals;
            int32_t completed = 0;
            field->GetTaskGoals(finals, completed);
            for (size_t k = 0; k < finals.size(); ++k)
            {
                Goals.AddGoal(1, static_cast<int32_t>(k) < completed ? 1 : 0, kScoreGoalCode, "");
                Goals.Items.back().GoalExtra = finals[k];
            }
        }
        break;
    default:
        break;
    }
}
