// Parsing desc text of the largest size a file may have, in the shapes that once made the work
// grow faster than the text: many comments, unclosed blocks and values, lines without "=".
#include "Engine/Desc/DescNode.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

const char* const kLines[] = {
    "a=1 // c\n", "<a>{ //}\n", "<a>{\n", "a={\n", "no pair here\n", "<a>\n", "a={ //\n}\n",
};

void ParseLargeText(benchmark::State& state)
{
    const std::string line = kLines[state.range(0)];
    std::string text;
    while (text.size() < (size_t{16} << 20))
    {
        text += line;
    }
    for (auto _ : state)
    {
        Engine::DescNode node(text);
        benchmark::DoNotOptimize(node.Pairs.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetLabel(line.substr(0, line.find('\n')));
}
BENCHMARK(ParseLargeText)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

} // namespace
