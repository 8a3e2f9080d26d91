#pragma once

#include "game/scenes/BaseScene.h"
#include "game/scenes/ZoomPath.h"

#include <memory>

class BaseLoader;

// The start of an alchemy level from the map: for one second the map, its parent, zooms into the
// level's icon with a burst over it and fades away, uncovering the field that the level loader's
// first steps have already made; then the spinner turns while the loader finishes one step a
// frame, and the game scene takes over. The map sets the target point and the parent first.
class StartAlchemyLevelScene : public BaseScene
{
public:
    static constexpr float kZoomMs = 1000.0f;
    static constexpr float kTargetScale = 3.0f;
    // Loader steps done at entry; the third makes the field.
    static constexpr int kStepsAtEnter = 4;

    StartAlchemyLevelScene();
    ~StartAlchemyLevelScene();

    void Enter() override;
    void Leave(bool returningToParent) override;
    void Update() override;
    void Draw(const float* tint) override;
    // The game scene's: the play field.
    void DrawUnder(const float* tint) override;

    // The map through the zoom, fading out from 60 % to 80 % of it.
    void DrawZoom();
    // The map's alpha at the zoom's time: opaque, then linearly gone.
    float MapAlpha() const;
    // The level's textures, then the switch to the game scene.
    void StartLevel();

    // The level icon's position on the map, in map pixels.
    Engine::Point TargetPoint;
    ZoomPath Zoom;
    // Ms left of the zoom phase; the loader phase runs at 0 or less.
    float ZoomTimer = 1.0f;
    std::unique_ptr<BaseLoader> Loader;
    bool SpinnerStarted = false;
};

StartAlchemyLevelScene& TheStartAlchemyLevelScene();
