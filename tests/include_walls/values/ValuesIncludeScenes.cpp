// Read as a small value: it includes no other folder of the game, the scene framework neither.
#include "game/scenes/BaseScene.h"
