#include "game/dialogs/FacebookConnectScene.h"

FacebookConnectScene::FacebookConnectScene()
    : DialogScene(SceneId::FacebookConnect, Placement::BelowDiamondsBar)
{
    DescNames.push_back("common2");
    DescNames.push_back("fbconnect");
    LayoutName = "scene_fbconnect";
    WantsDiamondsBar = true;
    WantsLivesBar = true;
}

FacebookConnectScene& TheFacebookConnectScene()
{
    static FacebookConnectScene scene;
    return scene;
}
