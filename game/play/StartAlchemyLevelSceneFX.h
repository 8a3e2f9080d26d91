#pragma once

#include "Engine/Effects/AnimationFX.h"

class ZoomPath;

// The burst over the level icon while the start of an alchemy level zooms the map into it, drawn
// in map space through that zoom.
class StartAlchemyLevelSceneFX : public Engine::AnimationFX
{
public:
    explicit StartAlchemyLevelSceneFX(const ZoomPath& zoom) : Zoom(zoom) {}
    void Draw() override;

    // The start scene's, which outlives every effect.
    const ZoomPath& Zoom;
};
