#include "game/shell/LoadingScene.h"

LoadingScene::LoadingScene() : BaseScene(13)
{
}

LoadingScene& TheLoadingScene()
{
    static LoadingScene scene;
    return scene;
}
