#include "game/dialogs/PauseGameScene.h"

PauseGameScene::PauseGameScene() : BaseScene(SceneId::PauseGame)
{
    DescNames.push_back("common2");
    DescNames.push_back("pause");
    LayoutName = "scene_pause";
}

PauseGameScene& ThePauseGameScene()
{
    static PauseGameScene scene;
    return scene;
}
