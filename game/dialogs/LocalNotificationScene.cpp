#include "game/dialogs/LocalNotificationScene.h"

LocalNotificationScene::LocalNotificationScene() : DialogScene(SceneId::LocalNotification)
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
