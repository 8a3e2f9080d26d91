#include "game/dialogs/ComicsScene.h"

ComicsScene::ComicsScene() : BaseScene(29)
{
}

ComicsScene& TheComicsScene()
{
    static ComicsScene scene;
    return scene;
}
