// The requests of game/scenes/SceneRequests.h, carried out on the scenes they name.
#include "game/scenes/SceneRequests.h"

#include "game/dialogs/ContinueGameScene.h"
#include "game/dialogs/RateGameScene.h"
#include "game/dialogs/WheelOfFortuneScene.h"
#include "game/map/MapScene.h"
#include "game/play/StartAlchemyLevelScene.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/LoadingScene.h"

namespace SceneRequests
{

void SetLevelLoader()
{
    TheLoadingScene().SetLevelLoader();
}

void SetMapLoader()
{
    TheLoadingScene().SetMapLoader();
}

void SetLevelLoaderWithTextures()
{
    TheLoadingScene().SetLevelLoaderWithTextures();
}

void SetUpLevelTextures()
{
    LoadingScene::SetUpLevelTextures();
}

// Makes a new loader on each call, and the caller owns it.
std::unique_ptr<BaseLoader> MakeLevelLoader()
{
    return std::make_unique<LevelLoader>();
}

Engine::Point SpinnerPoint()
{
    return LoadingScene::SpinnerPoint();
}

void StartAlchemyLevel(Engine::Point target, BaseScene* parent)
{
    // This is one shared scene, not a fresh one: its target and parent are overwritten on each
    // request, and before the switch, since SwitchTo may enter the scene at once.
    StartAlchemyLevelScene& start = TheStartAlchemyLevelScene();
    start.TargetPoint = target;
    start.Parent = parent;
    SceneManager::SwitchTo(&start);
}

void AskRate(bool survey, BaseScene* parent)
{
    RateGameScene& prompt = TheRateGameScene();
    // Written on every request, or the prompt would keep the mode of the last one.
    prompt.SurveyMode = survey;
    prompt.Parent = parent;
    SceneManager::SwitchTo(&prompt);
}

void ResetWheelSpins()
{
    // Changes only the count in the shared wheel scene; no switch to that scene is requested here.
    TheWheelOfFortuneScene().Spins = 0;
}

Engine::Point ContinueTutorialPoint()
{
    return TheContinueGameScene().GetTutorialPoint();
}

void SetPlayerAvatarPath(const LevelId& from, const LevelId& to)
{
    MapScene::SetPlayerAvatarPath(from, to);
}

} // namespace SceneRequests
