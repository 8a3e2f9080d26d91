#include "game/dialogs/ContinueGameScene.h"

#include "game/shell/SceneRects.h"

ContinueGameScene::ContinueGameScene()
    : DialogScene(SceneId::ContinueGame, Placement::BelowDiamondsBar)
{
    DescNames.push_back("common2");
    DescNames.push_back("continue");
    DescNames.push_back("resources");
    LayoutName = "scene_continue";
    WantsDiamondsBar = true;
}

Engine::Point ContinueGameScene::GetTutorialPoint() const
{
    return SceneRects::Centre(GetControlRect("rect_tutorial"));
}

ContinueGameScene& TheContinueGameScene()
{
    static ContinueGameScene scene;
    return scene;
}
