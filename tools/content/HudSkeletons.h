#pragma once
// The game scene's layout skeletons: one slot per control of its portrait and landscape layouts
// and of the level-goal layout, boxed as the control's rect read from the layout, so the HUD keeps
// its places while the scene plays its state animations.

#include "SkeletonParts.h"

#include "Engine/Core/Geometry.h"

#include <span>
#include <vector>

namespace Content
{

// The screen the game scene's layout files are written for, in units of the 1536 reference of
// the shorter side: 4 : 3, the widest shape the board leaves room for both mounts at. Their
// rects are screen rects of it; the level goal's are centred on it in landscape.
constexpr float kReferenceShorter = 1536.0f;
constexpr float kReferenceLonger = 2048.0f;
Engine::Point HudReferenceScreen(bool portrait);
// The HUD's controls of the top mount (with the goals, the moves and the score) or of the bottom
// one (with the pause and action buttons), in layout order.
std::span<const char* const> HudControls(bool top);

void AddHudSkeletons(LayoutFiles& layouts, std::vector<Sample>& samples);

} // namespace Content
