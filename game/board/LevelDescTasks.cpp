// The tasks of the level in TheLevelDesc: the window of tasks shown, the chips, chains and drops
// counted for them, and what a possible move would do for them.
#include "game/board/LevelDesc.h"

#include <algorithm>

// Drops are handed out in list order. Adding 100 marks the entry as taken and keeps its kind
// readable as drop % 100: 3 becomes 103, and 3 is returned. The result is 0 when no drop is
// waiting.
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

// Modes other than Chips and Chains have no tasks here, so their window is empty as well.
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
    // In any state but 0 and 1 the window is one task longer, so the next task shows during the
    // slide: 3 tasks become 4.
    const bool sliding = TaskWindowState != 0 && TaskWindowState != 1;
    // More than every task shows no more, and keeps the sums below in range.
    const int32_t shown = std::clamp(TasksToShow, 0, TaskCount() + 1);
    return shown + (sliding ? 1 : 0);
}

// Near the end of the list the start is pulled back to keep the window full: with 5 tasks, a size
// of 3 and index 3, it starts at 2. With fewer tasks than the size it starts at 0.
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

// Only tasks after the window count, not those it has already passed: 5 tasks, index 1 and size 3
// leave 1 hidden.
int32_t LevelDesc::CountHiddenTasks() const
{
    if (Mode != LevelMode::Chips && Mode != LevelMode::Chains)
    {
        return 0;
    }
    const int32_t count = TaskCount();
    return count - std::min(count, std::max(0, TaskWindowIndex + WindowSize()));
}

// Board codes come in runs of n, the colour count. The first run keeps its code, the second has no
// task code, and from 2n on codes map to 100 and up. With n = 6, 4 stays 4, 8 gives -1 and 13
// gives 101.
int32_t LevelDesc::TaskCodeOf(int32_t boardCode) const
{
    const int32_t n = ColourCount();
    if (boardCode < n)
    {
        return boardCode;
    }
    return boardCode < 2 * n ? -1 : boardCode - 2 * n + 100;
}

// Finds a task code's place in a count list laid out like the board codes. With n = 6, 4 stays 4,
// 21 gives 7 and 101 gives 13, which TaskCodeOf turns back into 101. Codes outside the three
// ranges give -1.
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

// State 0 is the decision point: the window slides (2) if its first task is done and others are
// hidden, and otherwise rests (1). State 4 returns to 0, so the next call decides again and
// finished tasks can slide away one after another. States 2 and 3 are left alone.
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
        // Equality is enough, because CountChipCut stops counting at the target.
        firstDone = At(ChipTaskProgress, TaskWindowIndex) == At(ChipsToCut, TaskWindowIndex);
    }
    else if (Mode == LevelMode::Chains)
    {
        firstDone = At(ChainsToCut, TaskWindowIndex) == 0;
    }
    TaskWindowState = firstDone ? 2 : 1;
}

// One chip counts for one task only: the first in the window with its code that is still below its
// target. Once that task is full, the next one with the same code takes over.
void LevelDesc::CountChipCut(int32_t code)
{
    if (Mode != LevelMode::Chips)
    {
        return;
    }
    const int32_t taskCode = TaskCodeOf(code);
    const int32_t hidden = CountHiddenTasks();
    // The three lists are indexed directly in the loop, so the shortest one sets the limit.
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
        // Only the window's first task can start a slide. A later one that finishes early stays in
        // place until it comes first, when UpdateTaskWindow finds it done.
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
    // With a required score, window index 3 and goal position 2, shown is 1 and the task is 4.
    // Position 0 is then the score goal, gives shown = -1 and is turned away below.
    const int32_t i = TaskWindowIndex + shown;
    if (shown < 0 || i < 0 || i >= static_cast<int32_t>(ChainsToCut.size()) ||
        At(ColorsToCut, i) != taskCode || ChainsToCut[static_cast<size_t>(i)] <= 0)
    {
        return;
    }
    // A chain task is met in one go, so its entry drops straight to 0, the value ModeGoalReached
    // looks for. The chain's length is not compared here.
    ChainsToCut[static_cast<size_t>(i)] = 0;
    if (shown == 0 && hidden > 0)
    {
        TaskWindowState = 2;
    }
}

// Undoes GoalOfListedChainTask. Both count from GoalsWindowStart, while CountChainCut and
// GoalOfChainTask count from TaskWindowIndex.
int32_t LevelDesc::ChainTaskOfGoal(int32_t goalPosition) const
{
    const int32_t shown = ScoreRequired ? goalPosition - 1 : goalPosition;
    return GoalsWindowStart + shown;
}

int32_t LevelDesc::GoalOfListedChainTask(int32_t task) const
{
    return task - GoalsWindowStart + (ScoreRequired ? 1 : 0);
}

// Gives the position CountChainCut expects: with a required score and window index 2, task 3 is
// goal 2. The task is not checked against the window.
int32_t LevelDesc::GoalOfChainTask(int32_t task) const
{
    return task - TaskWindowIndex + (ScoreRequired ? 1 : 0);
}

// The lengths are passed by value because each met task uses up its share. A length of 7 meets
// tasks of 4 and 3, but of tasks of 5 and 4 only the first, as 2 remain. The output lists are
// appended to, and also receive lengths too short for their task.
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
            // A finished task requires 0, so it gets here even with an index of -1, for which At
            // gave 0. The test keeps such an index away from the list.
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
            // Chips beyond the target do not count: with 10 wanted, 7 done and 5 in the move, the
            // task adds 3.
            hits += std::min(remaining, At(counts, CountIndexOf(codes[t])));
        }
    }
    return hits;
}

// The three lists run in parallel, with one entry in each per shown task. Other modes leave them
// empty.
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
    // Since i stays below the size of ChipsToCut, that list is indexed directly; the other two may
    // be shorter and go through At.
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

// Kinds are listed in order of first appearance. Entries 3, 103 and 205 give kinds 3 and 5, totals
// 2 and 1, and collected 0 and 1.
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
            // The push_back above invalidates the old end iterator and may move the whole list, so
            // the position is taken anew.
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
