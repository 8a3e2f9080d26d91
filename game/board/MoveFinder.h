#pragma once

#include "game/board/CellList.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class QSField;

// Lists the chains the player could draw on the chain board. The search is spread over frames:
// one step stops as soon as it has found one new chain, and the list is usable after every step.
// Jokers are searched together with the colour groups they touch, since a chain may change colour
// only through them.
class MoveFinder
{
public:
    using Cells = std::vector<BoardPoint>;

    struct Move
    {
        Cells cells;
        int32_t value = 0;
    };

    // A paused point of the depth-first search: the cell and the length of the path before it.
    // The cell set is the current candidate.
    struct SearchNode
    {
        int32_t cell = 0;
        int32_t depth = 0;
    };

    enum SearchState
    {
        Restart = 0,
        Searching = 1,
        Done = 2,
    };

    explicit MoveFinder(QSField* board);

    void FindGroups();
    void FindCandidates();
    // One step of the search.
    void Search();
    void CollectChains();
    // Restart, groups, candidates, one step, the moves collected and ranked by the board. The
    // step runs on to the first chain, so the list is empty only when the board has no move.
    void Analyse();
    // Runs the search to its end and ranks the moves.
    void SearchAll();
    // The board's shape still allows a chain: a connected room of 3 cells a chain can select.
    bool HasMoves();
    void ReverseMove(size_t index);
    bool InGroup(BoardPoint p) const;
    bool InJokerGroup(BoardPoint p) const;
    static bool GroupsTouch(const Cells& a, const Cells& b);
    static bool TouchOnlyDiagonally(const Cells& a, const Cells& b);
    static int32_t ChainKey(const Cells& cells);
    bool IsValidChain(const Cells& cells) const;

    // The value and direction the board gave each chain, by key, kept until the next restart
    // or until the other things a value reads change (the board passes them in, flattened).
    void KeepValuesWhile(const std::vector<int32_t>& valueInputs);
    bool HasValue(int32_t key) const;
    int32_t ValueOf(int32_t key) const;
    bool IsValueReversed(int32_t key) const;
    void SetValue(int32_t key, int32_t value, bool reversed);

    std::vector<Cells> groups;
    std::vector<Cells> jokerGroups;
    std::vector<Cells> candidates;
    uint32_t candidateIndex = 0;
    uint32_t startIndex = 0;
    // Sorted by key.
    std::vector<Cells> found;
    uint32_t foundAtStepStart = 0;
    std::vector<Cells> maximal;
    std::vector<Move> moves;
    int32_t chosenHint = -1;
    int32_t searchState = Done;
    int32_t hintPercentage = 24;
    std::vector<SearchNode> nodes;
    // Nodes one step may visit before it ends without a new chain, so no frame pays for a long
    // stretch of known keys. Until the first chain is found a step runs on, so after every step
    // the list is empty only when the board has no move.
    int32_t stepBudget = kStepBudget;
    // Steps since the search last restarted.
    int32_t stepsTaken = 0;

    // The largest key: every cell of the board.
    static constexpr int32_t kKeyLimit = 2560;
    static constexpr int32_t kStepBudget = 1000;

private:
    static constexpr int32_t kCellCount = 49;
    static constexpr size_t kKeyWords = kKeyLimit / 64;
    // The visit table has 2^kVisitBits entries.
    static constexpr int32_t kVisitBits = 15;

    // A set of chain keys as words, with one spare word so that any 64-key window can be read.
    struct KeySet
    {
        uint64_t words[kKeyWords + 1] = {};

        bool Test(int32_t key) const;
        void Set(int32_t key);
        void Reset(int32_t key);
        void Clear();
        // Keys from..from + 63 as bits 0..63.
        uint64_t Window(int32_t from) const;
        // Some key of first..last is not in the set.
        bool AnyMissing(int32_t first, int32_t last) const;
    };

    // A visited (end cell, path cells) pair of the running candidate.
    struct MemoEntry
    {
        uint64_t visited = 0;
        uint32_t generation = 0;
        int32_t cell = -1;
    };

    enum class StepEnd
    {
        Exhausted,
        NewChain,
        BudgetSpent,
    };

    // The cells that take part in groups: no hole, blocker, empty cell, object, diamond or drop.
    uint64_t GroupCells() const;
    StepEnd ExpandCandidate();
    StepEnd StepSearch();
    bool AddChain(int32_t depth);
    // True when no path of the subtree below the path's last cell can give an unseen key.
    bool SubtreeExhausted(int32_t cell, uint64_t pathMask, int32_t key) const;
    // True when the same end cell with the same path cells was visited before in this
    // candidate: its subtree, finished before this node is taken, gave every key this one can.
    bool VisitedBefore(int32_t cell, uint64_t pathMask);
    void KeepMaximalChains();
    void ReadSelectable();
    void BeginCandidate();
    void ForgetVisits();

    QSField* board_;
    // Per step: the cells a chain can select, and those of the second kind.
    uint64_t selectable_ = 0;
    uint64_t secondKind_ = 0;
    // Per cell, the neighbours a chain may step to from it by type.
    std::array<uint64_t, kCellCount> steps_{};
    // The running candidate's selectable cells.
    uint64_t allowed_ = 0;
    int32_t nodesLeft_ = 0;
    // The current path by depth: its cells, and the cell masks and keys up to each depth.
    int32_t pathCells_[kCellCount] = {};
    uint64_t pathMasks_[kCellCount] = {};
    int32_t pathKeys_[kCellCount] = {};
    // The keys of found, in the same order, for the bisection.
    std::vector<int32_t> foundKeyList_;
    KeySet foundKeys_;
    std::vector<MemoEntry> visits_;
    uint32_t visitGeneration_ = 0;
    // The candidate the visits belong to; none after a restart.
    uint32_t visitCandidate_ = 0;
    bool visitsValid_ = false;
    std::vector<int32_t> values_;
    KeySet valued_;
    KeySet reversedValues_;
    std::vector<int32_t> valueInputs_;
};
