#include "game/dialogs/LocalNotificationScene.h"

LocalNotificationScene::LocalNotificationScene() : BaseScene(30)
{
    DescNames.push_back("common2");
    DescNames.push_back("fbconnect");
    LayoutName = "scene_fbconnect";
}

LocalNotificationScene& TheLocalNotificationScene()
{
    static LocalNotificationScene scene;
    return scene;
}
