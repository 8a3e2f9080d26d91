#include "game/dialogs/MessagesScene.h"

MessagesScene::MessagesScene() : DialogScene(SceneId::Messages)
{
    DescNames.push_back("common2");
    DescNames.push_back("messages");
    DescNames.push_back("scroll");
    LayoutName = "scene_messages";
}

MessagesScene& TheMessagesScene()
{
    static MessagesScene scene;
    return scene;
}
