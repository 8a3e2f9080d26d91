// Read as a small value: its own folder and the engine.
#include "Engine/Core/Geometry.h"
#include "game/values/LevelId.h"
class Probe;
