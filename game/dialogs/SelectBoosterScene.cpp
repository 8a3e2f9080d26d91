#include "game/dialogs/SelectBoosterScene.h"

SelectBoosterScene::SelectBoosterScene() : FriendsOnLevelScene(SceneId::SelectBooster)
{
    DescNames.push_back("common2");
    DescNames.push_back("resources");
    DescNames.push_back("sb_le");
    DescNames.push_back("selectbooster");
    LayoutName = "scene_selectbooster";
}

SelectBoosterScene& TheSelectBoosterScene()
{
    static SelectBoosterScene scene;
    return scene;
}
