// The running state of the level in TheLevelDesc: moves, time, score and stars, the goal test
// and the progress of each mode, the end-level steps and the purchases of moves or time.
#include "game/board/LevelDesc.h"

#include "Engine/Core/Saturating.h"
#include "Engine/Platform/FrameTime.h"
#include "game/board/QSField.h"
#include "game/profile/Analytics.h"
#include "game/profile/RfmData.h"
#include "game/profile/Statistics.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameTextures.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>
#include <array>

namespace
{

// A share whose denominator is 0 is all or nothing.
float Share(float part, float whole, bool goalReached)
{
    // Dividing 0 by 0 would give NaN, and GetProgress would hand it on to the snapshot.
    if (whole == 0.0f)
    {
        return goalReached ? 1.0f : 0.0f;
    }
    return part / whole;
}

} // namespace

// An index outside the list, negative ones included, reads as 0. Task lists of different lengths
// can therefore be read side by side, and a -1 from CountIndexOf simply counts nothing.
int32_t LevelDesc::At(const std::vector<int32_t>& list, int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(list.size())
               ? list[static_cast<size_t>(index)]
               : 0;
}

void LevelDesc::ResetProgress()
{
    elapsedTime_ = 0.0f;
    movesUsed_ = 0;
    // -1 means not reached yet, since 0 is a possible move count. RecordGoalReached tests this
    // value to record only once.
    GoalReachedMoves = -1;
    GoalReachedTime = -1;
    std::fill(std::begin(StarMoves), std::end(StarMoves), -1);
    Score = 0;
    EndLevelBonusEnabled = true;
    StatRecord.Reset();
    TaskWindowState = 1;
    TaskWindowIndex = 0;
    GoalsWindowStart = 0;
    Goals.Clear();
}

// The start counts are taken after the field has started and the progress is reset. ModeProgress
// measures tiles and obstacles against them for the rest of the level.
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
    // Time advances only while the board reports its clock running. The frame time is in
    // milliseconds and elapsedTime_ in seconds, so a frame of 20 ms adds 0.02.
    if (const QSField* board = ChainBoard(); board != nullptr && board->IsLevelClockRunning())
    {
        elapsedTime_ += Engine::FrameDeltaMs / 1000.0f;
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
    ++movesUsed_;
    StatRecord.Fill(Snapshot());
}

LevelSnapshot LevelDesc::Snapshot() const
{
    LevelSnapshot snapshot;
    snapshot.MovesUsed = movesUsed_;
    snapshot.ElapsedTime = elapsedTime_;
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
    // The callback holds this object's address, as Record does its StatRecord's, so both rely on
    // the level staying in place while the host uses them.
    TheStatistics().FillRecord = [this](SessionRecord& record) { record.Fill(Snapshot()); };
}

// With a real move limit the one-star score is enough; without one the player must reach the gold
// score.
int32_t LevelDesc::TargetScore() const
{
    return HasRealMoveLimit() ? CompleteScore : GoldScore;
}

// The thresholds are inclusive and tested from the top down, which relies on GoldScore >=
// SilverScore >= CompleteScore.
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

// Stars are compared before and after the points, so a star is announced only by the addition that
// crosses its threshold. One addition that crosses two thresholds announces the higher star alone.
void LevelDesc::AddScore(int32_t points, int32_t countedTurn)
{
    const int32_t oldStars = Stars(Score);
    Score = Engine::SaturatingAdd(Score, points);
    const int32_t newStars = Stars(Score);
    if (ScoreEnabled && newStars > oldStars)
    {
        Listener().StartStarBirth(newStars);
        GameSounds::PlayMatch3Sound(GameSounds::Match3Sound::StarAchieved);
        StarMoves[newStars - 1] = movesUsed_;
    }
    if (countedTurn > 0)
    {
        // Turns are sorted into 11 buckets of 1000 points: 3500 goes to bucket 3, and 10000 or
        // more to bucket 10. The clamp keeps the index inside the range for negative points too.
        Engine::SaturatingIncrement(
            TheStatistics().ScorePerTurn[static_cast<size_t>(std::clamp(points / 1000, 0, 10))]);
    }
    Engine::SaturatingRaise(TheStatistics().TotalScore, points);
}

// Without a board the Tiles and Objects goals count as reached, and so do Drops and Chains with
// empty lists, because all_of is true for an empty range.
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
        // A drop entry is its plain kind while below 100, gets 100 added when TakeNextDrop hands
        // it out, and counts as collected from 200 on.
        return std::all_of(DropsToFall.begin(), DropsToFall.end(),
                           [](int32_t drop) { return drop > 199; });
    case LevelMode::Chains:
        // CountChainCut sets a finished chain's entry to 0, so the list itself holds the progress.
        return std::all_of(ChainsToCut.begin(), ChainsToCut.end(),
                           [](int32_t length) { return length == 0; });
    case LevelMode::Objects:
        return board == nullptr || board->HasNoObstacles();
    case LevelMode::Alchemy:
        return Listener().AlchemyTasksDone();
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
        // The max avoids a division by zero on a board that started without tiles. With 12 tiled
        // cells at the start and 3 left, the result is 1 - 3/12 = 0.75.
        return 1.0f - static_cast<float>(board != nullptr ? board->CountTiledCells() : 0) /
                          static_cast<float>(std::max(1, StartTileCounts[1] + StartTileCounts[2]));
    case LevelMode::Chips:
    {
        int64_t done = 0;
        int64_t wanted = 0;
        for (size_t i = 0; i < ChipsToCut.size(); ++i)
        {
            // Each task is capped at its own target, so a surplus in one cannot cover another: 12
            // of 10 and 0 of 10 give 10/20 = 0.5.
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
        // Share measures what is left here, so its answer for a zero start is inverted: a reached
        // goal leaves 0 and gives progress 1. The min keeps progress from falling below 0 when
        // obstacles have grown, as with 10 now against 8 at the start.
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

int32_t LevelDesc::MovesLeft() const
{
    return std::max(0, fullMoves_ - movesUsed_);
}

float LevelDesc::TimeLeft() const
{
    return std::max(0.0f, fullTime_ - elapsedTime_);
}

bool LevelDesc::HasMovesOrTimeLeft() const
{
    return IsTimed() ? TimeLeft() > 0.0f : MovesLeft() > 0;
}

// Only the amount that fits the level is used: moves on a moves level, seconds on the others.
void LevelDesc::AddMovesOrTime(int32_t moves, float seconds)
{
    if (IsMovesLevel())
    {
        fullMoves_ += moves;
        return;
    }
    // The last frame may have run past the limit. Without this cap the overrun would be taken from
    // the added time: at 60.5 of 60 seconds, 15 more would leave only 14.5.
    elapsedTime_ = std::min(elapsedTime_, fullTime_);
    fullTime_ += seconds;
}

void LevelDesc::AddElapsedTime(float seconds)
{
    elapsedTime_ += seconds;
}

bool LevelDesc::CanContinue() const
{
    return HasMovesOrTimeLeft() && !IsGoalReached();
}

// This needs the goal reached and CanContinue needs it open, so the two are never true together.
bool LevelDesc::CanConvertMoves() const
{
    return IsGoalReached() && EndLevelBonusEnabled && HasMovesOrTimeLeft() && HasRealMoveLimit();
}

// Each step spends one move or a slice of time, so repeated steps use up what CanConvertMoves asks
// for. The record is refreshed here only when a move is spent.
void LevelDesc::EndLevelBonusStep()
{
    if (IsTimed())
    {
        elapsedTime_ += GameplaySettings::EndLevelBonusTimeStep;
    }
    else
    {
        ++movesUsed_;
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
        // Id 1 is the only booster that acts here. Both amounts are passed, and AddMovesOrTime
        // picks the one that fits the level.
        if (id == 1)
        {
            AddMovesOrTime(GameplaySettings::ExtraMovesValue,
                           static_cast<float>(GameplaySettings::ExtraTimeValue));
        }
    }
}

void LevelDesc::AddExtraMovesOrTime(bool inGame)
{
    AddMovesOrTime(GameplaySettings::ExtraMovesValue,
                   static_cast<float>(GameplaySettings::ExtraTimeValue));
    // Slot 1 counts purchases made in the game, slot 0 the others. The count goes up before the
    // copy is taken, so the analytics event includes this purchase.
    ++StatRecord.ExtraPurchases[inGame ? 1 : 0];
    const SessionRecord copy = StatRecord;
    Analytics::OnBuyMoves(copy, inGame, RfmData::HasPaid());
}

void LevelDesc::RecordGoalReached()
{
    // Only the first call that finds the goal reached gets past this test, so moves spent later by
    // EndLevelBonusStep do not alter the recorded values.
    if (GoalReachedMoves != -1 || !IsGoalReached())
    {
        return;
    }
    // Both values must be set before Fill, because Snapshot reads them, and the record must be
    // filled before the statistics hear of the goal. The time is cut to whole seconds: 61.9 is
    // kept as 61.
    GoalReachedMoves = movesUsed_;
    GoalReachedTime = static_cast<int32_t>(elapsedTime_);
    StatRecord.Fill(Snapshot());
    TheStatistics().OnGoalReached();
}
