#include "game/dialogs/SelectBoosterScene.h"

#include "game/shell/LevelId.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/SceneManager.h"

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

void SelectBoosterScene::Enter()
{
    SceneManager::PrepareLevel(CurrentLevelId);
    TheLoadingScene().SetLevelLoaderWithTextures();
    SceneManager::SwitchTo(&TheLoadingScene());
}
