#include "game/play/StartAlchemyLevelScene.h"

#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "game/play/GameFX.h"
#include "game/play/GameScene.h"
#include "game/scenes/BaseLoader.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"

#include <algorithm>

namespace
{

// Single precision just below 0.2: the map is opaque while more than 40 % of the zoom is left.
constexpr float kFadeSpan = 0.19999999f;

} // namespace

StartAlchemyLevelScene::StartAlchemyLevelScene() : BaseScene(SceneId::StartAlchemyLevel)
{
}

StartAlchemyLevelScene::~StartAlchemyLevelScene() = default;

StartAlchemyLevelScene& TheStartAlchemyLevelScene()
{
    static StartAlchemyLevelScene scene;
    return scene;
}

void StartAlchemyLevelScene::Enter()
{
    BaseScene::Show();
    ZoomTimer = kZoomMs;
    const Engine::Point centre{Engine::Graphics::ScreenWidth / 2.0f,
                               Engine::Graphics::ScreenHeight / 2.0f};
    Zoom.Start(centre, TargetPoint, 1.0f, kTargetScale, kZoomMs);
    GameFX::StartAlchemyLevelSceneFX(TargetPoint, Zoom, kZoomMs);
    // The first steps make the field, so that it lies under the fading map from the first frame.
    Loader = SceneRequests::Current().MakeLevelLoader();
    while (Loader->StepIndex < kStepsAtEnter)
    {
        Loader->Step();
    }
    SpinnerStarted = false;
}

void StartAlchemyLevelScene::Leave(bool)
{
    // The map stayed underneath while this scene ran; it leaves with it.
    BaseScene* map = Parent;
    if (map != nullptr)
    {
        map->Leave(false);
    }
    ReleaseLayoutAnimation();
    DestroyControls();
    RequestedState = StateInactive;
    Parent = nullptr;
    GameFX::StopLoadingIndicator(SceneRequests::Current().SpinnerPoint());
}

void StartAlchemyLevelScene::Update()
{
    BaseScene::Update();
    const float dt = Engine::FrameDeltaMs;
    if (ZoomTimer > 0.0f)
    {
        Zoom.Advance(dt);
        ZoomTimer = std::max(0.0f, ZoomTimer - dt);
        return;
    }
    if (!SpinnerStarted)
    {
        GameFX::StartLoadingIndicator(SceneRequests::Current().SpinnerPoint());
        SpinnerStarted = true;
    }
    if (Loader == nullptr)
    {
        return;
    }
    Loader->Step();
    // Later steps run past the end, so the level is started once.
    if (Loader->IsDone())
    {
        StartLevel();
    }
}

void StartAlchemyLevelScene::Draw(const float*)
{
    if (ZoomTimer > 0.0f)
    {
        DrawZoom();
    }
}

void StartAlchemyLevelScene::DrawUnder(const float* tint)
{
    TheGameScene().GameScene::DrawUnder(tint);
}

float StartAlchemyLevelScene::MapAlpha() const
{
    const float left = Zoom.Duration > 0.0f ? Zoom.Time / Zoom.Duration : 0.0f;
    return std::clamp((left - kFadeSpan) / kFadeSpan, 0.0f, 1.0f);
}

void StartAlchemyLevelScene::DrawZoom()
{
    if (Parent == nullptr)
    {
        return;
    }
    const float tint[4] = {1.0f, 1.0f, 1.0f, MapAlpha()};
    Zoom.PushView();
    Parent->DrawUnder(tint);
    Parent->Draw(tint);
    Engine::Graphics::PopViewMatrix();
}

void StartAlchemyLevelScene::StartLevel()
{
    SceneRequests::Current().SetUpLevelTextures();
    SceneManager::SwitchTo(&TheGameScene());
}
