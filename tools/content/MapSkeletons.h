#pragma once
// The map's skeletons: the cloud banks over the stages not yet reached, which drift while they
// wait and part when the stage opens, the marker at the last open level, the player's figure,
// and the decorations that play when their level is passed; the banks and the mill are sized by
// their controls in the stage layouts.

#include "SkeletonParts.h"

#include <vector>

namespace Content
{

void AddMapSkeletons(LayoutFiles& layouts, std::vector<Sample>& samples);

} // namespace Content
