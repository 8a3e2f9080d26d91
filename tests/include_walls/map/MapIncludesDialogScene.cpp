// Read as a map file: another folder's scene is switched to by its id, not named.
#include "game/dialogs/SettingsScene.h"
