#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Effects/FXBase.h"

#include <string>

namespace Engine
{
class SpineAnimation;

// An effect that plays one skeleton instance of the animation cache. The instance is not owned;
// without one the effect runs on its time alone.
class AnimationFX : public virtual FXBase
{
public:
    ~AnimationFX() override;
    bool IsFinished() override;
    void Draw() override;
    void Start() override;
    // Progress to the factor of the scale change.
    virtual float MapProgress(float progress);

    void SetAnimation(SpineAnimation* instance, const std::string& skin, const std::string& name,
                      Point position, bool loop);

    SpineAnimation* Animation = nullptr;
    std::string SkinName;
    std::string AnimationName;
    bool Loop = false;
    float StartScale = 1.0f;
    float EndScale = 1.0f;
};
} // namespace Engine
