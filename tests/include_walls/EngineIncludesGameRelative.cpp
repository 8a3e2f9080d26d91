// Read as an engine file: a game header through a path relative to this file.
#include "../../game/values/LevelId.h"
