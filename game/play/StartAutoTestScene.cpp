#include "game/play/StartAutoTestScene.h"

StartAutoTestScene::StartAutoTestScene() : BaseScene(26)
{
}

StartAutoTestScene& TheStartAutoTestScene()
{
    static StartAutoTestScene scene;
    return scene;
}
