#pragma once
// The game scene's layout skeletons: one slot per control of its portrait and landscape layouts
// and of the level-goal layout, boxed as the control's rect read from the layout, so the HUD keeps
// its places while the scene plays its state animations.

#include "SkeletonParts.h"

#include <vector>

namespace Content
{

void AddHudSkeletons(LayoutFiles& layouts, std::vector<Sample>& samples);

} // namespace Content
