// The move finder's complete enumeration on fixed boards, and its longest single step.
#include "Engine/Platform/Random.h"
#include "game/board/MoveFinder.h"
#include "game/board/QSField.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace
{

enum class Kind
{
    Random4,
    Random5,
    Random6,
    OneColour,
    Jokers,
};

void Fill(QSField& board, Kind kind, uint32_t seed)
{
    Engine::GameSrand(seed);
    const int32_t colours = kind == Kind::Random4 ? 4 : kind == Kind::Random6 ? 6 : 5;
    for (int32_t r = 0; r < QSField::kSize; ++r)
    {
        for (int32_t c = 0; c < QSField::kSize; ++c)
        {
            int32_t type = Engine::GameRand() % colours;
            if (kind == Kind::OneColour)
            {
                type = 0;
            }
            else if (kind == Kind::Jokers && (r * QSField::kSize + c) % 9 == 4)
            {
                type = BoardCell::kJoker;
            }
            board.Cells[r][c].type = type;
        }
    }
}

void SearchAll(MoveFinder& finder, double& longestStepMs)
{
    finder.searchState = MoveFinder::Restart;
    finder.FindGroups();
    finder.FindCandidates();
    while (finder.searchState != MoveFinder::Done)
    {
        const auto start = std::chrono::steady_clock::now();
        finder.Search();
        const std::chrono::duration<double, std::milli> step =
            std::chrono::steady_clock::now() - start;
        longestStepMs = std::max(longestStepMs, step.count());
    }
    finder.CollectChains();
}

void FinderBench(benchmark::State& state, Kind kind)
{
    QSField board;
    constexpr uint32_t kBoards = 8;
    double longestStepMs = 0.0;
    size_t moves = 0;
    uint32_t seed = 0;
    for (auto _ : state)
    {
        Fill(board, kind, 1 + seed++ % kBoards);
        SearchAll(*board.Finder, longestStepMs);
        moves += board.Finder->moves.size();
        benchmark::DoNotOptimize(board.Finder->moves.data());
    }
    state.counters["boards/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["longest_step_ms"] = longestStepMs;
    state.counters["moves/board"] =
        static_cast<double>(moves) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

} // namespace

BENCHMARK_CAPTURE(FinderBench, random_4_colours, Kind::Random4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FinderBench, random_5_colours, Kind::Random5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FinderBench, random_6_colours, Kind::Random6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FinderBench, one_colour_board, Kind::OneColour)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FinderBench, jokers_5_colours, Kind::Jokers)->Unit(benchmark::kMillisecond);
