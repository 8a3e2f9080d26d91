// Compiled as an engine file: must not find the game header.
#include "game/shell/MainLoop.h"
