#pragma once
// The comics' page skeletons: a short story of the level characters on the characters' own atlas.

#include "SkeletonParts.h"

#include <vector>

namespace Content
{

void AddComicsSkeletons(std::vector<Sample>& samples);

} // namespace Content
