#pragma once
// The dialogs' layout skeletons, each made from one table kept equal to the dialog's layout
// files: one slot per control the dialog reads, boxed as the control's rect, around the centre of
// its frame "rect_scene_border", with the four state animations.

#include "SkeletonParts.h"

#include <vector>

namespace Content
{

void AddDialogSkeletons(std::vector<Sample>& samples);

} // namespace Content
