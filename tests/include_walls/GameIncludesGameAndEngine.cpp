// Compiled as a game file: game and engine headers are found.
#include "Engine/Core/Geometry.h"
#include "game/shell/MainLoop.h"
