/*
 * Holds the one SceneRequests object that scenes reach through Current. Until Use plugs in
 * another, this is an object whose methods do nothing and return empty values, so callers need no
 * check for a missing assembly.
 */
#include "game/scenes/SceneRequests.h"

#include "game/scenes/BaseLoader.h"

namespace
{

// No assembly: nothing is carried out.
class NoRequests final : public SceneRequests
{
public:
    void SetLevelLoader() override {}
    void SetMapLoader() override {}
    void SetLevelLoaderWithTextures() override {}
    void SetUpLevelTextures() override {}
    // Without an assembly the caller gets an empty pointer, not a loader that does nothing.
    std::unique_ptr<BaseLoader> MakeLevelLoader() override { return nullptr; }
    Engine::Point SpinnerPoint() override { return {}; }
    void StartAlchemyLevel(Engine::Point, BaseScene*) override {}
    void AskRate(bool, BaseScene*) override {}
    void ResetWheelSpins() override {}
    Engine::Point ContinueTutorialPoint() override { return {}; }
    void SetPlayerAvatarPath(const LevelId&, const LevelId&) override {}
    void PrepareLevel(const LevelId&) override {}
    void OnResize() override {}
    void OnResizeKeepingScenes() override {}
    void Quit() override {}
    void ApplyFullScreen(bool) override {}
    void ReleaseCachedInstanceUsers() override {}
    void LeaveScenesForNewScreen() override {}
    void EmptySkeletonCache() override {}
    void EnterLoadingForNewScreen() override {}
};

// Returns a reference to the pointer itself, so Use can replace it through the same function that
// Current reads.
SceneRequests*& CurrentRequests()
{
    static NoRequests none;
    static SceneRequests* current = &none;
    return current;
}

} // namespace

SceneRequests& SceneRequests::Current()
{
    return *CurrentRequests();
}

void SceneRequests::Use(SceneRequests& requests)
{
    // Only the address is kept: the object must outlive every later call of Current.
    CurrentRequests() = &requests;
}
