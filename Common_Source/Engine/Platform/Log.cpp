#include "Engine/Platform/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace Engine
{
namespace
{
char g_LogBuffer[1024];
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
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(g_LogBuffer, sizeof(g_LogBuffer), format, args);
    va_end(args);
    // Every line ends with a line break, a cut one too, so the next message starts a line.
    if (written > 0)
    {
        const size_t length = std::min(static_cast<size_t>(written), sizeof(g_LogBuffer) - 1);
        if (g_LogBuffer[length - 1] != '\n')
        {
            const size_t end = std::min(length, sizeof(g_LogBuffer) - 2);
            g_LogBuffer[end] = '\n';
            g_LogBuffer[end + 1] = '\0';
        }
    }
    DebugOutput(g_LogBuffer);
}

void SetLogSink(LogSink sink)
{
    g_LogSink = std::move(sink);
}
} // namespace Engine
