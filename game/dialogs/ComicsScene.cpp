/*
 * Plays the comics as a full-screen scene and then hands over to the loading scene. Entering
 * starts the shared Comics player; each update runs its clock down and asks for the next page at
 * zero, while a click asks for it at once. Draw reads the same page list and index. Leaving
 * through OnBack picks the first level or the map, depending on Settings::FirstLaunch, before it
 * switches scene.
 */
#include "game/dialogs/ComicsScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/dialogs/Comics.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsListener.h"
#include "game/profile/Settings.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/values/LevelId.h"
#include "game/values/SceneId.h"

namespace
{

// The first-launch funnel: 0 when the comics open, 1 when they close.
void ReportFirstLaunchStep(int step)
{
    // The flag is read at each call, so clearing it while the comics are open would drop step 1.
    if (!Settings::FirstLaunch)
    {
        return;
    }
    // Cut to a whole number: 12900 is reported as 12.
    const int seconds = static_cast<int>(Settings::TotalGameTime / 1000);
    Analytics::ForEachListener([&](AnalyticsListener& listener)
                               { listener.OnFTUEStep(step, seconds); });
}

Engine::Point ScreenCentre()
{
    return {Engine::Graphics::ScreenWidth / 2.0f, Engine::Graphics::ScreenHeight / 2.0f};
}

} // namespace

ComicsScene::ComicsScene() : BaseScene(SceneId::Comics)
{
}

ComicsScene& TheComicsScene()
{
    static ComicsScene scene;
    return scene;
}

void ComicsScene::Enter()
{
    Comics::Start();
    ReportFirstLaunchStep(0);
}

void ComicsScene::Leave(bool)
{
    Engine::TextureManager::UnloadAll();
    ReportFirstLaunchStep(1);
}

void ComicsScene::Update()
{
    // NextPage is called at most once per update here, however long the frame was.
    Comics::TimeLeft -= Engine::FrameDeltaMs;
    if (Comics::TimeLeft <= 0.0f)
    {
        Comics::NextPage();
    }
    // Tested outside the timer branch, so it also catches a click that went past the last page:
    // OnTouchUp advances but does not leave the scene.
    if (Comics::Finished())
    {
        OnBack();
    }
}

void ComicsScene::Draw(const float*)
{
    // Once finished, the index is no longer below the page count, and reading Pages with it would
    // go out of range.
    if (Comics::Finished())
    {
        return;
    }
    const ComicsPage& page = Comics::Pages[Comics::PageIndex];
    if (page.Back != nullptr)
    {
        Engine::Graphics::BindTexture(page.Back);
        Engine::Graphics::DrawScreenCover(ScreenCentre(), Engine::ColorWhite);
    }
    Engine::SpineAnimation* animation = GameAnimations::Find(page.Animation, page.Sequence);
    if (animation != nullptr && animation->playing)
    {
        animation->position = ScreenCentre();
        animation->Draw(false, Engine::ColorWhite);
    }
}

void ComicsScene::OnTouchUp(float, float)
{
    Comics::NextPage();
}

bool ComicsScene::OnBack()
{
    if (Settings::FirstLaunch)
    {
        CurrentLevelId = LevelId{1, LevelKind::Match3};
        SceneRequests::Current().PrepareLevel(CurrentLevelId);
        SceneRequests::Current().SetLevelLoaderWithTextures();
    }
    else
    {
        SceneRequests::Current().SetMapLoader();
    }
    SceneManager::SwitchTo(SceneManager::Scene(SceneId::Loading));
    return true;
}
