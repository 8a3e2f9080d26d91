#include "game/play/RunAutoTestScene.h"

RunAutoTestScene::RunAutoTestScene()
{
}

RunAutoTestScene& TheRunAutoTestScene()
{
    static RunAutoTestScene scene;
    return scene;
}
