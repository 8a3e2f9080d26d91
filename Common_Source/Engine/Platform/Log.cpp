#include "Engine/Platform/Log.h"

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
    std::vsnprintf(g_LogBuffer, sizeof(g_LogBuffer), format, args);
    va_end(args);
    DebugOutput(g_LogBuffer);
}

void SetLogSink(LogSink sink)
{
    g_LogSink = std::move(sink);
}
} // namespace Engine
