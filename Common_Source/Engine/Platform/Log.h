#pragma once

#include <functional>

namespace Engine
{
// Debug log: printf-style into one 1024-byte buffer (longer messages are cut to 1023
// characters) and sent to the debug output, which is standard error here. A message that does not
// end with a line break gets one (a cut message in place of its last character).
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests replace the debug output to read what was logged; an empty sink restores stderr.
using LogSink = std::function<void(const char* message)>;
void SetLogSink(LogSink sink);
} // namespace Engine
