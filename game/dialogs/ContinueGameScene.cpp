#include "game/dialogs/ContinueGameScene.h"

ContinueGameScene::ContinueGameScene()
    : DialogScene(SceneId::ContinueGame, Placement::BelowDiamondsBar)
{
    DescNames.push_back("common2");
    DescNames.push_back("continue");
    DescNames.push_back("resources");
    LayoutName = "scene_continue";
    WantsDiamondsBar = true;
}

ContinueGameScene& TheContinueGameScene()
{
    static ContinueGameScene scene;
    return scene;
}
