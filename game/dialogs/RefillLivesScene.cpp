#include "game/dialogs/RefillLivesScene.h"

RefillLivesScene::RefillLivesScene()
    : DialogScene(SceneId::RefillLives, Placement::BelowDiamondsBar)
{
    // The resource bar's button opens this dialog.
    RefillLivesDialog = this;
    DescNames.push_back("common2");
    DescNames.push_back("refilllives");
    DescNames.push_back("resources");
    LayoutName = "scene_refilllives";
    WantsDiamondsBar = true;
    WantsLivesBar = true;
}

RefillLivesScene& TheRefillLivesScene()
{
    static RefillLivesScene scene;
    return scene;
}
