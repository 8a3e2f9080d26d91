#pragma once

#include "game/board/CellList.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

class QSField;

// Lists the chains the player could draw on the chain board. The search is spread over frames:
// one step stops as soon as it has found one new chain, and the list is usable after every step.
// Jokers are searched together with the colour groups they touch, since a chain may change colour
// only through them. The moves are kept ranked as they come: each frame only the new chains are
// valued and merged in, so no frame pays for the whole list.
class MoveFinder
{
public:
    using Cells = std::vector<BoardPoint>;

    struct Move
    {
        Cells cells;
        int32_t value = 0;
        int32_t key = 0;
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
    // Starts the candidates over from the groups. They are made as the search reaches them, so
    // `candidates` holds those made so far: the jokers' combinations of groups can run to
    // thousands, more than one frame could make.
    void FindCandidates();
    // One step of the search.
    void Search();
    // Brings the moves up to the search: after a restart they start again, the chains found
    // since the last call follow the ranked moves (value 0, in key order), and once the search
    // has ended only the maximal chains stay.
    void CollectChains();
    // Every move again as CollectChains lists them after a restart, none ranked: for values
    // that no longer hold.
    void ListAgain();
    // The valued moves after rankedMoves merged into the ranked ones: best first, equal values
    // in key order, which is where a stable sort of the whole list puts them.
    void MergeNewMoves();
    // Restart, groups, candidates, one step, the moves collected and ranked by the board. The
    // step runs on to the first chain, so the list is empty only when the board has no move.
    void Analyse();
    // Runs the search to its end or its cap and ranks the moves.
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
    // False when the inputs changed and the kept values went.
    bool KeepValuesWhile(const std::vector<int32_t>& valueInputs);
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
    // The first rankedMoves moves are ranked; the rest wait for their values.
    size_t rankedMoves = 0;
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
    // The search ends after this many steps with the chains it has found. The board's has no
    // cap: the hint's list grows a step a frame to the end. The automatic player, which waits
    // for a final list, sets kMaxSearchSteps, since on a board of many jokers the complete
    // search can take tens of thousands of steps.
    int32_t stepCap = kNoCap;
    // The last search ended at its cap rather than complete.
    bool capped = false;

    // The largest key: every cell of the board.
    static constexpr int32_t kKeyLimit = 2560;
    static constexpr int32_t kStepBudget = 1000;
    static constexpr int32_t kNoCap = INT32_MAX;
    // The shipped levels' searches end within about 1,050 steps; at one step a frame, 2,000
    // take from half a minute to a minute.
    static constexpr int32_t kMaxSearchSteps = 2000;

private:
    static constexpr int32_t kCellCount = 49;
    // No cell has this type: the steps are built on the first read.
    static constexpr int32_t kNoType = INT32_MIN;
    // Up to this many new moves are put in place one by one rather than merged.
    static constexpr size_t kFewNewMoves = 8;
    static constexpr size_t kKeyWords = kKeyLimit / 64;
    // The visit table has 2^kVisitBits entries.
    static constexpr int32_t kVisitBits = 15;

    // A set of chain keys as words, with one spare word so that any 64-key window can be read.
    // Defined here, since every file of the finder tests keys and the search does so at each
    // node.
    struct KeySet
    {
        uint64_t words[kKeyWords + 1] = {};

        bool Test(int32_t key) const { return (words[key >> 6] >> (key & 63) & 1) != 0; }
        void Set(int32_t key) { words[key >> 6] |= uint64_t{1} << (key & 63); }
        void Reset(int32_t key) { words[key >> 6] &= ~(uint64_t{1} << (key & 63)); }
        void Clear() { std::fill(std::begin(words), std::end(words), 0); }
        // Keys from..from + 63 as bits 0..63.
        uint64_t Window(int32_t from) const
        {
            const int32_t word = from >> 6;
            const int32_t bit = from & 63;
            return bit == 0 ? words[word] : (words[word] >> bit) | (words[word + 1] << (64 - bit));
        }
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

    // The groups and candidates (MoveFinderGroups.cpp).
    // The cells that take part in groups: no hole, blocker, empty cell, object, diamond or drop.
    uint64_t GroupCells() const;
    // Makes candidates up to the index; false when there are fewer.
    bool MakeCandidate(size_t index);
    bool MakeNextCandidate();
    // The groups the jokers touch, and the first combination of them when there are more than
    // the jokers and one; false when they touch none.
    bool StartJokerGroup(const Cells& jokers);

    // The search's steps and the step masks (MoveFinderSearch.cpp).
    void ReadBoard();
    // The cells of `within` a chain can select now.
    uint64_t SelectableOf(uint64_t within) const;
    void BuildSteps();
    void ForgetVisits();
    void EndSearch(bool atCap);
    void BeginCandidate();
    StepEnd ExpandCandidate();
    StepEnd StepSearch();
    // True when the same end cell with the same path cells was visited before in this
    // candidate: its subtree, finished before this node is taken, gave every key this one can.
    bool VisitedBefore(int32_t cell, uint64_t pathMask);
    bool AddChain(int32_t depth);

    // The pruning (MoveFinderPruning.cpp).
    // True when no path of the subtree below the path's last cell can give an unseen key.
    bool SubtreeExhausted(int32_t cell, uint64_t pathMask, int32_t key) const;

    // The move list (MoveFinderMoves.cpp).
    void KeepMaximalChains();
    // Cell lists come from and go back to a store of spare ones, so that a long list that goes
    // costs no frame its frees, nor a new one its allocations.
    Cells SpareCells();
    Cells CopyOf(const Cells& cells);
    void RecycleAll(std::vector<Cells>& lists);
    // The moves from index `from` on go, their lists to the store.
    void RecycleMoves(size_t from);
    const Cells& FoundChain(int32_t key) const;
    // Appends the valid chains of keys to moves, only maximal ones once the search has ended,
    // and merges them into the unranked moves by key.
    void ListChains(std::vector<int32_t>& keys);

    QSField* board_;
    // Per search: the cells of the second kind and those that hold objects.
    uint64_t secondKind_ = 0;
    uint64_t objectCells_ = 0;
    // Per cell, the neighbours a chain may step to from it by type, and the types they were
    // built from (none at first).
    std::array<uint64_t, kCellCount> steps_{};
    std::array<int32_t, kCellCount> stepTypes_;
    // What the candidates are made from, taken when they start over, and where the making is:
    // the joker group, the groups it touches (by index) with those it touches only diagonally,
    // the running combination of them, and then the next group.
    struct CandidateMaker
    {
        std::vector<Cells> groups;
        std::vector<Cells> jokerGroups;
        size_t jokerGroup = 0;
        std::vector<size_t> touching;
        std::vector<bool> diagonal;
        std::vector<int> combination;
        bool combining = false;
        size_t group = 0;
    };
    CandidateMaker maker_;
    // The candidates' cells as masks, and the running candidate's selectable cells, read at each
    // step.
    std::vector<uint64_t> candidateMasks_;
    uint64_t allowed_ = 0;
    int32_t nodesLeft_ = 0;
    // The current path by depth: its cells, and the cell masks and keys up to each depth.
    int32_t pathCells_[kCellCount] = {};
    uint64_t pathMasks_[kCellCount] = {};
    int32_t pathKeys_[kCellCount] = {};
    // The keys of found, in the same order, for the bisection.
    std::vector<int32_t> foundKeyList_;
    KeySet foundKeys_;
    // The cells of found as masks, in the same order, and the keys of the maximal chains.
    std::vector<uint64_t> foundMasks_;
    KeySet maximalKeys_;
    std::vector<Cells> spareCells_;
    // Keys found since the moves were last collected.
    std::vector<int32_t> unlisted_;
    // Restarts so far, and the one the moves were collected in.
    uint32_t searchNumber_ = 0;
    uint32_t listedSearch_ = 0;
    // The moves hold only maximal chains.
    bool listedMaximal_ = false;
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
