#pragma once
// Collects what is logged while it lives; the log goes back to standard error after.

#include "Engine/Platform/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Engine::Testing
{

class LogCapture
{
public:
    LogCapture()
    {
        SetLogSink([this](const char* message) { Lines.emplace_back(message); });
    }
    ~LogCapture() { SetLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines hold the text.
    size_t LinesHolding(const std::string& text) const
    {
        return static_cast<size_t>(std::count_if(Lines.begin(), Lines.end(),
                                                 [&text](const std::string& line)
                                                 { return line.find(text) != std::string::npos; }));
    }

    std::vector<std::string> Lines;
};

} // namespace Engine::Testing
