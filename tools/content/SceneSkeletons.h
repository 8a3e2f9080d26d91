#pragma once
// Layout skeletons shared by several scenes: the resource bar's mounts.

#include "SkeletonParts.h"

#include <vector>

namespace Content
{

void AddSceneSkeletons(LayoutFiles& layouts, std::vector<Sample>& samples);

} // namespace Content
