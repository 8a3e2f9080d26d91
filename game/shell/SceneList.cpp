// The scene manager's part that names the concrete scenes, the start-up loader and the level's
// folders: the scene of every id, the layouts preloaded at start-up, a new window size and the
// level's preparation before its loader runs. The rest of the scene manager is the scene
// framework's (game/scenes/SceneManager.cpp).
#include "game/scenes/SceneManager.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Termination.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/LevelDesc.h"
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
#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "game/map/MapScene.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyLogScene.h"
#include "game/play/GameScene.h"
#include "game/play/StartAlchemyLevelScene.h"
#include "game/play/StartAutoTestScene.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/ResourceBar.h"
#include "game/shell/GameLoader.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/TitleScreen.h"
#include "game/values/CellSize.h"
#include "game/values/LevelId.h"
#include "game/values/SceneId.h"

BaseScene* SceneManager::Scene(int sceneId)
{
    switch (sceneId)
    {
    case SceneId::AddMoney:
        return &TheAddMoneyScene();
    case SceneId::AlchemyLog:
        return &TheAlchemyLogScene();
    case SceneId::BoosterInfo:
        return &TheBoosterInfoScene();
    case SceneId::ContinueGame:
        return &TheContinueGameScene();
    case SceneId::Credits:
        return &TheCreditsScene();
    case SceneId::DailyBonus:
        return &TheDailyBonusScene();
    case SceneId::FacebookConnect:
        return &TheFacebookConnectScene();
    case SceneId::Game:
        return &TheGameScene();
    case SceneId::LevelEnd:
        return &TheLevelEndScene();
    case SceneId::Loading:
        return &TheLoadingScene();
    case SceneId::Map:
        return &TheMapScene();
    case SceneId::Messages:
        return &TheMessagesScene();
    case SceneId::PauseGame:
        return &ThePauseGameScene();
    case SceneId::RateGame:
        return &TheRateGameScene();
    case SceneId::RefillLives:
        return &TheRefillLivesScene();
    case SceneId::SelectBooster:
        return &TheSelectBoosterScene();
    case SceneId::Settings:
        return &TheSettingsScene();
    case SceneId::SpecialOffer:
        return &TheSpecialOfferScene();
    case SceneId::StartAlchemyLevel:
        return &TheStartAlchemyLevelScene();
    case SceneId::StartAutoTest:
        return &TheStartAutoTestScene();
    case SceneId::TitleScreen:
        return &TheTitleScreen();
    case SceneId::WheelOfFortune:
        return &TheWheelOfFortuneScene();
    case SceneId::Comics:
        return &TheComicsScene();
    case SceneId::LocalNotification:
        return &TheLocalNotificationScene();
    case SceneId::QuitGame:
        return &TheQuitGameScene();
    default:
        return nullptr;
    }
}

void SceneManager::LayoutAll()
{
    BaseScene* const scenes[] = {
        &TheGameScene(),           &TheSettingsScene(),          &ThePauseGameScene(),
        &TheRefillLivesScene(),    &TheContinueGameScene(),      &TheMapScene(),
        &TheAddMoneyScene(),       &TheSelectBoosterScene(),     &TheLevelEndScene(),
        &TheMessagesScene(),       &TheCreditsScene(),           &TheRateGameScene(),
        &TheBoosterInfoScene(),    &TheAlchemyLogScene(),        &TheLoadingScene(),
        &TheWheelOfFortuneScene(), &TheFacebookConnectScene(),   &TheDailyBonusScene(),
        &TheSpecialOfferScene(),   &TheStartAlchemyLevelScene(), &TheQuitGameScene(),
    };
    for (BaseScene* scene : scenes)
    {
        // The program is ending: no scene is shown any more.
        if (Engine::Termination::Requested())
        {
            return;
        }
        // The base operation: only the controls are preloaded, no texture is bound.
        scene->BaseScene::Layout(true);
    }
}

namespace
{

void TakeScreenSize()
{
    Engine::Graphics::UpdateScreenSize();
    ComputeCellSize();
    if (Engine::FileSystem::Initialised)
    {
        Engine::TextureManager::LoadAtlases("", "");
    }
}

void ReloadScenes()
{
    // Once the start-up is done every scene lays itself out for the new size.
    if (TheGameLoader().IsDone())
    {
        for (BaseScene* scene : BaseScene::Scenes())
        {
            scene->Reload();
        }
    }
}

} // namespace

void SceneManager::OnResize()
{
    TakeScreenSize();
    ReloadScenes();
}

void SceneManager::OnResizeKeepingScenes()
{
    TakeScreenSize();
    // Before the scenes lay themselves out: the game scene places the board by its mounts.
    GameAnimations::RescaleCache();
    for (BaseScene* scene : BaseScene::Scenes())
    {
        scene->RemakeLayoutAnimation();
    }
    ResourceBar::FitMounts();
    // A level's gradient has a picture of its own for landscape screens.
    TheLevelDesc.OrientGradient();
    ReloadScenes();
    // A level under a dialog keeps its buttons through the dialog: they move with the new size.
    for (BaseScene* scene : BaseScene::Scenes())
    {
        if (auto* level = dynamic_cast<GameScene*>(scene);
            level != nullptr && level->LiesUnderCurrentScene())
        {
            level->CreateOrPlaceControls();
        }
    }
}

void SceneManager::PrepareLevel(const LevelId& id)
{
    const std::string fileName = LevelId::ToFileName(id);
    if (id.kind == LevelKind::Alchemy)
    {
        TheLevelDesc.LoadAlchemy(fileName);
    }
    else
    {
        const LevelPack* pack = LevelPacks::FindByLevelId(id.number);
        const bool expert = pack != nullptr && LevelPack::IsPassed(pack, id);
        TheLevelDesc.Load(fileName, expert);
    }
    AlchemyData::CurrentLevel = AlchemyData::FindLevel(fileName);
}
