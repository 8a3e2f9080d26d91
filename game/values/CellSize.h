#pragma once

// The board geometry, in pixels: 7 cells across the shorter side of the drawable, inside the
// margins. Written by ComputeCellSize, and by the narrowing below while a level is current.
extern float CellSize;
extern float CellMargin;

// Recomputes both from the drawable size of the window; without a window they stay.
void ComputeCellSize();
// The same rule for a given drawable size.
void ComputeCellSize(float drawableWidth, float drawableHeight);
// Whether the drawable last measured is not taller than it is wide.
bool IsLandscapeDrawable();

// Smaller cells than the window's, so that the board fits beside the game scene's HUD; a size
// not below CellSize changes nothing. RestoreCellSize brings the window's size back as long as
// CellSize still holds the narrowed one; ComputeCellSize forgets the narrowing.
void NarrowCellSize(float size);
void RestoreCellSize();
// The window's cell size, narrowed or not.
float WindowCellSize();
