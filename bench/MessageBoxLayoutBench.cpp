// The message box's layout of the texts that once held the start failure's box for minutes: a
// driver log of 40,000 errors (on one line, as the start failure tells it, and on lines of their
// own), a word of 100,000 characters and a text of the largest size a file may have. Each entry
// gives the worst pass (`worst_ms`) and fails when it is above a bound that grows with the text
// alone (`bound_ms`): the box shows at once. `Wrap` wraps a whole text, uncapped, to show the work
// grows with it alone; `BeforeTheBox` is all the program does before it lays out the box (the text
// converted and logged whole).
#include "Engine/Platform/Log.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Platform/MessageBoxLayout.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace
{
namespace Layout = Engine::MessageBoxLayout;

// A bound that grows with the text alone: several times what these take, far below the minutes
// of a layout that grew faster than the text.
double BoundMs(size_t units)
{
    return 50.0 + 25.0 * static_cast<double>(units) / static_cast<double>(1 << 20);
}

int Advance(char16_t unit)
{
    return unit == u' ' ? 4 : 7;
}

std::u16string Text(int kind)
{
    std::u16string text = u"shader \"default_fs.glsl\" failed to compile: ";
    switch (kind)
    {
    case 0:
    case 1:
        for (int i = 0; i < 20000; ++i)
        {
            const std::string line = "0:" + std::to_string(i + 5) + "(2): error: ";
            for (const std::string& error :
                 {line + "`u" + std::to_string(i) + "' undeclared",
                  line + "value of type float cannot be assigned to variable of type error"})
            {
                text.append(error.begin(), error.end());
                text += kind == 0 ? u' ' : u'\n';
            }
        }
        return text;
    case 2:
        return std::u16string(100000, u'x');
    default:
        return std::u16string(size_t{16} << 20, u'x');
    }
}

const char* const kKinds[] = {"40,000 errors on one line", "40,000 errors, a line each",
                              "a word of 100,000", "16 MiB"};

// Runs `pass` once per iteration, keeping the worst; fails above the bound for a text of that many
// units.
template <typename Pass> void Timed(benchmark::State& state, size_t units, Pass pass)
{
    double worstMs = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        pass();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        worstMs = std::max(worstMs, took.count());
    }
    state.counters["worst_ms"] = worstMs;
    state.SetLabel(kKinds[state.range(0)]);
    state.counters["bound_ms"] = BoundMs(units);
    if (worstMs > BoundMs(units))
    {
        state.SkipWithError("a pass took longer than the bound");
    }
}

void LayOut(benchmark::State& state)
{
    const std::u16string text = Text(static_cast<int>(state.range(0)));
    Layout::Font font;
    font.advance = Advance;
    font.ascent = 13;
    font.descent = 3;
    Timed(state, text.size(),
          [&]
          {
              auto layout = Layout::LayOut(text, font, 1920, 1080, [] { return false; });
              benchmark::DoNotOptimize(layout);
          });
}
BENCHMARK(LayOut)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void Wrap(benchmark::State& state)
{
    const std::u16string text = Text(static_cast<int>(state.range(0)));
    Timed(state, text.size(),
          [&]
          {
              auto lines = Layout::WrapLines(text, Layout::kMaxTextWidth, Advance);
              benchmark::DoNotOptimize(lines.data());
          });
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(Wrap)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BeforeTheBox(benchmark::State& state)
{
    const std::u16string text = Text(static_cast<int>(state.range(0)));
    Engine::SetMessageBoxHook([](const std::u16string&, const std::u16string& shown)
                              { benchmark::DoNotOptimize(shown.data()); });
    Engine::SetLogSink([](const char* message) { benchmark::DoNotOptimize(message); });
    Timed(state, text.size(),
          [&] { Engine::ShowWarningMessageBox(u"Quillstream cannot start", text); });
    Engine::SetLogSink({});
    Engine::SetMessageBoxHook({});
}
BENCHMARK(BeforeTheBox)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
