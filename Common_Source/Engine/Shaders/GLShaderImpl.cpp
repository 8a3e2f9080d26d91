/*
 * Builds a GL program from two sources and owns the shader and program names until Destroy. Create
 * compiles both stages, binds attributes, links and then looks up uniforms; attribute slots take
 * effect only at linking, and uniform locations exist only after it. Subclasses hook into those
 * two steps. The uniform setters act on the program in use, so Use comes before them.
 */
#include "Engine/Shaders/GLShaderImpl.h"

#include "Engine/Platform/Log.h"

#include <GL/glew.h>

#include <vector>

namespace Engine
{
// Each precision word becomes an empty macro, so "lowp vec4" reads as "vec4".
const char* const kPrecisionPrefix = "#define lowp \r\n#define mediump \r\n#define highp \r\n";

namespace
{
template <typename GetLength, typename GetLog>
std::string InfoLog(uint32_t id, GetLength getLength, GetLog getLog)
{
    GLint length = 0;
    getLength(id, GL_INFO_LOG_LENGTH, &length);
    // One extra zeroed byte, so that an empty log still yields a valid empty string.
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

bool GLShaderImpl::Create(const std::string& vertexSource, const std::string& fragmentSource,
                          Failure& failure)
{
    std::string vertexLog;
    std::string fragmentLog;
    const bool vertex = CompileShader(vertexSource, GL_VERTEX_SHADER, vertexShader_, vertexLog);
    const bool fragment =
        CompileShader(fragmentSource, GL_FRAGMENT_SHADER, fragmentShader_, fragmentLog);
    program_ = glCreateProgram();
    glAttachShader(program_, vertexShader_);
    glAttachShader(program_, fragmentShader_);
    BindAttributes();
    std::string linkLog;
    const bool linked = Link(linkLog);
    GetUniforms();
    // A stage that failed to compile makes the link fail too, so its log is the one worth
    // reporting; with both broken, the vertex log wins. The GL objects of a failed build stay
    // until Destroy or the destructor frees them.
    if (!vertex || !fragment)
    {
        failure = {vertex ? Failure::Stage::Fragment : Failure::Stage::Vertex,
                   vertex ? fragmentLog : vertexLog};
        return false;
    }
    if (!linked)
    {
        failure = {Failure::Stage::Link, linkLog};
        return false;
    }
    return true;
}

void GLShaderImpl::Destroy()
{
    // Never created (or already destroyed): there is nothing to give back, and without a
    // context there is nobody to give it to.
    if (program_ == 0 && vertexShader_ == 0 && fragmentShader_ == 0)
    {
        return;
    }
    // A shader still attached would only be marked for deletion; once detached, it can go at once.
    glDetachShader(program_, fragmentShader_);
    glDetachShader(program_, vertexShader_);
    glDeleteShader(vertexShader_);
    glDeleteShader(fragmentShader_);
    glDeleteProgram(program_);
    // The names may be reused by the driver; a second Destroy must not free someone else's.
    vertexShader_ = 0;
    fragmentShader_ = 0;
    program_ = 0;
}

void GLShaderImpl::Use()
{
    glUseProgram(program_);
}

void GLShaderImpl::Unuse()
{
    glUseProgram(0);
}

void GLShaderImpl::SetMVP(const Matrix4& matrix)
{
    // GL_FALSE means no transposing: GL reads the 16 floats column by column.
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, matrix.M);
}

void GLShaderImpl::GetUniforms()
{
    mvpLocation_ = UniformLocation("mvp");
}

bool GLShaderImpl::CompileShader(const std::string& source, uint32_t type, uint32_t& id,
                                 std::string& log)
{
    // The name is stored even when compiling fails, so Destroy can still free it.
    id = glCreateShader(type);
    const GLchar* parts[2] = {kPrecisionPrefix, source.c_str()};
    // With null lengths GL reads each part up to its terminating zero, the prefix first.
    glShaderSource(id, 2, parts, nullptr);
    glCompileShader(id);
    GLint status = GL_FALSE;
    glGetShaderiv(id, GL_COMPILE_STATUS, &status);
    if (status == GL_FALSE)
    {
        log = InfoLog(id, glGetShaderiv, glGetShaderInfoLog);
        Log("\nShader compile error: %s\n", log.c_str());
    }
    return status != GL_FALSE;
}

bool GLShaderImpl::Link(std::string& log)
{
    glLinkProgram(program_);
    GLint status = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &status);
    if (status == GL_FALSE)
    {
        log = InfoLog(program_, glGetProgramiv, glGetProgramInfoLog);
        Log("\nShader program compile error: %s\n", log.c_str());
    }
    return status != GL_FALSE;
}

// Gives -1 for a name that is not an active uniform of the linked program; GL silently ignores
// values set at -1.
int GLShaderImpl::UniformLocation(const char* name) const
{
    return glGetUniformLocation(program_, name);
}
} // namespace Engine
