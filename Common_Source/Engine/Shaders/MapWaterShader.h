#pragma once
// The map's water: three textures on units 5, 6 and 7 and a small parameter block that the
// water code fills before drawing.

#include "Engine/Shaders/GLShaderImpl.h"

namespace Engine
{
class MapWaterShader : public GLShaderImpl
{
public:
    // Filled through GetParams; uploaded at every use.
    struct Params
    {
        float swarm[4] = {0, 0, 0, 0};
        float bottom[4] = {0, 0, 0, 0};
        float alpha = 0.0f;
    };

    void Use() override { Apply(); }
    void* GetParams() override { return &params_; }
    void BindAttributes() override;
    void GetUniforms() override;

    static constexpr int kBottomUnit = 5;
    static constexpr int kSwarmUnit = 6;
    static constexpr int kWaterUnit = 7;

private:
    void Apply();

    Params params_;
    int swarmTextureLocation_ = 0;
    int bottomTextureLocation_ = 0;
    int waterTextureLocation_ = 0;
    int bottomLocation_ = 0;
    int swarmLocation_ = 0;
    int alphaLocation_ = 0;
};
} // namespace Engine
