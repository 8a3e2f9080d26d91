// What the scenes ask of the assembly (game/scenes/SceneRequests.h), carried out on the scenes,
// loaders and folders it names, and by the main loop.
#include "game/shell/AssemblyRequests.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/ContinueGameScene.h"
#include "game/dialogs/RateGameScene.h"
#include "game/dialogs/WheelOfFortuneScene.h"
#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "game/map/MapScene.h"
#include "game/play/AlchemyData.h"
#include "game/play/GameScene.h"
#include "game/play/StartAlchemyLevelScene.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/GameLoader.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainLoop.h"
#include "game/values/CellSize.h"
#include "game/values/LevelId.h"

// One object for the whole program, built on the first call, so its address stays valid once it is
// handed to SceneRequests::Use.
AssemblyRequests& TheAssemblyRequests()
{
    static AssemblyRequests requests;
    return requests;
}

void AssemblyRequests::SetLevelLoader()
{
    TheLoadingScene().SetLevelLoader();
}

void AssemblyRequests::SetMapLoader()
{
    TheLoadingScene().SetMapLoader();
}

void AssemblyRequests::SetLevelLoaderWithTextures()
{
    TheLoadingScene().SetLevelLoaderWithTextures();
}

void AssemblyRequests::SetUpLevelTextures()
{
    LoadingScene::SetUpLevelTextures();
}

std::unique_ptr<BaseLoader> AssemblyRequests::MakeLevelLoader()
{
    // A new loader on each call, owned by the caller.
    return std::make_unique<LevelLoader>();
}

Engine::Point AssemblyRequests::SpinnerPoint()
{
    return LoadingScene::SpinnerPoint();
}

void AssemblyRequests::StartAlchemyLevel(Engine::Point target, BaseScene* parent)
{
    StartAlchemyLevelScene& start = TheStartAlchemyLevelScene();
    // Target and parent are set before the switch, because SwitchTo enters the scene at once when
    // no scene is current.
    start.TargetPoint = target;
    start.Parent = parent;
    SceneManager::SwitchTo(&start);
}

void AssemblyRequests::AskRate(bool survey, BaseScene* parent)
{
    RateGameScene& prompt = TheRateGameScene();
    // The mode is written on every call, since the same prompt object serves both the rating and
    // the survey.
    prompt.SurveyMode = survey;
    prompt.Parent = parent;
    SceneManager::SwitchTo(&prompt);
}

void AssemblyRequests::ResetWheelSpins()
{
    TheWheelOfFortuneScene().Spins = 0;
}

Engine::Point AssemblyRequests::ContinueTutorialPoint()
{
    return TheContinueGameScene().GetTutorialPoint();
}

void AssemblyRequests::SetPlayerAvatarPath(const LevelId& from, const LevelId& to)
{
    MapScene::SetPlayerAvatarPath(from, to);
}

namespace
{

// The part both kinds of resize share. The screen size is taken first, so the steps after it run
// with the new one.
void TakeScreenSize()
{
    Engine::Graphics::UpdateScreenSize();
    ComputeCellSize();
    // A resize that comes before the file system is up skips the atlases.
    if (Engine::FileSystem::Initialised)
    {
        Engine::TextureManager::LoadAtlases("", "");
    }
}

// During start-up this does nothing, so a resize then changes just the sizes and atlases.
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

void AssemblyRequests::OnResize()
{
    TakeScreenSize();
    ReloadScenes();
}

// The order matters: sizes first, then the cached skeletons, layout animations and resource
// mounts, and only then the scenes' own layout, which relies on them.
void AssemblyRequests::OnResizeKeepingScenes()
{
    TakeScreenSize();
    // Before the scenes lay themselves out: the game scene places the board by its mounts.
    GameAnimations::RescaleCache();
    // Unlike ReloadScenes, this loop does not wait for the start-up to be done.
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
        // The cast gives null for scenes of other types, so only a game scene beneath the current
        // one is touched.
        if (auto* level = dynamic_cast<GameScene*>(scene);
            level != nullptr && level->LiesUnderCurrentScene())
        {
            level->CreateOrPlaceControls();
        }
    }
}

// Fills the shared TheLevelDesc, so the level prepared last is the one in place. The file name
// made from the id serves both the description and the alchemy lookup.
void AssemblyRequests::PrepareLevel(const LevelId& id)
{
    const std::string fileName = LevelId::ToFileName(id);
    if (id.kind == LevelKind::Alchemy)
    {
        TheLevelDesc.LoadAlchemy(fileName);
    }
    else
    {
        const LevelPack* pack = LevelPacks::FindByLevelId(id.number);
        // A level that belongs to no pack is loaded in its normal variant.
        const bool expert = pack != nullptr && LevelPack::IsPassed(pack, id);
        TheLevelDesc.Load(fileName, expert);
    }
    // Set for every kind of level, so the result of an earlier alchemy level does not linger.
    AlchemyData::CurrentLevel = AlchemyData::FindLevel(fileName);
}

void AssemblyRequests::Quit()
{
    MainLoop::Quit();
}

void AssemblyRequests::ApplyFullScreen(bool on)
{
    MainLoop::ApplyFullScreen(on);
}

// This and the three steps below are carried out by the main loop. For a new screen they run in
// the order leave, empty, enter: the instances must be let go before the cache that holds their
// skeletons is emptied.
void AssemblyRequests::ReleaseCachedInstanceUsers()
{
    MainLoop::ReleaseCachedInstanceUsers();
}

void AssemblyRequests::LeaveScenesForNewScreen()
{
    MainLoop::LeaveScenesForNewScreen();
}

void AssemblyRequests::EmptySkeletonCache()
{
    MainLoop::EmptySkeletonCache();
}

void AssemblyRequests::EnterLoadingForNewScreen()
{
    MainLoop::EnterLoadingForNewScreen();
}
