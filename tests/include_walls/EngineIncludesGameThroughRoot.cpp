// Read as an engine file: a game header through a path that climbs out of an include root.
#include "Engine/../../game/values/LevelId.h"
