#pragma once

#include "game/scenes/SceneRequests.h"

// The assembly's side of what the scenes ask: the one place besides a scene's own folder that
// names the concrete scenes, the loaders and the level's folders. The composition root plugs it
// in at start.
class AssemblyRequests final : public SceneRequests
{
public:
    void SetLevelLoader() override;
    void SetMapLoader() override;
    void SetLevelLoaderWithTextures() override;
    void SetUpLevelTextures() override;
    std::unique_ptr<BaseLoader> MakeLevelLoader() override;
    Engine::Point SpinnerPoint() override;
    void StartAlchemyLevel(Engine::Point target, BaseScene* parent) override;
    void AskRate(bool survey, BaseScene* parent) override;
    void ResetWheelSpins() override;
    Engine::Point ContinueTutorialPoint() override;
    void SetPlayerAvatarPath(const LevelId& from, const LevelId& to) override;
    void PrepareLevel(const LevelId& id) override;
    void OnResize() override;
    void OnResizeKeepingScenes() override;
    void Quit() override;
    void ApplyFullScreen(bool on) override;
    void ReleaseCachedInstanceUsers() override;
    void LeaveScenesForNewScreen() override;
    void EmptySkeletonCache() override;
    void EnterLoadingForNewScreen() override;
};

AssemblyRequests& TheAssemblyRequests();
