/*
 * Measures one frame as the difference between two readings of running clocks and counters, with
 * two GL queries open in between. Begin stores the readings and End subtracts them, so each Begin
 * needs its End before the next one. The free functions also serve callers that time without a
 * meter.
 */
#include "FrameMeter.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Render/RendererOpenGL.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace
{
using Clock = std::chrono::steady_clock;
} // namespace

// Sums the CPU time of all the process's threads, so software rasteriser threads count too.
double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Reads the calling thread's clock, so it gives the main thread's time only when called there.
double MainThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double WallMs()
{
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// Sorts its own copy; an even count gives the upper middle value, so {1, 2, 3, 4} gives 3.
double Median(std::vector<double> values)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

uint64_t DrawCalls()
{
    const auto* renderer = dynamic_cast<Engine::RendererOpenGL*>(Engine::TheRenderer);
    return renderer != nullptr ? renderer->DrawCallCount() : 0;
}

uint64_t PictureCopies()
{
    const auto* renderer = dynamic_cast<Engine::RendererOpenGL*>(Engine::TheRenderer);
    return renderer != nullptr ? renderer->BackdropCopyCount() + renderer->LastFrameCopyCount() : 0;
}

uint64_t PicturesMade()
{
    const auto* renderer = dynamic_cast<Engine::RendererOpenGL*>(Engine::TheRenderer);
    return renderer != nullptr ? renderer->BackdropMadeCount() : 0;
}

void FrameMeter::Begin()
{
    // The queries are made at first use because they need a current GL context, which a meter may
    // be built before.
    if (query_ == 0)
    {
        glGenQueries(1, &query_);
        glGenQueries(1, &invocations_);
    }
    cpu_ = CpuMs();
    main_ = MainThreadMs();
    wall_ = WallMs();
    draws_ = DrawCalls();
    copies_ = PictureCopies();
    glBeginQuery(GL_SAMPLES_PASSED, query_);
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, invocations_);
}

Sample FrameMeter::End()
{
    glEndQuery(GL_SAMPLES_PASSED);
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    GLuint64 samples = 0;
    GLuint64 invoked = 0;
    // Asking for the result waits until the drawing is finished, so the clocks read below include
    // that work.
    glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &samples);
    glGetQueryObjectui64v(invocations_, GL_QUERY_RESULT, &invoked);
    const double pixels =
        static_cast<double>(Engine::TheRenderer->GetWidth()) * Engine::TheRenderer->GetHeight();
    Sample sample;
    sample.cpuMs = CpuMs() - cpu_;
    sample.mainMs = MainThreadMs() - main_;
    sample.wallMs = WallMs() - wall_;
    // The kept picture's copy writes every pixel of the window, out of the query's sight.
    sample.screens = pixels > 0.0 ? static_cast<double>(samples) / pixels : 0.0;
    // A quarter of the window drawn plus one copy gives 1.25 screens.
    sample.screens += static_cast<double>(PictureCopies() - copies_);
    sample.invoked = pixels > 0.0 ? static_cast<double>(invoked) / pixels : 0.0;
    sample.draws = static_cast<double>(DrawCalls() - draws_);
    return sample;
}
