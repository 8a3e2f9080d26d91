/*
 * Adds three fixed attribute slots and two texture uniforms to the base program. The uniform
 * locations are looked up after linking, and the setters act on the program in use, so call Use
 * first.
 */
#include "Engine/Shaders/GLDefaultShader.h"

#include <GL/glew.h>

namespace Engine
{
void GLDefaultShader::SetTextureUnit(int unit)
{
    glUniform1i(textureLocation_, unit);
}

void GLDefaultShader::SetTextureBound(bool bound)
{
    glUniform1f(textureBindLocation_, bound ? 1.0f : 0.0f);
}

void GLDefaultShader::BindAttributes()
{
    glBindAttribLocation(program_, 0, "a_vertex");
    glBindAttribLocation(program_, 1, "a_texcoord");
    glBindAttribLocation(program_, 2, "a_color");
}

void GLDefaultShader::GetUniforms()
{
    GLShaderImpl::GetUniforms();
    textureLocation_ = UniformLocation("texture");
    textureBindLocation_ = UniformLocation("texture_bind");
}
} // namespace Engine
