// The assembly's list of the scenes: each id with the way to build its scene on first use, in
// registration order, and the scenes whose layouts are preloaded at start-up.
#include "game/shell/SceneList.h"

#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/BoosterInfoScene.h"
#include "game/dialogs/ComicsScene.h"
#include "game/dialogs/ContinueGameScene.h"
#include "game/dialogs/CreditsScene.h"
#include "game/dialogs/DailyBonusScene.h"
#include "game/dialogs/FacebookConnectScene.h"
#include "game/dialogs/LocalNotificationScene.h"
#include "game/dialogs/MessagesScene.h"
#include "game/dialogs/PauseGameScene.h"
#include "game/dialogs/QuitGameScene.h"
#include "game/dialogs/RateGameScene.h"
#include "game/dialogs/RefillLivesScene.h"
#include "game/dialogs/SelectBoosterScene.h"
#include "game/dialogs/SettingsScene.h"
#include "game/dialogs/SpecialOfferScene.h"
#include "game/dialogs/WheelOfFortuneScene.h"
#include "game/map/LevelEndScene.h"
#include "game/map/MapScene.h"
#include "game/play/AlchemyLogScene.h"
#include "game/play/GameScene.h"
#include "game/play/StartAlchemyLevelScene.h"
#include "game/play/StartAutoTestScene.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/TitleScreen.h"
#include "game/values/SceneId.h"

namespace
{

template <auto Accessor> BaseScene& Built()
{
    return Accessor();
}

} // namespace

void RegisterScenes()
{
    SceneManager::AddScene(SceneId::AddMoney, Built<TheAddMoneyScene>);
    SceneManager::AddScene(SceneId::AlchemyLog, Built<TheAlchemyLogScene>);
    SceneManager::AddScene(SceneId::BoosterInfo, Built<TheBoosterInfoScene>);
    SceneManager::AddScene(SceneId::ContinueGame, Built<TheContinueGameScene>);
    SceneManager::AddScene(SceneId::Credits, Built<TheCreditsScene>);
    SceneManager::AddScene(SceneId::DailyBonus, Built<TheDailyBonusScene>);
    SceneManager::AddScene(SceneId::FacebookConnect, Built<TheFacebookConnectScene>);
    SceneManager::AddScene(SceneId::Game, Built<TheGameScene>);
    SceneManager::AddScene(SceneId::LevelEnd, Built<TheLevelEndScene>);
    SceneManager::AddScene(SceneId::Loading, Built<TheLoadingScene>);
    SceneManager::AddScene(SceneId::Map, Built<TheMapScene>);
    SceneManager::AddScene(SceneId::Messages, Built<TheMessagesScene>);
    SceneManager::AddScene(SceneId::PauseGame, Built<ThePauseGameScene>);
    SceneManager::AddScene(SceneId::RateGame, Built<TheRateGameScene>);
    SceneManager::AddScene(SceneId::RefillLives, Built<TheRefillLivesScene>);
    SceneManager::AddScene(SceneId::SelectBooster, Built<TheSelectBoosterScene>);
    SceneManager::AddScene(SceneId::Settings, Built<TheSettingsScene>);
    SceneManager::AddScene(SceneId::SpecialOffer, Built<TheSpecialOfferScene>);
    SceneManager::AddScene(SceneId::StartAlchemyLevel, Built<TheStartAlchemyLevelScene>);
    SceneManager::AddScene(SceneId::StartAutoTest, Built<TheStartAutoTestScene>);
    SceneManager::AddScene(SceneId::TitleScreen, Built<TheTitleScreen>);
    SceneManager::AddScene(SceneId::WheelOfFortune, Built<TheWheelOfFortuneScene>);
    SceneManager::AddScene(SceneId::Comics, Built<TheComicsScene>);
    SceneManager::AddScene(SceneId::LocalNotification, Built<TheLocalNotificationScene>);
    SceneManager::AddScene(SceneId::QuitGame, Built<TheQuitGameScene>);
    // The base operation preloads only their controls, binding no texture.
    SceneManager::SetPreloadedLayouts({
        SceneId::Game,           SceneId::Settings,          SceneId::PauseGame,
        SceneId::RefillLives,    SceneId::ContinueGame,      SceneId::Map,
        SceneId::AddMoney,       SceneId::SelectBooster,     SceneId::LevelEnd,
        SceneId::Messages,       SceneId::Credits,           SceneId::RateGame,
        SceneId::BoosterInfo,    SceneId::AlchemyLog,        SceneId::Loading,
        SceneId::WheelOfFortune, SceneId::FacebookConnect,   SceneId::DailyBonus,
        SceneId::SpecialOffer,   SceneId::StartAlchemyLevel, SceneId::QuitGame,
    });
}
