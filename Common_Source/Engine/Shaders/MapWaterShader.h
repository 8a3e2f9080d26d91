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
    void* GetParams() override { return &m_Params; }
    void BindAttributes() override;
    void GetUniforms() override;

    static constexpr int kBottomUnit = 5;
    static constexpr int kSwarmUnit = 6;
    static constexpr int kWaterUnit = 7;

private:
    void Apply();

    Params m_Params;
    int m_SwarmTextureLocation = 0;
    int m_BottomTextureLocation = 0;
    int m_WaterTextureLocation = 0;
    int m_BottomLocation = 0;
    int m_SwarmLocation = 0;
    int m_AlphaLocation = 0;
};
} // namespace Engine
