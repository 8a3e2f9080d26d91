// Read as the assembly: it names every folder's scenes and includes itself.
#include "game/app/LoadingScene.h"
#include "game/app/MainLoop.h"
#include "game/dialogs/SettingsScene.h"
#include "game/map/MapScene.h"
#include "game/play/GameScene.h"
#include "game/values/LevelId.h"
class Probe;
