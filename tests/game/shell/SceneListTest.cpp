// The assembly's list of the scenes by id, the way every folder names another folder's scene:
// each id of a scene gives the one scene of that id, the same object every time, and an id no
// scene has gives none.
#include "game/scenes/SceneManager.h"

#include "game/dialogs/PauseGameScene.h"
#include "game/map/MapScene.h"
#include "game/play/GameScene.h"
#include "game/scenes/BaseScene.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/TitleScreen.h"
#include "game/values/SceneId.h"

#include <gtest/gtest.h>

namespace
{

TEST(SceneListTest, EverySceneIdGivesItsSceneAndOthersNone)
{
    const int scenes[] = {
        SceneId::AddMoney,          SceneId::AlchemyLog,    SceneId::BoosterInfo,
        SceneId::ContinueGame,      SceneId::Credits,       SceneId::DailyBonus,
        SceneId::FacebookConnect,   SceneId::Game,          SceneId::LevelEnd,
        SceneId::Loading,           SceneId::Map,           SceneId::Messages,
        SceneId::PauseGame,         SceneId::RateGame,      SceneId::RefillLives,
        SceneId::SelectBooster,     SceneId::Settings,      SceneId::SpecialOffer,
        SceneId::StartAlchemyLevel, SceneId::StartAutoTest, SceneId::TitleScreen,
        SceneId::WheelOfFortune,    SceneId::Comics,        SceneId::LocalNotification,
        SceneId::QuitGame,
    };
    for (const int id : scenes)
    {
        SCOPED_TRACE(id);
        BaseScene* scene = SceneManager::Scene(id);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->Id(), id);
        EXPECT_EQ(SceneManager::Scene(id), scene) << "one scene, built once";
    }
    for (const int id : {0, 4, 8, 9, 16, 17, 21, static_cast<int>(SceneId::None), 100})
    {
        EXPECT_EQ(SceneManager::Scene(id), nullptr) << id;
    }
}

// The scenes the other folders switch to are the accessors' own objects; the game scene's id,
// which the decoration editor and the automatic run share, gives the game scene.
TEST(SceneListTest, TheSceneOfAnIdIsTheSceneItsFolderNames)
{
    EXPECT_EQ(SceneManager::Scene(SceneId::Game), &TheGameScene());
    EXPECT_EQ(SceneManager::Scene(SceneId::Map), &TheMapScene());
    EXPECT_EQ(SceneManager::Scene(SceneId::PauseGame), &ThePauseGameScene());
    EXPECT_EQ(SceneManager::Scene(SceneId::Loading), &TheLoadingScene());
    EXPECT_EQ(SceneManager::Scene(SceneId::TitleScreen), &TheTitleScreen());
}

} // namespace
