#pragma once
// The dialogs' layout skeletons, each made from its slot list: one slot per control the dialog
// reads, boxed as the rect the dialog's layout files give the control, around the centre of its
// frame "rect_scene_border", with the four state animations.

#include "SkeletonParts.h"

#include <vector>

namespace Content
{

void AddDialogSkeletons(LayoutFiles& layouts, std::vector<Sample>& samples);

} // namespace Content
