// Read as a board file: the board reaches play only through board/BoardEvents.h.
#include "game/play/GameFX.h"
