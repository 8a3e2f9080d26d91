#include "game/dialogs/SettingsScene.h"

SettingsScene::SettingsScene() : BaseScene(SceneId::Settings)
{
    DescNames.push_back("common2");
    DescNames.push_back("settings");
    LayoutName = "scene_settings";
}

SettingsScene& TheSettingsScene()
{
    static SettingsScene scene;
    return scene;
}
