// Read as a dialog file: its own scenes, the scene bases of other folders, what the scene framework
// declares for the assembly, and the names of other folders.
#include "game/dialogs/SettingsScene.h"
#include "game/map/FriendsOnLevelScene.h"
#include "game/map/LevelEndNames.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/DialogScene.h"
#include "game/scenes/MainLoopShared.h"
#include "game/scenes/SceneRequests.h"
class Probe;
