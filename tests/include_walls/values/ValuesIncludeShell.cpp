// Read as a small value: it includes no other folder of the game, the shell neither.
#include "game/shell/BaseScene.h"
