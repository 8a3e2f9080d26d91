// The chain board's move search: groups, candidates and the depth-first search spread over the
// frames with its pruning. One algorithm over the bit masks below, so it stays in one file.
#include "game/board/MoveFinder.h"

#include "Engine/Core/MathUtils.h"
#include "game/board/QSField.h"
#include "game/board/TileObject.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <numeric>

namespace
{

constexpr int32_t kSize = QSField::kSize;
constexpr int32_t kCellCount = kSize * kSize;

int32_t IndexOf(BoardPoint p)
{
    return p.row * kSize + p.column;
}

BoardPoint PointOf(int32_t index)
{
    return BoardPoint{index / kSize, index % kSize};
}

// A cell's share of a chain key.
int32_t KeyOf(int32_t index)
{
    return (index / kSize) * 16 + index % kSize;
}

uint64_t Bit(int32_t index)
{
    return uint64_t{1} << index;
}

uint64_t MaskOf(const MoveFinder::Cells& cells)
{
    uint64_t mask = 0;
    for (const BoardPoint p : cells)
    {
        mask |= Bit(IndexOf(p));
    }
    return mask;
}

// Cells that never take part in a group: nothing to select or outside the play.
bool SkippedByGroups(const BoardCell& cell)
{
    return cell.type == BoardCell::kEmpty || cell.IsHole() || cell.object != nullptr ||
           cell.type == BoardCell::kDiamond || cell.type >= BoardCell::kDrop;
}

// Each cell's 8 neighbours on the board as a mask.
constexpr std::array<uint64_t, kCellCount> kNeighbourhoods = []
{
    std::array<uint64_t, kCellCount> masks{};
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        for (int32_t dr = -1; dr <= 1; ++dr)
        {
            for (int32_t dc = -1; dc <= 1; ++dc)
            {
                const int32_t r = i / kSize + dr;
                const int32_t c = i % kSize + dc;
                if ((dr != 0 || dc != 0) && r >= 0 && r < kSize && c >= 0 && c < kSize)
                {
                    masks[static_cast<size_t>(i)] |= uint64_t{1} << (r * kSize + c);
                }
            }
        }
    }
    return masks;
}();

// The cells of `within` that the steps (by default all 8 neighbours) reach from `seed`, seed
// included.
uint64_t Spread(uint64_t seed, uint64_t within,
                const std::array<uint64_t, kCellCount>& steps = kNeighbourhoods)
{
    uint64_t reach = seed;
    for (uint64_t frontier = seed; frontier != 0;)
    {
        uint64_t next = 0;
        for (uint64_t f = frontier; f != 0; f &= f - 1)
        {
            next |= steps[static_cast<size_t>(std::countr_zero(f))];
        }
        frontier = next & within & ~reach;
        reach |= frontier;
    }
    return reach;
}

// The cells of a mask in row-major order, which is the order of BoardPoint::Less.
MoveFinder::Cells CellsOf(uint64_t mask)
{
    MoveFinder::Cells cells;
    cells.reserve(static_cast<size_t>(std::popcount(mask)));
    for (; mask != 0; mask &= mask - 1)
    {
        cells.push_back(PointOf(std::countr_zero(mask)));
    }
    return cells;
}

// words |= words << shift, over words 0..top only (the higher ones stay as they are).
template <size_t N> void ShiftOrInto(uint64_t (&words)[N], int32_t top, int32_t shift)
{
    const int32_t whole = shift >> 6;
    const int32_t part = shift & 63;
    for (int32_t i = top; i >= whole; --i)
    {
        uint64_t moved = words[i - whole] << part;
        if (part != 0 && i - whole - 1 >= 0)
        {
            moved |= words[i - whole - 1] >> (64 - part);
        }
        words[i] |= moved;
    }
}

// The board's types, each with its cells as a mask, and the type of each cell by its index in
// the list: a board holds only a few types.
struct BoardTypes
{
    std::array<int32_t, kCellCount> types{};
    std::array<uint64_t, kCellCount> cells{};
    std::array<size_t, kCellCount> typeOf{};
    size_t count = 0;
};

BoardTypes ReadTypes(const BoardCell* cells)
{
    BoardTypes out;
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        const int32_t type = cells[i].type;
        size_t t = 0;
        while (t < out.count && out.types[t] != type)
        {
            ++t;
        }
        out.count = std::max(out.count, t + 1);
        out.types[t] = type;
        out.cells[t] |= Bit(i);
        out.typeOf[static_cast<size_t>(i)] = t;
    }
    return out;
}

bool Touch(BoardPoint a, BoardPoint b)
{
    return std::abs(a.row - b.row) <= 1 && std::abs(a.column - b.column) <= 1;
}

} // namespace

MoveFinder::MoveFinder(QSField* board)
    : board_(board), visits_(size_t{1} << kVisitBits), values_(kKeyLimit, 0)
{
    nodes.reserve(kCellCount * 8);
    stepTypes_.fill(kNoType);
}

bool MoveFinder::KeySet::Test(int32_t key) const
{
    return (words[key >> 6] >> (key & 63) & 1) != 0;
}

void MoveFinder::KeySet::Set(int32_t key)
{
    words[key >> 6] |= uint64_t{1} << (key & 63);
}

void MoveFinder::KeySet::Reset(int32_t key)
{
    words[key >> 6] &= ~(uint64_t{1} << (key & 63));
}

void MoveFinder::KeySet::Clear()
{
    std::fill(std::begin(words), std::end(words), 0);
}

uint64_t MoveFinder::KeySet::Window(int32_t from) const
{
    const int32_t word = from >> 6;
    const int32_t bit = from & 63;
    return bit == 0 ? words[word] : (words[word] >> bit) | (words[word + 1] << (64 - bit));
}

bool MoveFinder::KeySet::AnyMissing(int32_t first, int32_t last) const
{
    for (int32_t from = first; from <= last; from += 64)
    {
        const int32_t count = std::min(64, last - from + 1);
        const uint64_t wanted = count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
        if ((~Window(from) & wanted) != 0)
        {
            return true;
        }
    }
    return false;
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

bool MoveFinder::GroupsTouch(const Cells& a, const Cells& b)
{
    for (const BoardPoint p : a)
    {
        for (const BoardPoint q : b)
        {
            if (Touch(p, q))
            {
                return true;
            }
        }
    }
    return false;
}

bool MoveFinder::TouchOnlyDiagonally(const Cells& a, const Cells& b)
{
    bool touch = false;
    for (const BoardPoint p : a)
    {
        for (const BoardPoint q : b)
        {
            if (!Touch(p, q))
            {
                continue;
            }
            if (p.row == q.row || p.column == q.column)
            {
                return false;
            }
            touch = true;
        }
    }
    return touch;
}

bool MoveFinder::InGroup(BoardPoint p) const
{
    return std::any_of(groups.begin(), groups.end(),
                       [p](const Cells& group)
                       { return std::find(group.begin(), group.end(), p) != group.end(); });
}

bool MoveFinder::InJokerGroup(BoardPoint p) const
{
    return std::any_of(jokerGroups.begin(), jokerGroups.end(),
                       [p](const Cells& group)
                       { return std::find(group.begin(), group.end(), p) != group.end(); });
}

uint64_t MoveFinder::GroupCells() const
{
    const BoardCell* cells = &board_->Cells[0][0];
    uint64_t open = 0;
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        open |= SkippedByGroups(cells[i]) ? 0 : Bit(i);
    }
    return open;
}

void MoveFinder::FindGroups()
{
    groups.clear();
    jokerGroups.clear();
    const BoardTypes types = ReadTypes(&board_->Cells[0][0]);
    const uint64_t open = GroupCells();
    // Each group grows from the first cell no group holds yet, over the cells of its type.
    for (uint64_t left = open; left != 0;)
    {
        const int32_t start = std::countr_zero(left);
        const size_t type = types.typeOf[static_cast<size_t>(start)];
        const uint64_t group = Spread(Bit(start), types.cells[type] & left);
        left &= ~group;
        const bool jokers = types.types[type] == BoardCell::kJoker;
        (jokers ? jokerGroups : groups).push_back(CellsOf(group));
    }
}

void MoveFinder::FindCandidates()
{
    candidates.clear();
    candidateMasks_.clear();
    maker_ = CandidateMaker{};
    maker_.groups = groups;
    maker_.jokerGroups = jokerGroups;
}

bool MoveFinder::MakeCandidate(size_t index)
{
    while (candidates.size() <= index && MakeNextCandidate())
    {
    }
    for (size_t i = candidateMasks_.size(); i < candidates.size(); ++i)
    {
        candidateMasks_.push_back(MaskOf(candidates[i]));
    }
    return index < candidates.size();
}

bool MoveFinder::MakeNextCandidate()
{
    CandidateMaker& m = maker_;
    while (m.jokerGroup < m.jokerGroups.size())
    {
        const Cells& jokers = m.jokerGroups[m.jokerGroup];
        if (!m.combining && !StartJokerGroup(jokers))
        {
            ++m.jokerGroup;
            continue;
        }
        if (!m.combining)
        {
            // Few enough groups: one candidate of them all.
            Cells candidate = jokers;
            for (const size_t g : m.touching)
            {
                candidate.insert(candidate.end(), m.groups[g].begin(), m.groups[g].end());
            }
            candidates.push_back(std::move(candidate));
            ++m.jokerGroup;
            return true;
        }
        // The combinations of the touching groups in order; one in which more than one group
        // touches the jokers only diagonally gives no candidate.
        const std::vector<int> chosen = m.combination;
        m.combining = Engine::NextSubset(m.combination, static_cast<int>(m.touching.size()));
        m.jokerGroup += m.combining ? 0 : 1;
        const auto diagonalOnly =
            std::count_if(chosen.begin(), chosen.end(),
                          [&m](int c) { return m.diagonal[static_cast<size_t>(c)]; });
        if (diagonalOnly <= 1)
        {
            Cells candidate = jokers;
            for (const int c : chosen)
            {
                const Cells& group = m.groups[m.touching[static_cast<size_t>(c)]];
                candidate.insert(candidate.end(), group.begin(), group.end());
            }
            candidates.push_back(std::move(candidate));
            return true;
        }
    }
    // Every group is a candidate of its own, after the jokers' ones.
    if (m.group < m.groups.size())
    {
        candidates.push_back(m.groups[m.group++]);
        return true;
    }
    return false;
}

bool MoveFinder::StartJokerGroup(const Cells& jokers)
{
    CandidateMaker& m = maker_;
    m.touching.clear();
    m.diagonal.clear();
    for (size_t g = 0; g < m.groups.size(); ++g)
    {
        if (GroupsTouch(jokers, m.groups[g]))
        {
            m.touching.push_back(g);
            m.diagonal.push_back(TouchOnlyDiagonally(jokers, m.groups[g]));
        }
    }
    const size_t chosen = jokers.size() + 1;
    m.combining = m.touching.size() > chosen;
    m.combination.resize(chosen);
    std::iota(m.combination.begin(), m.combination.end(), 0);
    return !m.touching.empty();
}

void MoveFinder::ReadBoard()
{
    // Once a search: the cells of the second kind, those that hold objects, and the steps when
    // a type has changed.
    const BoardCell* cells = &board_->Cells[0][0];
    uint64_t secondKind = 0;
    uint64_t objects = 0;
    bool typesChanged = false;
    for (int32_t i = 0; i < kCellCount; ++i)
    {
        secondKind |= cells[i].secondKind ? Bit(i) : 0;
        objects |= cells[i].object != nullptr ? Bit(i) : 0;
        typesChanged = typesChanged || cells[i].type != stepTypes_[static_cast<size_t>(i)];
    }
    if (typesChanged)
    {
        BuildSteps();
    }
    secondKind_ = secondKind;
    objectCells_ = objects;
}

uint64_t MoveFinder::SelectableOf(uint64_t within) const
{
    // Read at each step, since walks start while a search runs: a cell that a walking object is
    // heading to cannot be selected. The cells are those of one candidate, so a step reads only
    // the cells it searches.
    const BoardCell* cells = &board_->Cells[0][0];
    uint64_t selectable = 0;
    for (uint64_t m = within; m != 0; m &= m - 1)
    {
        const int32_t i = std::countr_zero(m);
        const BoardCell& cell = cells[i];
        const bool open =
            cell.object == nullptr && !cell.IsHole() && cell.type != BoardCell::kEmpty;
        selectable |= open ? Bit(i) : 0;
    }
    for (uint64_t m = objectCells_; m != 0; m &= m - 1)
    {
        const TileObject* object = cells[std::countr_zero(m)].object.get();
        const BoardCell* to = object != nullptr && object->Moving ? object->Destination : nullptr;
        if (to >= cells && to < cells + kCellCount)
        {
            selectable &= ~Bit(static_cast<int32_t>(to - cells));
        }
    }
    return selectable;
}

void MoveFinder::BuildSteps()
{
    // A candidate of a joker and its groups holds cells of several colours: a path takes only
    // the steps that drawing it could. They depend on the types alone, so they are built again
    // only when a type changes.
    const BoardCell* cells = &board_->Cells[0][0];
    const BoardTypes types = ReadTypes(cells);
    std::array<uint64_t, kCellCount> reachable{};
    for (size_t from = 0; from < types.count; ++from)
    {
        for (size_t to = 0; to < types.count; ++to)
        {
            const bool step = QSField::CanChainStep(types.types[from], types.types[to]);
            reachable[from] |= step ? types.cells[to] : 0;
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(kCellCount); ++i)
    {
        stepTypes_[i] = cells[i].type;
        steps_[i] = kNeighbourhoods[i] & reachable[types.typeOf[i]];
    }
}

void MoveFinder::ForgetVisits()
{
    visitsValid_ = false;
}

void MoveFinder::Search()
{
    if (searchState == Done)
    {
        return;
    }
    if (searchState == Restart)
    {
        RecycleAll(found);
        foundKeyList_.clear();
        foundMasks_.clear();
        unlisted_.clear();
        RecycleAll(maximal);
        nodes.clear();
        foundKeys_.Clear();
        valued_.Clear();
        candidateIndex = 0;
        startIndex = 0;
        ForgetVisits();
        searchState = Searching;
        stepsTaken = 0;
        capped = false;
        ++searchNumber_;
        ReadBoard();
    }
    ++stepsTaken;
    foundAtStepStart = static_cast<uint32_t>(found.size());
    nodesLeft_ = stepBudget;
    for (; MakeCandidate(candidateIndex); ++candidateIndex)
    {
        if (IsValidChain(candidates[candidateIndex]) && ExpandCandidate() != StepEnd::Exhausted)
        {
            if (stepsTaken >= stepCap)
            {
                EndSearch(true);
            }
            return;
        }
        startIndex = 0;
    }
    EndSearch(false);
}

void MoveFinder::EndSearch(bool atCap)
{
    KeepMaximalChains();
    searchState = Done;
    capped = atCap;
}

void MoveFinder::BeginCandidate()
{
    // What the visits recorded holds only for the cells they were made on.
    const uint64_t allowed = SelectableOf(candidateMasks_[candidateIndex]);
    if (!visitsValid_ || visitCandidate_ != candidateIndex || allowed != allowed_)
    {
        // A new generation empties the table without touching it.
        if (++visitGeneration_ == 0)
        {
            std::fill(visits_.begin(), visits_.end(), MemoEntry{});
            visitGeneration_ = 1;
        }
        visitCandidate_ = candidateIndex;
        visitsValid_ = true;
    }
    allowed_ = allowed;
}

MoveFinder::StepEnd MoveFinder::ExpandCandidate()
{
    BeginCandidate();
    const Cells& candidate = candidates[candidateIndex];
    for (; startIndex < candidate.size(); ++startIndex)
    {
        if (nodes.empty())
        {
            nodes.push_back(SearchNode{IndexOf(candidate[startIndex]), 0});
        }
        const StepEnd end = StepSearch();
        if (end != StepEnd::Exhausted)
        {
            // A start whose search is over is not searched again by the next step.
            if (nodes.empty())
            {
                ++startIndex;
            }
            return end;
        }
    }
    startIndex = 0;
    return StepEnd::Exhausted;
}

MoveFinder::StepEnd MoveFinder::StepSearch()
{
    while (!nodes.empty())
    {
        if (nodesLeft_ <= 0 && !found.empty())
        {
            return StepEnd::BudgetSpent;
        }
        --nodesLeft_;
        const SearchNode node = nodes.back();
        nodes.pop_back();
        const int32_t depth = node.depth;
        const uint64_t mask = (depth > 0 ? pathMasks_[depth - 1] : 0) | Bit(node.cell);
        const int32_t key = (depth > 0 ? pathKeys_[depth - 1] : 0) + KeyOf(node.cell);
        pathCells_[depth] = node.cell;
        pathMasks_[depth] = mask;
        pathKeys_[depth] = key;
        // Paths of one or two cells never meet again with the same end and the same cells.
        if (depth >= 2 && VisitedBefore(node.cell, mask))
        {
            continue;
        }
        const bool added = AddChain(depth);
        uint64_t next = steps_[static_cast<size_t>(node.cell)] & allowed_ & ~mask;
        if (next != 0 && !SubtreeExhausted(node.cell, mask, key))
        {
            for (; next != 0; next &= next - 1)
            {
                nodes.push_back(SearchNode{std::countr_zero(next), depth + 1});
            }
        }
        if (added)
        {
            return StepEnd::NewChain;
        }
    }
    return StepEnd::Exhausted;
}

bool MoveFinder::VisitedBefore(int32_t cell, uint64_t pathMask)
{
    const uint64_t hash = (pathMask ^ (static_cast<uint64_t>(cell) << 57)) * 0x9E3779B97F4A7C15ull;
    MemoEntry& entry = visits_[static_cast<size_t>(hash >> (64 - kVisitBits))];
    if (entry.generation == visitGeneration_ && entry.cell == cell && entry.visited == pathMask)
    {
        return true;
    }
    // A clash replaces the older visit: it only costs the search a subtree it could skip.
    entry = MemoEntry{pathMask, visitGeneration_, cell};
    return false;
}

bool MoveFinder::AddChain(int32_t depth)
{
    const int32_t key = pathKeys_[depth];
    // Shorter than 3 cells, a chain needs every cell of the second kind.
    if (foundKeys_.Test(key) || (depth < 2 && (pathMasks_[depth] & ~secondKind_) != 0))
    {
        return false;
    }
    foundKeys_.Set(key);
    const auto at = std::upper_bound(foundKeyList_.begin(), foundKeyList_.end(), key);
    Cells chain = SpareCells();
    for (int32_t d = 0; d <= depth; ++d)
    {
        chain.push_back(PointOf(pathCells_[d]));
    }
    const auto index = at - foundKeyList_.begin();
    found.insert(found.begin() + index, std::move(chain));
    foundMasks_.insert(foundMasks_.begin() + index, pathMasks_[depth]);
    foundKeyList_.insert(at, key);
    unlisted_.push_back(key);
    return true;
}

bool MoveFinder::SubtreeExhausted(int32_t cell, uint64_t pathMask, int32_t key) const
{
    // Every path below extends this one by cells it can still reach by the steps a drag could
    // take, so its key is this key plus a sum of some of them. When all such keys are known, the
    // subtree brings nothing.
    const uint64_t allowed = allowed_ & ~pathMask;
    const uint64_t direct = steps_[static_cast<size_t>(cell)] & allowed;
    for (uint64_t d = direct; d != 0; d &= d - 1)
    {
        if (!foundKeys_.Test(key + KeyOf(std::countr_zero(d))))
        {
            return false;
        }
    }
    const uint64_t reach = Spread(direct, allowed, steps_);
    int32_t low = kKeyLimit;
    int32_t total = 0;
    for (uint64_t r = reach; r != 0; r &= r - 1)
    {
        const int32_t value = KeyOf(std::countr_zero(r));
        low = std::min(low, value);
        total += value;
    }
    if (!foundKeys_.AnyMissing(key + low, key + total))
    {
        return true;
    }
    // Before all the sums, a few that find an unknown key far more often than not: all the
    // cells, all but one (when that leaves some), and the first ones in order.
    const bool several = (reach & (reach - 1)) != 0;
    int32_t prefix = key;
    for (uint64_t r = reach; r != 0; r &= r - 1)
    {
        const int32_t value = KeyOf(std::countr_zero(r));
        prefix += value;
        if ((several && !foundKeys_.Test(key + total - value)) || !foundKeys_.Test(prefix))
        {
            return false;
        }
    }
    // The reachable sums, as bits, over only the words the running total has reached.
    uint64_t sums[kKeyWords + 1] = {1};
    int32_t running = 0;
    bool zeroValue = false;
    for (uint64_t r = reach; r != 0; r &= r - 1)
    {
        const int32_t value = KeyOf(std::countr_zero(r));
        zeroValue = zeroValue || value == 0;
        running += value;
        ShiftOrInto(sums, running >> 6, value);
    }
    // The empty extension is the path itself, which has been counted already.
    sums[0] = zeroValue ? sums[0] : sums[0] & ~uint64_t{1};
    for (int32_t w = 0; w <= total >> 6; ++w)
    {
        if ((sums[w] & ~foundKeys_.Window(key + w * 64)) != 0)
        {
            return false;
        }
    }
    return true;
}

void MoveFinder::KeepMaximalChains()
{
    // A chain that another one holds is not maximal. Only a larger chain can hold it, so the
    // chains are taken from the largest down and each is tested against the maximal ones so
    // far: whatever holds it is held by one of them.
    // The chains by size, largest first, counted out by their number of cells.
    std::array<size_t, kCellCount + 2> starts{};
    for (const uint64_t mask : foundMasks_)
    {
        ++starts[static_cast<size_t>(kCellCount - std::popcount(mask)) + 1];
    }
    for (size_t i = 1; i < starts.size(); ++i)
    {
        starts[i] += starts[i - 1];
    }
    std::vector<size_t> order(found.size());
    for (size_t i = 0; i < found.size(); ++i)
    {
        order[starts[static_cast<size_t>(kCellCount - std::popcount(foundMasks_[i]))]++] = i;
    }
    std::vector<uint64_t> kept;
    maximalKeys_.Clear();
    for (const size_t i : order)
    {
        const uint64_t mask = foundMasks_[i];
        const bool held = std::any_of(kept.begin(), kept.end(),
                                      [mask](uint64_t other) { return (mask & ~other) == 0; });
        if (!held)
        {
            kept.push_back(mask);
            maximalKeys_.Set(foundKeyList_[i]);
        }
    }
    RecycleAll(maximal);
    for (size_t i = 0; i < found.size(); ++i)
    {
        if (maximalKeys_.Test(foundKeyList_[i]))
        {
            maximal.push_back(CopyOf(found[i]));
        }
    }
}

MoveFinder::Cells MoveFinder::SpareCells()
{
    if (spareCells_.empty())
    {
        return {};
    }
    Cells cells = std::move(spareCells_.back());
    spareCells_.pop_back();
    cells.clear();
    return cells;
}

MoveFinder::Cells MoveFinder::CopyOf(const Cells& cells)
{
    Cells copy = SpareCells();
    copy.assign(cells.begin(), cells.end());
    return copy;
}

void MoveFinder::RecycleAll(std::vector<Cells>& lists)
{
    for (Cells& cells : lists)
    {
        spareCells_.push_back(std::move(cells));
    }
    lists.clear();
}

void MoveFinder::RecycleMoves(size_t from)
{
    for (size_t i = from; i < moves.size(); ++i)
    {
        spareCells_.push_back(std::move(moves[i].cells));
    }
    moves.resize(from);
}

const MoveFinder::Cells& MoveFinder::FoundChain(int32_t key) const
{
    const auto at = std::lower_bound(foundKeyList_.begin(), foundKeyList_.end(), key);
    return found[static_cast<size_t>(at - foundKeyList_.begin())];
}

void MoveFinder::ListChains(std::vector<int32_t>& keys)
{
    std::sort(keys.begin(), keys.end());
    const auto unranked = static_cast<std::ptrdiff_t>(rankedMoves);
    const auto listed = static_cast<std::ptrdiff_t>(moves.size());
    for (const int32_t key : keys)
    {
        const Cells& chain = FoundChain(key);
        if ((listedMaximal_ && !maximalKeys_.Test(key)) || !IsValidChain(chain))
        {
            continue;
        }
        moves.push_back(Move{CopyOf(chain), 0, key});
    }
    keys.clear();
    if (unranked != listed)
    {
        std::inplace_merge(moves.begin() + unranked, moves.begin() + listed, moves.end(),
                           [](const Move& a, const Move& b) { return a.key < b.key; });
    }
}

void MoveFinder::CollectChains()
{
    if (listedSearch_ != searchNumber_)
    {
        RecycleMoves(0);
        rankedMoves = 0;
        listedMaximal_ = false;
        listedSearch_ = searchNumber_;
    }
    if (!maximal.empty() && !listedMaximal_)
    {
        // The search has ended: the moves that another chain holds go, the others keep their
        // places.
        const auto maximalMove = [this](const Move& move) { return maximalKeys_.Test(move.key); };
        const auto ranked = moves.begin() + static_cast<std::ptrdiff_t>(rankedMoves);
        rankedMoves = static_cast<size_t>(std::count_if(moves.begin(), ranked, maximalMove));
        const auto kept = std::stable_partition(moves.begin(), moves.end(), maximalMove);
        RecycleMoves(static_cast<size_t>(kept - moves.begin()));
        listedMaximal_ = true;
    }
    ListChains(unlisted_);
}

void MoveFinder::ListAgain()
{
    RecycleMoves(0);
    rankedMoves = 0;
    listedSearch_ = searchNumber_;
    listedMaximal_ = !maximal.empty();
    unlisted_ = foundKeyList_;
    ListChains(unlisted_);
}

void MoveFinder::MergeNewMoves()
{
    // Keys are unique, so value and key order every move strictly: the merge gives the one
    // order a stable sort by value of the moves in key order gives.
    const auto better = [](const Move& a, const Move& b)
    { return a.value != b.value ? a.value > b.value : a.key < b.key; };
    const auto ranked = moves.begin() + static_cast<std::ptrdiff_t>(rankedMoves);
    std::sort(ranked, moves.end(), better);
    if (moves.size() - rankedMoves <= kFewNewMoves)
    {
        // A frame's one or two new moves each go to their place, without a merge's buffer.
        for (size_t i = rankedMoves; i < moves.size(); ++i)
        {
            const auto from = moves.begin() + static_cast<std::ptrdiff_t>(i);
            std::rotate(std::upper_bound(moves.begin(), from, *from, better), from, from + 1);
        }
    }
    else
    {
        std::inplace_merge(moves.begin(), ranked, moves.end(), better);
    }
    rankedMoves = moves.size();
}

bool MoveFinder::KeepValuesWhile(const std::vector<int32_t>& valueInputs)
{
    if (valueInputs == valueInputs_)
    {
        return true;
    }
    valued_.Clear();
    valueInputs_ = valueInputs;
    return false;
}

bool MoveFinder::HasValue(int32_t key) const
{
    return key >= 0 && key < kKeyLimit && valued_.Test(key);
}

int32_t MoveFinder::ValueOf(int32_t key) const
{
    return HasValue(key) ? values_[static_cast<size_t>(key)] : 0;
}

bool MoveFinder::IsValueReversed(int32_t key) const
{
    return HasValue(key) && reversedValues_.Test(key);
}

void MoveFinder::SetValue(int32_t key, int32_t value, bool reversed)
{
    if (key < 0 || key >= kKeyLimit)
    {
        return;
    }
    valued_.Set(key);
    values_[static_cast<size_t>(key)] = value;
    if (reversed)
    {
        reversedValues_.Set(key);
    }
    else
    {
        reversedValues_.Reset(key);
    }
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

bool MoveFinder::HasMoves()
{
    groups.clear();
    // Only cells a chain can select make room: diamonds and drops never join a chain.
    const uint64_t open = GroupCells();
    for (uint64_t left = open; left != 0;)
    {
        const uint64_t group = Spread(Bit(std::countr_zero(left)), open);
        left &= ~group;
        if (std::popcount(group) >= 3)
        {
            return true;
        }
        groups.push_back(CellsOf(group));
    }
    return false;
}

void MoveFinder::ReverseMove(size_t index)
{
    if (index < moves.size())
    {
        std::reverse(moves[index].cells.begin(), moves[index].cells.end());
    }
}
