#include "game/dialogs/CreditsScene.h"

CreditsScene::CreditsScene() : BaseScene(SceneId::Credits)
{
    DescNames.push_back("common2");
    DescNames.push_back("credits");
    LayoutName = "scene_credits";
}

CreditsScene& TheCreditsScene()
{
    static CreditsScene scene;
    return scene;
}
