#include "game/play/StartAlchemyLevelScene.h"

StartAlchemyLevelScene::StartAlchemyLevelScene() : BaseScene(25)
{
}

StartAlchemyLevelScene& TheStartAlchemyLevelScene()
{
    static StartAlchemyLevelScene scene;
    return scene;
}
