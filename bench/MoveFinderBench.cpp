// The move finder against the plain search it replaced, on the same fixed boards in the same run.
// Each figure comes twice: "fast" (the finder the board uses) and, right after it, the way it is
// compared with, whose entry gives the ratio of the two. Every time is the thread's processor
// time, which a busy machine does not stretch, and each figure is that of the worst of several
// passes over the same boards, not the fastest.
// - Enumeration: complete searches a second and the longest single step, against "plain" (the
//   search as it first landed, which the tests hold the finder to).
// - Cold and Warm: complete searches a second, each timed on its own: "Cold" of boards the
//   finder has not just searched (the first search of a new board, as after every move), "Warm"
//   of the board it searched just before, once more; both against the plain search.
// - Drive: the board's frame while it waits for input (one step, the chains collected, the
//   moves ranked) and its worst frame; the plain drive ranks every move again each frame.
// - FullSearch: the complete search with ranking, in one go.
// - Shuffle: random boards shuffled as the board does it, 100 a kind. "fast" times the frame of
//   the deals (each decided by the search's first chain) and then every frame of the input
//   state's search that lists and ranks the moves, up to its end or 25,000 frames (unfinished);
//   worst_ms is the longest of them over all boards. "plain" times the plain complete search of
//   each dealt board in one frame, as the shuffle ran it before, cut off at a cap; it also
//   checks the two ranked lists are the same.
// - List: boards of up to 6 jokers on 3 to 6 colours whose search runs long, some with bonus
//   chips, chips of the second kind, plates and diamonds, for up to 25,000 input frames each
//   (the board's search has no cap): "fast" merges each frame's new chains into the ranked
//   list, "resort" copies and ranks the whole list again every frame as the board did before
//   (the same search and the same kept values). entry_ms is the input state's entry analysis;
//   worst_ms the longest frame after it, the board's own work of a frame; over_1ms the frames
//   over 1 ms in all passes; longest_list the longest list on the way; unfinished the searches
//   still going after 25,000 frames.
// - Entry: the input state's entry analysis of 2,000 boards of each of those kinds, whose jokers
//   can make thousands of candidates, against the plain search's start with all of them made
//   at once; "most_candidates" the most made.
#include "Engine/Platform/Random.h"
#include "game/board/MoveFinder.h"
#include "game/board/PlainMoveFinder.h"
#include "game/board/QSField.h"
#include "game/board/TileObject.h"
#include "game/values/GameplaySettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

enum class Kind
{
    Random4,
    Random5,
    Random6,
    OneColour,
    Jokers5,
    Jokers9,
    Jokers13,
};

enum class Finder
{
    Fast,
    Plain,
};

constexpr uint32_t kBoards = 8;
// Passes over the same boards after one that warms the caches; each figure is the worst pass's.
constexpr int64_t kFastPasses = 10;
constexpr int64_t kPlainPasses = 3;
// A pass searches its boards again until it has lasted this long, so that a moment of the
// machine's other work does not make a pass of its own.
constexpr double kMinPassMs = 10.0;

void Fill(QSField& board, Kind kind, uint32_t seed)
{
    Engine::GameSrand(seed);
    const int32_t colours = kind == Kind::Random4 ? 4 : kind == Kind::Random6 ? 6 : 5;
    const int32_t jokerEvery = kind == Kind::Jokers5    ? 5
                               : kind == Kind::Jokers9  ? 9
                               : kind == Kind::Jokers13 ? 13
                                                        : 0;
    for (int32_t r = 0; r < QSField::kSize; ++r)
    {
        for (int32_t c = 0; c < QSField::kSize; ++c)
        {
            const int32_t index = r * QSField::kSize + c;
            int32_t type = Engine::GameRand() % colours;
            if (kind == Kind::OneColour)
            {
                type = 0;
            }
            else if (jokerEvery > 0 && index % jokerEvery == jokerEvery - 1)
            {
                type = BoardCell::kJoker;
            }
            board.Cells[r][c].type = type;
        }
    }
}

// The shipped chain scores, so that moves differ in value.
void UseShippedScores()
{
    GameplaySettings::SetDefaults();
    GameplaySettings::ScorePerTile = {10, 20, 30, 40, 50, 60, 80, 100};
}

// The thread's own processor time in ms: a frame's work without the time the machine gave to
// other programs meanwhile, so the longest frame can be told on a busy machine.
double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The first entry's figures by benchmark and counter, for the second entry's ratios.
std::map<std::string, double>& FirstFigures()
{
    static std::map<std::string, double> figures;
    return figures;
}

// Keeps a figure of the first entry of a pair, or gives the second entry the ratio of its
// figure to the first one's under `ratioName`.
void PairFigure(benchmark::State& state, const std::string& name, bool first, const char* counter,
                double value, const char* ratioName)
{
    const std::string id = name + "/" + counter;
    if (first)
    {
        FirstFigures()[id] = value;
    }
    else if (FirstFigures().count(id) != 0)
    {
        state.counters[ratioName] = value / std::max(FirstFigures()[id], 1e-9);
    }
}

// The worst pass of a rate: `passMs` holds each pass's time for `units` units.
void ReportRate(benchmark::State& state, const std::string& name, Finder finder,
                const std::vector<double>& passMs, double units, double longestMs, double steps,
                const char* unit)
{
    const double worstMs = *std::max_element(passMs.begin(), passMs.end());
    const double perUnit = worstMs / units;
    state.counters[unit] = 1000.0 / std::max(perUnit, 1e-9);
    state.counters["longest_ms"] = longestMs;
    state.counters["steps"] = steps;
    PairFigure(state, name, finder == Finder::Fast, "per_unit", perUnit, "ratio");
}

// One step of either finder; true while the search goes on.
struct Searcher
{
    QSField& board;
    PlainMoveFinder plain{board};

    void Restart(Finder finder)
    {
        if (finder == Finder::Fast)
        {
            board.Finder->searchState = MoveFinder::Restart;
        }
        else
        {
            plain.Restart();
        }
    }
    bool Done(Finder finder) const
    {
        return finder == Finder::Fast ? board.Finder->searchState == MoveFinder::Done
                                      : plain.Done();
    }
    // One step; in the drive also the chains collected and the moves ranked.
    void Step(Finder finder, bool drive)
    {
        if (finder == Finder::Plain)
        {
            plain.Search();
            if (drive)
            {
                plain.CollectChains();
                plain.RankMoves();
            }
            return;
        }
        MoveFinder& fast = *board.Finder;
        if (fast.searchState == MoveFinder::Restart)
        {
            fast.FindGroups();
            fast.FindCandidates();
        }
        fast.Search();
        if (drive)
        {
            fast.CollectChains();
            board.RankMoves();
        }
    }
    void Collect(Finder finder)
    {
        if (finder == Finder::Fast)
        {
            board.Finder->CollectChains();
        }
        else
        {
            plain.CollectChains();
        }
    }
};

// Each step or frame of one search timed, at most `maxSteps` of them; the times in order.
std::vector<double> TimeSteps(Searcher& searcher, Finder finder, bool drive,
                              size_t maxSteps = SIZE_MAX)
{
    std::vector<double> times;
    searcher.Restart(finder);
    do
    {
        const double start = CpuMs();
        searcher.Step(finder, drive);
        times.push_back(CpuMs() - start);
    } while (!searcher.Done(finder) && times.size() < maxSteps);
    return times;
}

double Longest(const std::vector<double>& times)
{
    return times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
}

// Complete enumeration without ranking. A pass searches the boards in turn, as many times over
// as the first pass shows to last kMinPassMs, timed as a whole (the boards' filling is part of
// it), then once more with every step timed for the longest one.
void EnumerationBench(benchmark::State& state, const std::string& name, Kind kind, Finder finder)
{
    QSField board;
    Searcher searcher{board};
    uint32_t repeats = 1;
    std::vector<double> passMs;
    double longestMs = 0.0;
    double steps = 0.0;
    const auto pass = [&]
    {
        const double start = CpuMs();
        for (uint32_t repeat = 0; repeat < repeats; ++repeat)
        {
            for (uint32_t seed = 1; seed <= kBoards; ++seed)
            {
                Fill(board, kind, seed);
                searcher.Restart(finder);
                do
                {
                    searcher.Step(finder, false);
                } while (!searcher.Done(finder));
                searcher.Collect(finder);
            }
        }
        const double ms = CpuMs() - start;
        for (uint32_t seed = 1; seed <= kBoards; ++seed)
        {
            Fill(board, kind, seed);
            const std::vector<double> times = TimeSteps(searcher, finder, false);
            longestMs = std::max(longestMs, Longest(times));
            steps += static_cast<double>(times.size());
        }
        return ms;
    };
    repeats = static_cast<uint32_t>(std::clamp(std::ceil(kMinPassMs / pass()), 1.0, 100.0));
    longestMs = 0.0;
    steps = 0.0;
    for (auto _ : state)
    {
        passMs.push_back(pass());
    }
    const double boards = static_cast<double>(kBoards * passMs.size());
    ReportRate(state, name, finder, passMs, kBoards * repeats, longestMs, steps / boards,
               "boards/s");
}

enum class Visit
{
    // Each board is new to the finder: the player's board after every move.
    Cold,
    // Each board is the one the finder has just searched.
    Warm,
};

constexpr uint32_t kVisitBoards = 64;

// Complete searches, each timed on its own: with the ranking in one go (the shuffle's check of
// a new deal) or without it, of boards that differ from the one searched before (cold), or of
// the board searched just before, once more (warm).
void EachSearchBench(benchmark::State& state, const std::string& name, Kind kind, Finder finder,
                     uint32_t boards, bool ranked, Visit visit)
{
    UseShippedScores();
    QSField board;
    Searcher searcher{board};
    const auto search = [&]
    {
        if (ranked)
        {
            finder == Finder::Fast ? board.Finder->SearchAll() : searcher.plain.SearchAll();
            return;
        }
        searcher.Restart(finder);
        do
        {
            searcher.Step(finder, false);
        } while (!searcher.Done(finder));
        searcher.Collect(finder);
    };
    std::vector<double> passMs;
    double longestMs = 0.0;
    // As in the enumeration, a pass goes over the boards as many times as the first pass shows
    // to last kMinPassMs.
    uint32_t repeats = 1;
    const auto pass = [&]
    {
        double ms = 0.0;
        for (uint32_t repeat = 0; repeat < repeats; ++repeat)
        {
            for (uint32_t seed = 1; seed <= boards; ++seed)
            {
                Fill(board, kind, seed);
                if (visit == Visit::Warm)
                {
                    search();
                }
                const double start = CpuMs();
                search();
                const double one = CpuMs() - start;
                ms += one;
                longestMs = std::max(longestMs, one);
            }
        }
        return ms;
    };
    repeats = static_cast<uint32_t>(std::clamp(std::ceil(kMinPassMs / pass()), 1.0, 100.0));
    longestMs = 0.0;
    for (auto _ : state)
    {
        passMs.push_back(pass());
    }
    ReportRate(state, name, finder, passMs, boards * repeats, longestMs, 1.0,
               ranked ? "searches/s" : "boards/s");
}

// The board's drive while it waits for input, every frame timed.
void DriveBench(benchmark::State& state, const std::string& name, Kind kind, Finder finder,
                uint32_t boards)
{
    UseShippedScores();
    QSField board;
    Searcher searcher{board};
    std::vector<double> passMs;
    double longestMs = 0.0;
    double frames = 0.0;
    const auto pass = [&]
    {
        double ms = 0.0;
        frames = 0.0;
        for (uint32_t seed = 1; seed <= boards; ++seed)
        {
            Fill(board, kind, seed);
            const std::vector<double> times = TimeSteps(searcher, finder, true);
            for (const double t : times)
            {
                ms += t;
            }
            longestMs = std::max(longestMs, Longest(times));
            frames += static_cast<double>(times.size());
        }
        return ms;
    };
    if (finder == Finder::Fast)
    {
        pass();
        longestMs = 0.0;
    }
    for (auto _ : state)
    {
        passMs.push_back(pass());
    }
    ReportRate(state, name, finder, passMs, boards, longestMs, frames / boards, "searches/s");
}

// Random boards of some colours with jokers on random cells, or side by side in the middle;
// some kinds also have chips with bonuses, chips of the second kind, plates and diamonds on
// random cells.
struct JokerKind
{
    const char* name;
    int32_t colours;
    int32_t jokers;
    bool together = false;
    int32_t bonuses = 0;
    int32_t secondKind = 0;
    int32_t plates = 0;
    int32_t diamonds = 0;
};

constexpr uint32_t kShuffleBoards = 100;
// The input frames a shuffled board's search may take before it counts as unfinished.
constexpr size_t kFillFrames = 25000;
constexpr double kPlainCapMs = 250.0;
constexpr double kFrameMs = 1000.0 / 60.0;

// A random cell that `taken` does not hold yet, then marked there.
BoardCell& FreeCell(QSField& board, std::vector<bool>& taken)
{
    for (;;)
    {
        const int32_t index = Engine::GameRand() % (QSField::kSize * QSField::kSize);
        if (!taken[static_cast<size_t>(index)])
        {
            taken[static_cast<size_t>(index)] = true;
            return board.Cells[index / QSField::kSize][index % QSField::kSize];
        }
    }
}

// Bonuses of the kinds 1 to 5, the second kind, plates and diamonds, each on its own cells
// among those the jokers left.
void AddSpecials(QSField& board, const JokerKind& kind)
{
    std::vector<bool> taken(QSField::kSize * QSField::kSize, false);
    for (int32_t i = 0; i < QSField::kSize * QSField::kSize; ++i)
    {
        taken[static_cast<size_t>(i)] =
            board.Cells[i / QSField::kSize][i % QSField::kSize].type == BoardCell::kJoker;
    }
    for (int32_t i = 0; i < kind.bonuses; ++i)
    {
        FreeCell(board, taken).bonusMask = 1u << (1 + Engine::GameRand() % 5);
    }
    for (int32_t i = 0; i < kind.secondKind; ++i)
    {
        FreeCell(board, taken).secondKind = true;
    }
    for (int32_t i = 0; i < kind.plates; ++i)
    {
        BoardCell& cell = FreeCell(board, taken);
        cell.object = std::make_unique<TileObject>(nullptr, 1, &cell);
    }
    for (int32_t i = 0; i < kind.diamonds; ++i)
    {
        FreeCell(board, taken).type = BoardCell::kDiamond;
    }
}

void FillWithJokers(QSField& board, const JokerKind& kind, uint32_t seed)
{
    Engine::GameSrand(seed);
    for (int32_t r = 0; r < QSField::kSize; ++r)
    {
        for (int32_t c = 0; c < QSField::kSize; ++c)
        {
            BoardCell& cell = board.Cells[r][c];
            cell.type = Engine::GameRand() % kind.colours;
            cell.bonusMask = 0;
            cell.secondKind = false;
            cell.object.reset();
        }
    }
    for (int32_t placed = 0; placed < kind.jokers && kind.together; ++placed)
    {
        board.Cells[2 + placed / 3][2 + placed % 3].type = BoardCell::kJoker;
    }
    for (int32_t placed = 0; placed < kind.jokers && !kind.together;)
    {
        const int32_t index = Engine::GameRand() % (QSField::kSize * QSField::kSize);
        int32_t& type = board.Cells[index / QSField::kSize][index % QSField::kSize].type;
        if (type != BoardCell::kJoker)
        {
            type = BoardCell::kJoker;
            ++placed;
        }
    }
    AddSpecials(board, kind);
}

// The board of the seed, and the generator set for the deal's own draws.
void PrepareDeal(QSField& board, const JokerKind& kind, uint32_t seed)
{
    FillWithJokers(board, kind, seed);
    Engine::GameSrand(seed * 7919u);
}

bool SameMoves(const std::vector<MoveFinder::Move>& a, const std::vector<MoveFinder::Move>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const MoveFinder::Move& x, const MoveFinder::Move& y)
                      { return x.cells == y.cells && x.value == y.value; });
}

// The fast entry's complete lists by kind and board, for the plain entry to compare with.
std::map<std::string, std::map<uint32_t, std::vector<MoveFinder::Move>>>& FastLists()
{
    static std::map<std::string, std::map<uint32_t, std::vector<MoveFinder::Move>>> lists;
    return lists;
}

// Each pass: the shuffle's frame, then the input state's frames until the search ends, complete
// or at its cap.
void ShuffleFastBench(benchmark::State& state, const JokerKind& kind)
{
    UseShippedScores();
    QSField board;
    Searcher searcher{board};
    double shuffleMs = 0.0;
    double fillMs = 0.0;
    double frames = 0.0;
    int64_t unfinished = 0;
    int64_t lost = 0;
    for (auto _ : state)
    {
        frames = 0.0;
        unfinished = 0;
        lost = 0;
        for (uint32_t seed = 1; seed <= kShuffleBoards; ++seed)
        {
            PrepareDeal(board, kind, seed);
            const double start = CpuMs();
            board.Shuffle(false);
            shuffleMs = std::max(shuffleMs, CpuMs() - start);
            if (!board.ShufflePossible || !board.MovesExist)
            {
                ++lost;
                continue;
            }
            const std::vector<double> times = TimeSteps(searcher, Finder::Fast, true, kFillFrames);
            fillMs = std::max(fillMs, Longest(times));
            frames += static_cast<double>(times.size());
            const bool complete =
                board.Finder->searchState == MoveFinder::Done && !board.Finder->capped;
            unfinished += complete ? 0 : 1;
            if (complete)
            {
                FastLists()[kind.name][seed] = board.Finder->moves;
            }
        }
    }
    state.counters["worst_ms"] = std::max(shuffleMs, fillMs);
    state.counters["shuffle_ms"] = shuffleMs;
    state.counters["fill_worst_ms"] = fillMs;
    state.counters["fill_frames"] = frames / static_cast<double>(kShuffleBoards);
    state.counters["unfinished"] = static_cast<double>(unfinished);
    state.counters["lost"] = static_cast<double>(lost);
    PairFigure(state, std::string("Shuffle/") + kind.name, true, "worst",
               std::max(shuffleMs, fillMs), "ratio");
}

// The plain complete search of each dealt board in one frame, as the shuffle ran it after each
// deal; a search still going at the cap stops after its running step and counts as capped.
void ShufflePlainBench(benchmark::State& state, const JokerKind& kind)
{
    UseShippedScores();
    QSField board;
    PlainMoveFinder plain(board);
    double worstMs = 0.0;
    int64_t overFrame = 0;
    int64_t capped = 0;
    int64_t compared = 0;
    int64_t differ = 0;
    for (auto _ : state)
    {
        for (uint32_t seed = 1; seed <= kShuffleBoards; ++seed)
        {
            PrepareDeal(board, kind, seed);
            board.Shuffle(false);
            if (!board.ShufflePossible || !board.MovesExist)
            {
                continue;
            }
            const double start = CpuMs();
            plain.Restart();
            while (!plain.Done() && CpuMs() - start < kPlainCapMs)
            {
                plain.Search();
            }
            if (plain.Done())
            {
                plain.CollectChains();
                plain.RankMoves();
            }
            const double ms = CpuMs() - start;
            worstMs = std::max(worstMs, ms);
            overFrame += ms > kFrameMs ? 1 : 0;
            capped += plain.Done() ? 0 : 1;
            const auto& fast = FastLists()[kind.name];
            if (plain.Done() && fast.count(seed) != 0)
            {
                ++compared;
                differ += SameMoves(plain.moves, fast.at(seed)) ? 0 : 1;
            }
        }
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["over_frame"] = static_cast<double>(overFrame);
    state.counters["capped"] = static_cast<double>(capped);
    state.counters["compared"] = static_cast<double>(compared);
    state.counters["differ"] = static_cast<double>(differ);
    PairFigure(state, std::string("Shuffle/") + kind.name, false, "worst", worstMs, "ratio");
}

enum class Listing
{
    // The new chains merged into the ranked list.
    Merge,
    // The whole list copied and ranked again every frame.
    Resort,
};

constexpr uint32_t kListBoards = 4;
constexpr uint32_t kListSeeds = 100;
constexpr int32_t kLongSearchSteps = 300;
constexpr size_t kListFrames = 25000;
constexpr double kBudgetMs = 1.0;

// The first kListBoards seeds of the kind whose search has not ended after kLongSearchSteps
// steps (the lowest other seeds where too few have), the same for both entries.
const std::vector<uint32_t>& LongSearches(const JokerKind& kind)
{
    static std::map<std::string, std::vector<uint32_t>> chosen;
    std::vector<uint32_t>& seeds = chosen[kind.name];
    if (!seeds.empty())
    {
        return seeds;
    }
    QSField board;
    MoveFinder& finder = *board.Finder;
    finder.stepCap = kLongSearchSteps;
    std::vector<uint32_t> others;
    for (uint32_t seed = 1; seed <= kListSeeds && seeds.size() < kListBoards; ++seed)
    {
        FillWithJokers(board, kind, seed);
        finder.searchState = MoveFinder::Restart;
        finder.FindGroups();
        finder.FindCandidates();
        while (finder.searchState != MoveFinder::Done)
        {
            finder.Search();
        }
        (finder.capped ? seeds : others).push_back(seed);
    }
    for (size_t i = 0; seeds.size() < kListBoards && i < others.size(); ++i)
    {
        seeds.push_back(others[i]);
    }
    return seeds;
}

// The input state's entry analysis, then its frames with the cap lifted, on boards whose
// search runs long.
void ListBench(benchmark::State& state, const JokerKind& kind, Listing listing)
{
    UseShippedScores();
    const std::vector<uint32_t>& seeds = LongSearches(kind);
    QSField board;
    MoveFinder& finder = *board.Finder;
    double entryMs = 0.0;
    double worstMs = 0.0;
    double totalMs = 0.0;
    double frames = 0.0;
    int64_t over = 0;
    size_t longestList = 0;
    int64_t unfinished = 0;
    for (auto _ : state)
    {
        unfinished = 0;
        frames = 0.0;
        for (const uint32_t seed : seeds)
        {
            FillWithJokers(board, kind, seed);
            double start = CpuMs();
            finder.Analyse();
            entryMs = std::max(entryMs, CpuMs() - start);
            size_t frame = 0;
            for (; frame < kListFrames && finder.searchState != MoveFinder::Done; ++frame)
            {
                start = CpuMs();
                finder.Search();
                finder.CollectChains();
                if (listing == Listing::Resort)
                {
                    finder.ListAgain();
                }
                board.RankMoves();
                const double ms = CpuMs() - start;
                worstMs = std::max(worstMs, ms);
                totalMs += ms;
                over += ms > kBudgetMs ? 1 : 0;
                longestList = std::max(longestList, finder.moves.size());
            }
            frames += static_cast<double>(frame);
            unfinished += finder.searchState != MoveFinder::Done ? 1 : 0;
        }
    }
    const std::string name = std::string("List/") + kind.name;
    const bool first = listing == Listing::Merge;
    const double passes = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["entry_ms"] = entryMs;
    state.counters["worst_ms"] = worstMs;
    state.counters["over_1ms"] = static_cast<double>(over);
    state.counters["longest_list"] = static_cast<double>(longestList);
    state.counters["frames"] = frames / static_cast<double>(seeds.size());
    state.counters["unfinished"] = static_cast<double>(unfinished);
    PairFigure(state, name, first, "worst", worstMs, "worst_ratio");
    PairFigure(state, name, first, "mean", totalMs / std::max(frames * passes, 1.0), "mean_ratio");
}

constexpr uint32_t kEntryBoards = 2000;

// The input state's entry analysis of many boards of the kind: "fast" the board's (groups,
// candidates, one step, the moves collected and ranked), "plain" the plain search's groups with
// every candidate made at once, then its first step. worst_ms is the longest of them.
void EntryBench(benchmark::State& state, const JokerKind& kind, Finder finder)
{
    UseShippedScores();
    QSField board;
    PlainMoveFinder plain(board);
    double worstMs = 0.0;
    size_t mostCandidates = 0;
    for (auto _ : state)
    {
        for (uint32_t seed = 1; seed <= kEntryBoards; ++seed)
        {
            FillWithJokers(board, kind, seed);
            const double start = CpuMs();
            if (finder == Finder::Fast)
            {
                board.Finder->Analyse();
            }
            else
            {
                plain.Restart();
                plain.Search();
            }
            worstMs = std::max(worstMs, CpuMs() - start);
            mostCandidates =
                std::max(mostCandidates, finder == Finder::Fast ? board.Finder->candidates.size()
                                                                : plain.candidates.size());
        }
    }
    const std::string name = std::string("Entry/") + kind.name;
    state.counters["worst_ms"] = worstMs;
    state.counters["most_candidates"] = static_cast<double>(mostCandidates);
    PairFigure(state, name, finder == Finder::Fast, "worst", worstMs, "ratio");
}

// Registers the two entries of one figure, in order; `bench` is told whether it runs the first.
void RegisterTwo(const std::string& name, const char* first, const char* second,
                 int64_t firstPasses, int64_t secondPasses,
                 const std::function<void(benchmark::State&, bool)>& bench)
{
    for (const bool one : {true, false})
    {
        const std::string full = name + "/" + (one ? first : second);
        benchmark::RegisterBenchmark(full.c_str(),
                                     [=](benchmark::State& state) { bench(state, one); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(one ? firstPasses : secondPasses);
    }
}

using Bench = std::function<void(benchmark::State&, const std::string&, Kind, Finder)>;

// The fast and the plain entry of one figure.
void Pair(const std::string& name, const Bench& bench, Kind kind,
          int64_t plainPasses = kPlainPasses)
{
    RegisterTwo(name, "fast", "plain", kFastPasses, plainPasses,
                [=](benchmark::State& state, bool fast)
                { bench(state, name, kind, fast ? Finder::Fast : Finder::Plain); });
}

void RegisterJokerKinds(const JokerKind& kind, bool shuffle)
{
    const std::string name = kind.name;
    if (shuffle)
    {
        RegisterTwo("Shuffle/" + name, "fast", "plain", 2, 1,
                    [&kind](benchmark::State& state, bool fast)
                    { fast ? ShuffleFastBench(state, kind) : ShufflePlainBench(state, kind); });
        return;
    }
    RegisterTwo("List/" + name, "fast", "resort", 2, 2,
                [&kind](benchmark::State& state, bool fast)
                { ListBench(state, kind, fast ? Listing::Merge : Listing::Resort); });
    RegisterTwo("Entry/" + name, "fast", "plain", 2, 2,
                [&kind](benchmark::State& state, bool fast)
                { EntryBench(state, kind, fast ? Finder::Fast : Finder::Plain); });
}

const bool kRegistered = []
{
    Pair("Enumeration/random_4_colours", EnumerationBench, Kind::Random4);
    Pair("Enumeration/random_5_colours", EnumerationBench, Kind::Random5);
    Pair("Enumeration/random_6_colours", EnumerationBench, Kind::Random6);
    Pair("Enumeration/one_colour", EnumerationBench, Kind::OneColour, 1);
    Pair("Enumeration/jokers_every_5th", EnumerationBench, Kind::Jokers5);
    Pair("Enumeration/jokers_every_9th", EnumerationBench, Kind::Jokers9);
    Pair("Enumeration/jokers_every_13th", EnumerationBench, Kind::Jokers13);
    const std::pair<const char*, Kind> visited[] = {
        {"random_4_colours", Kind::Random4}, {"random_5_colours", Kind::Random5},
        {"random_6_colours", Kind::Random6}, {"jokers_every_5th", Kind::Jokers5},
        {"jokers_every_9th", Kind::Jokers9}, {"jokers_every_13th", Kind::Jokers13},
    };
    for (const auto& [kindName, kind] : visited)
    {
        for (const Visit visit : {Visit::Cold, Visit::Warm})
        {
            const auto bench =
                [visit](benchmark::State& state, const std::string& name, Kind k, Finder f)
            { EachSearchBench(state, name, k, f, kVisitBoards, false, visit); };
            Pair(std::string(visit == Visit::Cold ? "Cold/" : "Warm/") + kindName, bench, kind);
        }
    }
    const auto drive = [](uint32_t plainBoards)
    {
        return [plainBoards](benchmark::State& state, const std::string& name, Kind kind,
                             Finder finder)
        { DriveBench(state, name, kind, finder, finder == Finder::Fast ? kBoards : plainBoards); };
    };
    Pair("Drive/random_5_colours", drive(kBoards), Kind::Random5);
    Pair("Drive/jokers_every_9th", drive(kBoards), Kind::Jokers9, 1);
    // The plain drive ranks about 2,500 moves in each of about 2,500 frames: one board, once.
    Pair("Drive/one_colour", drive(1), Kind::OneColour, 1);
    const auto fullSearch =
        [](benchmark::State& state, const std::string& name, Kind kind, Finder finder)
    { EachSearchBench(state, name, kind, finder, kBoards, true, Visit::Cold); };
    Pair("FullSearch/jokers_every_9th", fullSearch, Kind::Jokers9);
    Pair("FullSearch/one_colour", fullSearch, Kind::OneColour);
    static const JokerKind shuffles[] = {
        {"random_4_colours_1_joker", 4, 1},  {"random_4_colours_2_jokers", 4, 2},
        {"random_4_colours_3_jokers", 4, 3}, {"random_4_colours_4_jokers", 4, 4},
        {"random_4_colours_6_jokers", 4, 6}, {"random_3_colours_3_jokers", 3, 3},
        {"random_3_colours_6_jokers", 3, 6}, {"random_6_colours_3_jokers", 6, 3},
        {"random_6_colours_6_jokers", 6, 6}, {"random_5_colours", 5, 0},
    };
    // Bonus chips, chips of the second kind, plates and diamonds together.
    static const JokerKind specials[] = {
        {"5_colours_6_bonuses_6_second_kind", 5, 0, false, 6, 6},
        {"5_colours_bonuses_second_kind_plates", 5, 0, false, 6, 6, 3, 2},
        {"5_colours_12_bonuses_second_kind_plates", 5, 0, false, 12, 6, 3, 2},
        {"4_colours_2_jokers_bonuses_second_kind_plates", 4, 2, false, 6, 6, 3, 2},
        {"3_colours_4_jokers_bonuses_second_kind_plates", 3, 4, false, 6, 6, 3, 2},
        {"6_colours_6_jokers_bonuses_second_kind_plates", 6, 6, false, 6, 6, 3, 2},
    };
    for (const JokerKind& kind : shuffles)
    {
        RegisterJokerKinds(kind, true);
    }
    for (const JokerKind& kind : specials)
    {
        RegisterJokerKinds(kind, true);
    }
    static const JokerKind lists[] = {
        {"random_3_colours_2_jokers", 3, 2},         {"random_3_colours_4_jokers", 3, 4},
        {"random_3_colours_6_jokers", 3, 6},         {"random_6_colours_2_jokers", 6, 2},
        {"random_6_colours_4_jokers", 6, 4},         {"random_6_colours_6_jokers", 6, 6},
        {"6_colours_6_jokers_together", 6, 6, true}, {"3_colours_6_jokers_together", 3, 6, true},
    };
    for (const JokerKind& kind : lists)
    {
        RegisterJokerKinds(kind, false);
    }
    for (const JokerKind& kind : specials)
    {
        RegisterJokerKinds(kind, false);
    }
    return true;
}();

} // namespace
