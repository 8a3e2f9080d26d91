/*
 * Uploads the water's texture units and its parameter block each time the program is put in use,
 * so a value changed through GetParams takes effect at the next Use.
 */
#include "Engine/Shaders/MapWaterShader.h"

#include <GL/glew.h>

namespace Engine
{
void MapWaterShader::Apply()
{
    // Must come first, because the uniform calls below act on the program in use.
    glUseProgram(program_);
    glUniform1i(bottomTextureLocation_, kBottomUnit);
    glUniform1i(swarmTextureLocation_, kSwarmUnit);
    glUniform1i(waterTextureLocation_, kWaterUnit);
    glUniform4fv(bottomLocation_, 1, params_.bottom);
    glUniform4fv(swarmLocation_, 1, params_.swarm);
    glUniform1f(alphaLocation_, params_.alpha);
}

void MapWaterShader::BindAttributes()
{
    glBindAttribLocation(program_, 0, "a_vertex");
    glBindAttribLocation(program_, 1, "a_texcoord");
}

void MapWaterShader::GetUniforms()
{
    // Without the base call the mvp location would stay -1 and SetMVP would have no effect.
    GLShaderImpl::GetUniforms();
    waterTextureLocation_ = UniformLocation("g_WaterTexture");
    swarmTextureLocation_ = UniformLocation("g_SwarmTexture");
    bottomTextureLocation_ = UniformLocation("g_BottomTexture");
    bottomLocation_ = UniformLocation("g_Bottom");
    swarmLocation_ = UniformLocation("g_Swarm");
    alphaLocation_ = UniformLocation("g_Alpha");
}
} // namespace Engine
