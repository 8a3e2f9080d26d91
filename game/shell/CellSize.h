#pragma once

// The board geometry, in pixels: 7 cells across the shorter side of the drawable, inside the
// margins. Written only by ComputeCellSize.
extern float CellSize;
extern float CellMargin;

// Recomputes both from the drawable size of the window; without a window they stay.
void ComputeCellSize();
// The same rule for a given drawable size.
void ComputeCellSize(float drawableWidth, float drawableHeight);
// Whether the drawable last measured is not taller than it is wide.
bool IsLandscapeDrawable();
