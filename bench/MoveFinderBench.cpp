// The move finder against the plain search it replaced, on the same fixed boards in the same run.
// Each figure comes twice, "fast" (the finder the board uses) and "plain" (the search as it first
// landed, which the tests hold the finder to); a plain entry runs right after its fast one and
// gives the ratio of the two.
// - Enumeration: complete searches a second and the longest single step.
// - Drive: the board's frame while it waits for input (one step, the chains collected, the
//   moves ranked) and its worst frame; the plain drive ranks every move again each frame.
// - FullSearch: the search with ranking that the shuffle runs in one frame after a deal.
#include "Engine/Platform/Random.h"
#include "game/board/MoveFinder.h"
#include "game/board/PlainMoveFinder.h"
#include "game/board/QSField.h"
#include "game/shell/GameplaySettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
std::vector<double> TimeSteps(Searcher& searcher, Finder finder, bool drive, int passes)
{
    std::vector<double> best;
    for (int pass = 0; pass < passes; ++pass)
    {
        searcher.Restart(finder);
        size_t step = 0;
        do
        {
            const auto start = Clock::now();
            searcher.Step(finder, drive);
            const double ms = Ms(Clock::now() - start);
            if (step == best.size())
            {
                best.push_back(ms);
            }
            best[step] = std::min(best[step], ms);
            ++step;
        } while (!searcher.Done(finder));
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
    return true;
}();

} // namespace
