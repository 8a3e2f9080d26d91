#include "Engine/Platform/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace Engine
{
namespace
{
LogSink g_LogSink;

void DebugOutput(const char* message)
{
    if (g_LogSink)
    {
        g_LogSink(message);
        return;
    }
    std::fputs(message, stderr);
}
} // namespace

void Log(const char* format, ...)
{
    // A buffer of its own for each message: the start-up reads files on a second thread.
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    // Every line ends with a line break, a cut one too, so the next message starts a line.
    if (written > 0)
    {
        const size_t length = std::min(static_cast<size_t>(written), sizeof(buffer) - 1);
        if (buffer[length - 1] != '\n')
        {
            const size_t end = std::min(length, sizeof(buffer) - 2);
            buffer[end] = '\n';
            buffer[end + 1] = '\0';
        }
    }
    DebugOutput(buffer);
}

void SetLogSink(LogSink sink)
{
    g_LogSink = std::move(sink);
}
} // namespace Engine
