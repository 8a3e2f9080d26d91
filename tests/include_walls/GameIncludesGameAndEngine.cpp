// Compiled as a game file: game and engine headers, and the outside libraries the engine shares,
// are found; a platform header named after SDL is the engine's own, and a commented-out include
// is not read.
#include "Engine/Core/Geometry.h"
#include "Engine/Platform/SdlEventPump.h"
#include "game/shell/MainLoop.h"

#include <json/value.h>

#include <vector>

// #include <SDL.h>
