#include "game/play/StartAlchemyLevelScene.h"

StartAlchemyLevelScene::StartAlchemyLevelScene() : BaseScene(SceneId::StartAlchemyLevel)
{
}

StartAlchemyLevelScene& TheStartAlchemyLevelScene()
{
    static StartAlchemyLevelScene scene;
    return scene;
}
