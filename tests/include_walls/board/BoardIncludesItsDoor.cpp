// Read as a board file: its door, its own headers, the small values, the scene framework and the
// profile.
#include "game/board/BoardEvents.h"
#include "game/board/LevelDesc.h"
#include "game/profile/Statistics.h"
#include "game/scenes/GameSounds.h"
#include "game/values/CellSize.h"
class Probe;
