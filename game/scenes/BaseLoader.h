#pragma once

#include <string>

// A loader that does its work in numbered steps, one per call, so that frames keep being drawn
// between them. The start-up loader, the level loader and the map loader derive from it.
class BaseLoader
{
public:
    BaseLoader(int stepCount, std::string name);
    virtual ~BaseLoader() = default;

    virtual void Reset();
    // Runs the current step and advances; the base has no steps.
    virtual void Step();
    virtual bool IsDone() const;

    int StepIndex = 0;
    int StepCount = 0;
    std::string Name;
};
