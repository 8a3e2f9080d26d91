// The move finder's chains and its runs: what makes a chain (its key, its validity) and the
// searches the board runs whole, one analysis or to the end. The finder's other concerns each
// have their file: MoveFinderGroups.cpp the groups, the candidates and the shuffle's room test,
// MoveFinderSearch.cpp the search's steps over the step masks, MoveFinderPruning.cpp the
// subtrees a step skips, MoveFinderMoves.cpp the move list and its values.
#include "game/board/MoveFinder.h"

#include "game/board/QSField.h"

#include <algorithm>

MoveFinder::MoveFinder(QSField* board)
    : board_(board), visits_(size_t{1} << kVisitBits), values_(kKeyLimit, 0)
{
    nodes.reserve(kCellCount * 8);
    stepTypes_.fill(kNoType);
}

int32_t MoveFinder::ChainKey(const Cells& cells)
{
    int32_t key = 0;
    for (const BoardPoint p : cells)
    {
        key += p.row * 16 + p.column;
    }
    return key;
}

bool MoveFinder::IsValidChain(const Cells& cells) const
{
    if (cells.size() >= 3)
    {
        return true;
    }
    return !cells.empty() &&
           std::all_of(cells.begin(), cells.end(),
                       [this](BoardPoint p) { return board_->GetCell(p)->secondKind; });
}

void MoveFinder::Analyse()
{
    searchState = Restart;
    FindGroups();
    FindCandidates();
    Search();
    CollectChains();
    board_->RankMoves();
}

void MoveFinder::SearchAll()
{
    searchState = Restart;
    FindGroups();
    FindCandidates();
    while (searchState != Done)
    {
        Search();
    }
    CollectChains();
    board_->RankMoves();
}
