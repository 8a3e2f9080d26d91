#include "game/dialogs/QuitGameScene.h"

QuitGameScene::QuitGameScene() : BaseScene(SceneId::QuitGame)
{
    DescNames.push_back("common2");
    DescNames.push_back("quitgame");
    LayoutName = "scene_quitgame";
}

QuitGameScene& TheQuitGameScene()
{
    static QuitGameScene scene;
    return scene;
}
