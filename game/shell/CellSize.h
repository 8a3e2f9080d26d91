#pragma once

// The board geometry from the drawable size, in pixels.
extern int CellSize;
extern int CellMargin;

// Recomputes both from the current drawable size; lands with the level identifiers.
void ComputeCellSize();
