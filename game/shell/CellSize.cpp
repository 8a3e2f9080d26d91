/*
 * Defines both cell values as zero; the parameterless computation does nothing.
 */
#include "game/shell/CellSize.h"

int CellSize = 0;
int CellMargin = 0;

void ComputeCellSize() {}
