#include "Engine/Shaders/GLShaderImpl.h"

#include "Engine/Platform/Log.h"

#include <GL/glew.h>

#include <vector>

namespace Engine
{
const char* const kPrecisionPrefix = "#define lowp \r\n#define mediump \r\n#define highp \r\n";

namespace
{
template <typename GetLength, typename GetLog>
std::string InfoLog(uint32_t id, GetLength getLength, GetLog getLog)
{
    GLint length = 0;
    getLength(id, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    if (length > 0)
    {
        getLog(id, length, nullptr, text.data());
    }
    return text.data();
}
} // namespace

GLShaderImpl::~GLShaderImpl()
{
    GLShaderImpl::Destroy();
}

void GLShaderImpl::Create(const std::string& vertexSource, const std::string& fragmentSource)
{
    CompileShader(vertexSource, GL_VERTEX_SHADER, m_VertexShader);
    CompileShader(fragmentSource, GL_FRAGMENT_SHADER, m_FragmentShader);
    m_Program = glCreateProgram();
    glAttachShader(m_Program, m_VertexShader);
    glAttachShader(m_Program, m_FragmentShader);
    BindAttributes();
    Link();
    GetUniforms();
}

void GLShaderImpl::Destroy()
{
    // Never created (or already destroyed): there is nothing to give back, and without a
    // context there is nobody to give it to.
    if (m_Program == 0 && m_VertexShader == 0 && m_FragmentShader == 0)
    {
        return;
    }
    glDetachShader(m_Program, m_FragmentShader);
    glDetachShader(m_Program, m_VertexShader);
    glDeleteShader(m_VertexShader);
    glDeleteShader(m_FragmentShader);
    glDeleteProgram(m_Program);
    // The names may be reused by the driver; a second Destroy must not free someone else's.
    m_VertexShader = 0;
    m_FragmentShader = 0;
    m_Program = 0;
}

void GLShaderImpl::Use()
{
    glUseProgram(m_Program);
}

void GLShaderImpl::Unuse()
{
    glUseProgram(0);
}

void GLShaderImpl::SetMVP(const Matrix4& matrix)
{
    glUniformMatrix4fv(m_MvpLocation, 1, GL_FALSE, matrix.M);
}

void GLShaderImpl::GetUniforms()
{
    m_MvpLocation = UniformLocation("mvp");
}

void GLShaderImpl::CompileShader(const std::string& source, uint32_t type, uint32_t& id)
{
    id = glCreateShader(type);
    const GLchar* parts[2] = {kPrecisionPrefix, source.c_str()};
    glShaderSource(id, 2, parts, nullptr);
    glCompileShader(id);
    GLint status = GL_FALSE;
    glGetShaderiv(id, GL_COMPILE_STATUS, &status);
    if (status == GL_FALSE)
    {
        std::string text = InfoLog(id, glGetShaderiv, glGetShaderInfoLog);
        Log("\nShader compile error: %s\n", text.c_str());
    }
}

void GLShaderImpl::Link()
{
    glLinkProgram(m_Program);
    GLint status = GL_FALSE;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &status);
    if (status == GL_FALSE)
    {
        std::string text = InfoLog(m_Program, glGetProgramiv, glGetProgramInfoLog);
        Log("\nShader program compile error: %s\n", text.c_str());
    }
}

int GLShaderImpl::UniformLocation(const char* name) const
{
    return glGetUniformLocation(m_Program, name);
}
} // namespace Engine
