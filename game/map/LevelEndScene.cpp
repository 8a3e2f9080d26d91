#include "game/map/LevelEndScene.h"

LevelEndScene::LevelEndScene() : FriendsOnLevelScene(SceneId::LevelEnd)
{
    DescNames.push_back("common2");
    DescNames.push_back("resources");
    DescNames.push_back("sb_le");
    DescNames.push_back("levelend");
    LayoutName = "scene_levelend";
}

LevelEndScene& TheLevelEndScene()
{
    static LevelEndScene scene;
    return scene;
}
