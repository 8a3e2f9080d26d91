#pragma once

// A level: its number and kind (0 match-3, 1 alchemy, 2 branch, 3 comics); {-1, 0} is none.
struct LevelId
{
    int number = -1;
    int kind = 0;
};

// The level being played or selected.
extern LevelId CurrentLevelId;
