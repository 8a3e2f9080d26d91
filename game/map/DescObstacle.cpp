#include "game/map/DescObstacle.h"

void DescObstacle::Clear() {}
