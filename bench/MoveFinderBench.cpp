// The move finder against the plain search it replaced, on the same fixed boards in the same run.
// Each figure comes twice, "fast" (the finder the board uses) and "plain" (the search as it first
// landed, which the tests hold the finder to); a plain entry runs right after its fast one and
// gives the ratio of the two.
// - Enumeration: complete searches a second and the longest single step.
// - Drive: the board's frame while it waits for input (one step, the chains collected, the
//   moves ranked) and its worst frame; the plain drive ranks every move again each frame.
// - FullSearch: the complete search with ranking, in one go.
// - Shuffle: random boards shuffled as the board does it, 100 a kind. "fast" times the frame of
//   the deals (each decided by the search's first chain) and then every frame of the input
//   state's search that lists and ranks the moves; worst_ms is the longest of them over all
//   boards. "plain" times the plain complete search of each dealt board in one frame, as the
//   shuffle ran it before, cut off at a cap; it also checks the two ranked lists are the same.
//   Both count the thread's processor time, which a busy machine does not stretch.
#include "Engine/Platform/Random.h"
#include "game/board/MoveFinder.h"
#include "game/board/PlainMoveFinder.h"
#include "game/board/QSField.h"
#include "game/values/GameplaySettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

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

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The thread's own processor time in ms: a frame's work without the time the machine gave to
// other programs meanwhile, so the longest frame can be told on a busy machine.
double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The fast entry's time per board, by benchmark, for the plain entry's ratio.
std::map<std::string, double>& FastMsPerBoard()
{
    static std::map<std::string, double> figures;
    return figures;
}

void Report(benchmark::State& state, const std::string& name, Finder finder, double totalMs,
            double longestMs, double steps, const char* unit)
{
    const double runs = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    const double perBoard = totalMs / runs;
    state.counters[unit] = 1000.0 / std::max(perBoard, 1e-9);
    state.counters["longest_ms"] = longestMs;
    state.counters["steps"] = steps / runs;
    if (finder == Finder::Fast)
    {
        FastMsPerBoard()[name] = perBoard;
    }
    else if (FastMsPerBoard().count(name) != 0)
    {
        state.counters["ratio"] = perBoard / std::max(FastMsPerBoard()[name], 1e-9);
    }
}

// One step of either finder, timed; true while the search goes on.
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

// Each step or frame of one search timed, the search repeated `passes` times: the search is
// the same each time, so the shortest time of each step leaves out the moments the machine
// gave to other work. Returns the steps' times.
std::vector<double> TimeSteps(Searcher& searcher, Finder finder, bool drive, int passes,
                              size_t maxSteps = SIZE_MAX, bool cpu = false)
{
    std::vector<double> best;
    for (int pass = 0; pass < passes; ++pass)
    {
        searcher.Restart(finder);
        size_t step = 0;
        do
        {
            const auto start = Clock::now();
            const double cpuStart = cpu ? CpuMs() : 0.0;
            searcher.Step(finder, drive);
            const double ms = cpu ? CpuMs() - cpuStart : Ms(Clock::now() - start);
            if (step == best.size())
            {
                best.push_back(ms);
            }
            best[step] = std::min(best[step], ms);
            ++step;
        } while (!searcher.Done(finder) && step < maxSteps);
    }
    return best;
}

// Complete enumeration without ranking: once untimed per step for the rate, then with every
// step timed for the longest one.
void EnumerationBench(benchmark::State& state, const std::string& name, Kind kind, Finder finder)
{
    QSField board;
    Searcher searcher{board};
    double totalMs = 0.0;
    double longestMs = 0.0;
    double steps = 0.0;
    uint32_t seed = 0;
    for (auto _ : state)
    {
        Fill(board, kind, 1 + seed++ % kBoards);
        const auto start = Clock::now();
        searcher.Restart(finder);
        do
        {
            searcher.Step(finder, false);
        } while (!searcher.Done(finder));
        searcher.Collect(finder);
        totalMs += Ms(Clock::now() - start);

        state.PauseTiming();
        const std::vector<double> times = TimeSteps(searcher, finder, false, 3);
        longestMs = std::max(longestMs, *std::max_element(times.begin(), times.end()));
        steps += static_cast<double>(times.size());
        state.ResumeTiming();
    }
    Report(state, name, finder, totalMs, longestMs, steps, "boards/s");
}

// The board's drive while it waits for input, every frame timed.
void DriveBench(benchmark::State& state, const std::string& name, Kind kind, Finder finder,
                int passes)
{
    UseShippedScores();
    QSField board;
    Searcher searcher{board};
    double totalMs = 0.0;
    double longestMs = 0.0;
    double frames = 0.0;
    uint32_t seed = 0;
    for (auto _ : state)
    {
        Fill(board, kind, 1 + seed++ % kBoards);
        const std::vector<double> times = TimeSteps(searcher, finder, true, passes);
        for (const double ms : times)
        {
            totalMs += ms;
            longestMs = std::max(longestMs, ms);
        }
        frames += static_cast<double>(times.size());
    }
    Report(state, name, finder, totalMs, longestMs, frames, "searches/s");
}

// The shuffle's check of a new deal: the whole search at once, then the ranking.
void FullSearchBench(benchmark::State& state, const std::string& name, Kind kind, Finder finder)
{
    UseShippedScores();
    QSField board;
    PlainMoveFinder plain(board);
    double totalMs = 0.0;
    double longestMs = 0.0;
    uint32_t seed = 0;
    for (auto _ : state)
    {
        Fill(board, kind, 1 + seed++ % kBoards);
        const auto start = Clock::now();
        if (finder == Finder::Fast)
        {
            board.Finder->SearchAll();
        }
        else
        {
            plain.SearchAll();
        }
        const double ms = Ms(Clock::now() - start);
        totalMs += ms;
        longestMs = std::max(longestMs, ms);
    }
    Report(state, name, finder, totalMs, longestMs, static_cast<double>(state.iterations()),
           "searches/s");
}

// Shuffle: chips of some colours with jokers on random cells.
struct ShuffleKind
{
    const char* name;
    int32_t colours;
    int32_t jokers;
};

constexpr uint32_t kShuffleBoards = 100;
// The input state's frames measured at most after a shuffle, and the plain search's cap.
constexpr size_t kMaxFillFrames = 20000;
constexpr double kPlainCapMs = 250.0;
constexpr double kFrameMs = 1000.0 / 60.0;

void FillShuffled(QSField& board, const ShuffleKind& kind, uint32_t seed)
{
    Engine::GameSrand(seed);
    for (int32_t r = 0; r < QSField::kSize; ++r)
    {
        for (int32_t c = 0; c < QSField::kSize; ++c)
        {
            board.Cells[r][c].type = Engine::GameRand() % kind.colours;
            board.Cells[r][c].bonusMask = 0;
        }
    }
    for (int32_t placed = 0; placed < kind.jokers;)
    {
        const int32_t index = Engine::GameRand() % (QSField::kSize * QSField::kSize);
        int32_t& type = board.Cells[index / QSField::kSize][index % QSField::kSize].type;
        if (type != BoardCell::kJoker)
        {
            type = BoardCell::kJoker;
            ++placed;
        }
    }
}

// The board of the seed, and the generator set for the deal's own draws.
void PrepareDeal(QSField& board, const ShuffleKind& kind, uint32_t seed)
{
    FillShuffled(board, kind, seed);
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

// The shuffle's frame (the shortest of three, the same deal each time), then the input state's
// frames until the list is complete (the shortest of two passes each).
void ShuffleFastBench(benchmark::State& state, const ShuffleKind& kind)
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
        for (uint32_t seed = 1; seed <= kShuffleBoards; ++seed)
        {
            double ms = 1e9;
            for (int pass = 0; pass < 3; ++pass)
            {
                PrepareDeal(board, kind, seed);
                const double start = CpuMs();
                board.Shuffle(false);
                ms = std::min(ms, CpuMs() - start);
            }
            shuffleMs = std::max(shuffleMs, ms);
            if (!board.ShufflePossible || !board.MovesExist)
            {
                ++lost;
                continue;
            }
            const std::vector<double> times =
                TimeSteps(searcher, Finder::Fast, true, 2, kMaxFillFrames, true);
            fillMs = std::max(fillMs, *std::max_element(times.begin(), times.end()));
            frames += static_cast<double>(times.size());
            if (searcher.Done(Finder::Fast))
            {
                FastLists()[kind.name][seed] = board.Finder->moves;
            }
            else
            {
                ++unfinished;
            }
        }
    }
    state.counters["worst_ms"] = std::max(shuffleMs, fillMs);
    state.counters["shuffle_ms"] = shuffleMs;
    state.counters["fill_worst_ms"] = fillMs;
    state.counters["fill_frames"] = frames / static_cast<double>(kShuffleBoards);
    state.counters["unfinished"] = static_cast<double>(unfinished);
    state.counters["lost"] = static_cast<double>(lost);
}

// The plain complete search of each dealt board in one frame, as the shuffle ran it after each
// deal; a search still going at the cap stops after its running step and counts as capped.
void ShufflePlainBench(benchmark::State& state, const ShuffleKind& kind)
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
}

using Bench = std::function<void(benchmark::State&, const std::string&, Kind, Finder)>;

// Registers the fast and the plain entry of one figure, in that order.
void Pair(const std::string& name, const Bench& bench, Kind kind, int64_t iterations = 0)
{
    for (const Finder finder : {Finder::Fast, Finder::Plain})
    {
        const std::string full = name + (finder == Finder::Fast ? "/fast" : "/plain");
        auto* entry = benchmark::RegisterBenchmark(full.c_str(), [=](benchmark::State& state)
                                                   { bench(state, name, kind, finder); });
        entry->Unit(benchmark::kMillisecond);
        if (iterations > 0)
        {
            entry->Iterations(iterations);
        }
    }
}

const bool kRegistered = []
{
    Pair("Enumeration/random_4_colours", EnumerationBench, Kind::Random4);
    Pair("Enumeration/random_5_colours", EnumerationBench, Kind::Random5);
    Pair("Enumeration/random_6_colours", EnumerationBench, Kind::Random6);
    Pair("Enumeration/one_colour", EnumerationBench, Kind::OneColour);
    Pair("Enumeration/jokers_every_5th", EnumerationBench, Kind::Jokers5);
    Pair("Enumeration/jokers_every_9th", EnumerationBench, Kind::Jokers9);
    Pair("Enumeration/jokers_every_13th", EnumerationBench, Kind::Jokers13);
    const auto drive = [](int passes)
    {
        return [passes](benchmark::State& state, const std::string& name, Kind kind, Finder finder)
        { DriveBench(state, name, kind, finder, finder == Finder::Fast ? 3 : passes); };
    };
    Pair("Drive/random_5_colours", drive(3), Kind::Random5, kBoards);
    Pair("Drive/jokers_every_9th", drive(1), Kind::Jokers9, kBoards);
    // The plain drive ranks about 2,500 moves in each of about 2,500 frames: one board, once.
    Pair("Drive/one_colour", drive(1), Kind::OneColour, 1);
    Pair("FullSearch/jokers_every_9th", FullSearchBench, Kind::Jokers9);
    Pair("FullSearch/one_colour", FullSearchBench, Kind::OneColour);
    static const ShuffleKind shuffles[] = {
        {"random_4_colours_1_joker", 4, 1},  {"random_4_colours_2_jokers", 4, 2},
        {"random_4_colours_3_jokers", 4, 3}, {"random_4_colours_4_jokers", 4, 4},
        {"random_4_colours_6_jokers", 4, 6}, {"random_3_colours_3_jokers", 3, 3},
        {"random_5_colours", 5, 0},
    };
    for (const ShuffleKind& kind : shuffles)
    {
        const std::string name = std::string("Shuffle/") + kind.name;
        benchmark::RegisterBenchmark((name + "/fast").c_str(), [&kind](benchmark::State& state)
                                     { ShuffleFastBench(state, kind); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark((name + "/plain").c_str(), [&kind](benchmark::State& state)
                                     { ShufflePlainBench(state, kind); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

} // namespace
