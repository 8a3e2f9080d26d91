#pragma once
// The skeletons of the game's effects: bonus births, flights and explosions, line explosions,
// chip and diamond breaks, points, stars, booster effects and markers, and the three level
// characters.

#include "SkeletonParts.h"

#include <vector>

namespace Content
{

// Appends the effect skeletons with their two atlas pages.
void AddEffectSkeletons(std::vector<Sample>& samples);

} // namespace Content
