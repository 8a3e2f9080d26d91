#include "Engine/Shaders/MapWaterShader.h"

#include <GL/glew.h>

namespace Engine
{
void MapWaterShader::Apply()
{
    glUseProgram(m_Program);
    glUniform1i(m_BottomTextureLocation, kBottomUnit);
    glUniform1i(m_SwarmTextureLocation, kSwarmUnit);
    glUniform1i(m_WaterTextureLocation, kWaterUnit);
    glUniform4fv(m_BottomLocation, 1, m_Params.bottom);
    glUniform4fv(m_SwarmLocation, 1, m_Params.swarm);
    glUniform1f(m_AlphaLocation, m_Params.alpha);
}

void MapWaterShader::BindAttributes()
{
    glBindAttribLocation(m_Program, 0, "a_vertex");
    glBindAttribLocation(m_Program, 1, "a_texcoord");
}

void MapWaterShader::GetUniforms()
{
    GLShaderImpl::GetUniforms();
    m_WaterTextureLocation = UniformLocation("g_WaterTexture");
    m_SwarmTextureLocation = UniformLocation("g_SwarmTexture");
    m_BottomTextureLocation = UniformLocation("g_BottomTexture");
    m_BottomLocation = UniformLocation("g_Bottom");
    m_SwarmLocation = UniformLocation("g_Swarm");
    m_AlphaLocation = UniformLocation("g_Alpha");
}
} // namespace Engine
