// Read as a profile file: the level packs lie on the map, a floor above the profile.
#include "game/map/LevelPacks.h"
class Probe;
