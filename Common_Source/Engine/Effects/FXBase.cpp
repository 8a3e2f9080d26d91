#include "Engine/Effects/FXBase.h"

#include "Engine/Platform/FrameTime.h"

#include <algorithm>

namespace Engine
{
bool FXBase::IsFinished()
{
    return RemainingTime <= 0.0f;
}

void FXBase::Finish()
{
    RemainingTime = -1.0f;
}

void FXBase::Update()
{
    RemainingTime = std::max(0.0f, RemainingTime - FrameDeltaMs);
}

float FXBase::Progress() const
{
    // An effect of no duration is over as soon as it starts.
    if (TotalDuration == 0.0f)
    {
        return 1.0f;
    }
    return 1.0f - RemainingTime / TotalDuration;
}
} // namespace Engine
