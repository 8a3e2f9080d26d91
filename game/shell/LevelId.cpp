/*
 * Defines the one shared current level, which starts as {-1, 0}: none.
 */
#include "game/shell/LevelId.h"

LevelId CurrentLevelId;
