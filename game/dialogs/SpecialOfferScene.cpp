#include "game/dialogs/SpecialOfferScene.h"

SpecialOfferScene::SpecialOfferScene() : DialogScene(SceneId::SpecialOffer)
{
    DescNames.push_back("common2");
    DescNames.push_back("resources");
    DescNames.push_back("specialoffer");
    LayoutName = "scene_specialoffer";
}

SpecialOfferScene& TheSpecialOfferScene()
{
    static SpecialOfferScene scene;
    return scene;
}
