#include "game/dialogs/DailyBonusScene.h"

DailyBonusScene::DailyBonusScene() : DialogScene(SceneId::DailyBonus)
{
    DescNames.push_back("common2");
    DescNames.push_back("dailybonus");
    LayoutName = "scene_dailybonus";
}

DailyBonusScene& TheDailyBonusScene()
{
    static DailyBonusScene scene;
    return scene;
}
