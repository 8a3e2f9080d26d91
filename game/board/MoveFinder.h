#pragma once

#include "game/board/CellList.h"

#include <bitset>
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
    // Restart, groups, candidates, one step, the moves collected and ranked by the board.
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

    // The largest key: every cell of the board.
    static constexpr int32_t kKeyLimit = 2560;

private:
    using KeySet = std::bitset<kKeyLimit>;

    // Same-type growth from a cell; anyType joins every cell a chain can select (the room test).
    void GrowGroup(BoardPoint start, bool anyType, std::vector<bool>& taken, Cells& group);
    bool ExpandCandidate();
    bool StepSearch();
    bool AddChain();
    // True when no path of the subtree below the path's last cell can give an unseen key.
    bool SubtreeExhausted(int32_t cell, uint64_t pathMask, int32_t key) const;
    void KeepMaximalChains();
    void ReadNeighbours();
    void BeginCandidate();

    QSField* board_;
    // Per step: selectable 8-neighbours of every cell, as bit masks of cell indices.
    uint64_t neighbours_[49] = {};
    // The running candidate as a mask, and the current path with its masks and keys by depth.
    uint64_t candidateMask_ = 0;
    Cells path_;
    std::vector<uint64_t> pathMasks_;
    std::vector<int32_t> pathKeys_;
    KeySet foundKeys_;
};
