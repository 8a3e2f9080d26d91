// Read as a dialog file: its own scenes, the scene bases of other folders, what the shell
// declares for the assembly, and the names of other folders.
#include "game/dialogs/DialogScene.h"
#include "game/dialogs/SettingsScene.h"
#include "game/map/FriendsOnLevelScene.h"
#include "game/map/LevelEndNames.h"
#include "game/shell/BaseScene.h"
#include "game/shell/MainLoopShared.h"
#include "game/shell/SceneRequests.h"
class Probe;
