#include "Engine/Shaders/GLDefaultShader.h"

#include <GL/glew.h>

namespace Engine
{
void GLDefaultShader::SetTextureUnit(int unit)
{
    glUniform1i(m_TextureLocation, unit);
}

void GLDefaultShader::SetTextureBound(bool bound)
{
    glUniform1f(m_TextureBindLocation, bound ? 1.0f : 0.0f);
}

void GLDefaultShader::BindAttributes()
{
    glBindAttribLocation(m_Program, 0, "a_vertex");
    glBindAttribLocation(m_Program, 1, "a_texcoord");
    glBindAttribLocation(m_Program, 2, "a_color");
}

void GLDefaultShader::GetUniforms()
{
    GLShaderImpl::GetUniforms();
    m_TextureLocation = UniformLocation("texture");
    m_TextureBindLocation = UniformLocation("texture_bind");
}
} // namespace Engine
