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
    return 1.0f - RemainingTime / TotalDuration;
}
} // namespace Engine
