// Read as a board file: its listener, its own headers, the small values, the scene framework and
// the profile.
#include "game/board/BoardListener.h"
#include "game/board/LevelDesc.h"
#include "game/profile/Statistics.h"
#include "game/scenes/GameSounds.h"
#include "game/values/CellSize.h"
class Probe;
