#include "game/dialogs/FacebookConnectScene.h"

FacebookConnectScene::FacebookConnectScene() : BaseScene(SceneId::FacebookConnect)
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
