#pragma once
// The map's skeletons: the cloud banks over the stages not yet reached, which drift while they
// wait and part when the stage opens, and the map's marker at the last open level.

#include "SkeletonParts.h"

#include <vector>

namespace Content
{

void AddMapSkeletons(std::vector<Sample>& samples);

} // namespace Content
