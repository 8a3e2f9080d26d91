#include "game/dialogs/CreditsScene.h"

CreditsScene::CreditsScene() : DialogScene(SceneId::Credits)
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

void CreditsScene::ForgetButtons()
{
    CreditsList = nullptr;
}
