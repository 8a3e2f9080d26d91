// Read as a board file: the board reaches play only through its listener (board/BoardListener.h).
#include "game/play/GameFX.h"
