// Read as the assembly: it names every folder's scenes and includes itself.
#include "game/dialogs/SettingsScene.h"
#include "game/map/MapScene.h"
#include "game/play/GameScene.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainLoop.h"
#include "game/values/LevelId.h"
class Probe;
