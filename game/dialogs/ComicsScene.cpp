#include "game/dialogs/ComicsScene.h"

ComicsScene::ComicsScene() : BaseScene(SceneId::Comics)
{
}

ComicsScene& TheComicsScene()
{
    static ComicsScene scene;
    return scene;
}
