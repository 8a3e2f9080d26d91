#include "game/play/GameScene.h"

GameScene::GameScene() : BaseScene(11)
{
    DescNames.push_back("gamescene");
    DescNames.push_back("levelgoal");
    DescNames.push_back("common2");
    DescNames.push_back("alchemy");
    DescNames.push_back("resources");
    LayoutName = "scene_gamescene";
}

GameScene& TheGameScene()
{
    static GameScene scene;
    return scene;
}
