#pragma once
// The move finder's search as it first landed, kept as the reference the fast one is held to:
// groups grown cell by cell, every candidate made at once, the neighbours read from the board on
// every step, chain keys recomputed while bisecting, every move valued again each time the list
// is ranked.

#include "game/board/MoveFinder.h"

#include <bitset>
#include <cstdint>
#include <vector>

class QSField;

class PlainMoveFinder
{
public:
    using Cells = MoveFinder::Cells;

    explicit PlainMoveFinder(QSField& board);

    // Groups grown here, candidates made from them by the board's finder, results emptied.
    void Restart();
    // The room test: a group of 3 cells that a chain can select, whatever their colours.
    bool HasMoves();
    // One step: stops on a new chain, or marks the search done after the last candidate.
    void Search();
    bool Done() const { return searchState == MoveFinder::Done; }
    void CollectChains();
    // Every move valued both ways again, the better direction kept, a stable sort by value.
    void RankMoves();
    // The moves of the given chains, each valid one in its order, then ranked.
    void RankChains(const std::vector<Cells>& chains);
    // Restart, every step, the moves collected and ranked.
    void SearchAll();

    std::vector<Cells> groups;
    std::vector<Cells> jokerGroups;
    std::vector<Cells> candidates;
    std::vector<Cells> found;
    std::vector<Cells> maximal;
    std::vector<MoveFinder::Move> moves;
    // Every chain in the order the search added it.
    std::vector<Cells> additions;
    int32_t searchState = MoveFinder::Done;

private:
    using KeySet = std::bitset<MoveFinder::kKeyLimit>;

    void GrowGroup(BoardPoint start, bool anyType, std::vector<bool>& taken, Cells& group);
    // Each joker group with every combination of one more of the groups it touches than it has
    // jokers (all of them when there are no more), then every group on its own.
    void FindCandidates();

    bool ExpandCandidate();
    bool StepSearch();
    bool AddChain();
    bool SubtreeExhausted(int32_t cell, uint64_t pathMask, int32_t key) const;
    void KeepMaximalChains();
    void ReadNeighbours();
    void ListChains(const std::vector<Cells>& chains);

    QSField& board_;
    uint32_t candidateIndex_ = 0;
    uint32_t startIndex_ = 0;
    std::vector<MoveFinder::SearchNode> nodes_;
    uint64_t neighbours_[49] = {};
    uint64_t candidateMask_ = 0;
    Cells path_;
    std::vector<uint64_t> pathMasks_;
    std::vector<int32_t> pathKeys_;
    KeySet foundKeys_;
};
