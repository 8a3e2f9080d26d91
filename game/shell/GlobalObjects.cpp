#include "game/shell/GlobalObjects.h"

#include "Engine/Files/FileRead.h"
#include "Engine/Platform/Audio/AudioBackend.h"
#include "Engine/Platform/HttpSession.h"
#include "Engine/Platform/MessageQueue.h"
#include "Engine/Platform/PlatformFileReader.h"
#include "Engine/Platform/SdlEventPump.h"
#include "Engine/Services/PlatformHosts.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/BoosterInfoScene.h"
#include "game/dialogs/ComicsScene.h"
#include "game/dialogs/ContinueGameScene.h"
#include "game/dialogs/CreditsScene.h"
#include "game/dialogs/DailyBonusScene.h"
#include "game/dialogs/DailyBonuses.h"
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
#include "game/map/LevelPacks.h"
#include "game/map/LevelPacksProgress.h"
#include "game/map/MapScene.h"
#include "game/map/MapWater.h"
#include "game/play/AlchemyLogScene.h"
#include "game/play/DecalEditorScene.h"
#include "game/play/GameScene.h"
#include "game/play/PlayBoardListener.h"
#include "game/play/RunAutoTestScene.h"
#include "game/play/StartAlchemyLevelScene.h"
#include "game/play/StartAutoTestScene.h"
#include "game/play/Tutorials.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/Buildings.h"
#include "game/profile/GameFacebook.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/LivesRefillTimer.h"
#include "game/profile/RemotePushTimers.h"
#include "game/profile/Settings.h"
#include "game/profile/SpecialOffers.h"
#include "game/profile/achievements/AchievementStars.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/SceneRequests.h"
#include "game/shell/AssemblyRequests.h"
#include "game/shell/GameLoader.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/SceneList.h"
#include "game/shell/TitleScreen.h"
#include "game/values/LevelProgress.h"

#include <memory>

void ConnectGameSceneLinks()
{
    GameScene::Links.SetPlayerAvatarPath = &MapScene::SetPlayerAvatarPath;
    GameScene::Links.SetPassedLevel = [](const LevelId& level)
    { TheMapScene().PassedLevel = level; };
    GameScene::Links.SetOpenedLevel = [](const LevelId& level)
    { TheMapScene().PreviousLastOpenLevel = level; };
}

void RegisterSettingsBlocks()
{
    LivesRefillTimer::RegisterSettingsBlock();
    RemotePushTimers::RegisterSettingsBlock();
    BoosterHost::RegisterSettingsBlock();
    DailyBonuses::RegisterSettingsBlock();
    Buildings::RegisterSettingsBlock();
    Tutorials::RegisterSettingsBlock();
    SpecialOffers::RegisterSettingsBlock();
    LevelPacks::RegisterSettingsBlocks();
}

void ConnectFloors()
{
    SceneRequests::Use(TheAssemblyRequests());
    LevelProgress::Use(TheLevelPacksProgress());
    // The board reports to play: every level record here, every field in the level loader.
    LevelDesc::SetListener(ThePlayBoardListener());
    AchievementStars::OfFinishedLevel = GameScene::StarsOfFinishedLevel;
    BaseScene::TutorialStepCurrent = Tutorials::HasCurrentStep;
}

void ConstructGlobalObjects()
{
    // The scene registry, then the scenes, in registration order: by scene id, the game scene's
    // derived scenes beside it.
    RegisterScenes();
    TheAddMoneyScene();
    TheAlchemyLogScene();
    TheBoosterInfoScene();
    TheContinueGameScene();
    TheCreditsScene();
    TheDailyBonusScene();
    TheFacebookConnectScene();
    TheGameScene();
    TheDecalEditorScene();
    TheRunAutoTestScene();
    TheLevelEndScene();
    TheLoadingScene();
    TheMapScene();
    TheMessagesScene();
    ThePauseGameScene();
    TheRateGameScene();
    TheRefillLivesScene();
    TheSelectBoosterScene();
    TheSettingsScene();
    TheSpecialOfferScene();
    TheStartAlchemyLevelScene();
    TheStartAutoTestScene();
    TheTitleScreen();
    TheWheelOfFortuneScene();
    TheComicsScene();
    TheLocalNotificationScene();
    TheQuitGameScene();
    ConnectGameSceneLinks();
    SelectBoosterScene::ConnectVideoHandlers();
    RefillLivesScene::ConnectVideoHandlers();
    AddMoneyScene::ConnectCardHost();
    MapWater::Init();
    ConnectFloors();
    // Loaders; the start-up loader starts the sound host with the audio device's back-end.
    TheGameLoader().MakeSoundBackend = [] { return std::make_unique<AudioBackend>(); };
    // The settings file's blocks, the settings defaults and the profile's timers, boosters and
    // notifications.
    RegisterSettingsBlocks();
    Settings::SetDefaults();
    TheLivesRefillTimer();
    BoosterHost::Slots();
    TheGameNotifications();
    // The social adapter, so that a provider can attach to it.
    TheGameFacebook();
    // Engine registries and platform queues; the platform reads its own files (the window's .ini
    // file, the cursor) with the file system's limits.
    Engine::SetPlatformFileReader(
        [](const std::string& path, std::vector<uint8_t>& bytes)
        {
            std::string reason;
            return Engine::ReadRegularFile(path, bytes, reason) == Engine::FileReadResult::Read;
        });
    Engine::ThePlatformHosts();
    Engine::TheMessageQueue();
    Engine::TheSdlEventPump();
    // The HTTP session, opened here and closed by the exit teardown.
    Engine::TheHttpSession();
}
