/*
 * Holds a loader's step counter; the loader is done when the index equals the count.
 */
#include "game/scenes/BaseLoader.h"

#include <utility>

BaseLoader::BaseLoader(int stepCount, std::string name)
    : StepCount(stepCount), Name(std::move(name))
{
}

void BaseLoader::Reset()
{
    StepIndex = 0;
}

void BaseLoader::Step()
{
}

bool BaseLoader::IsDone() const
{
    return StepIndex == StepCount;
}
