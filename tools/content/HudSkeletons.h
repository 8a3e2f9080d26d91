#pragma once
// The game scene's layout skeletons: one slot per control of its portrait and landscape layouts
// and of the level-goal layout, boxed as the control's rect, so the HUD keeps its places while
// the scene plays its state animations.

#include "SkeletonParts.h"

#include <vector>

namespace Content
{

void AddHudSkeletons(std::vector<Sample>& samples);

} // namespace Content
