#include "Engine/Render/RendererOpenGL.h"

#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Shaders/ShaderRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

namespace Engine
{
namespace
{
constexpr GLsizei kVertexStride = sizeof(Vertex);

GLuint ToGLName(int id)
{
    // -1 names no texture; GL's own "no texture" is 0.
    return id < 0 ? 0u : static_cast<GLuint>(id);
}

void UploadTextureImage(int width, int height, const void* pixels, int format, int mipmaps,
                        PFNGLGENERATEMIPMAPPROC generateMipmap)
{
    switch (format)
    {
    case PixelFormat::Rgb:
    case PixelFormat::Rgb2:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
        break;
    case PixelFormat::Rgba:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
        break;
    case PixelFormat::Rgba4444:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA,
                     GL_UNSIGNED_SHORT_4_4_4_4, pixels);
        break;
    case PixelFormat::Alpha:
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        break;
    default:
        return;
    }
    if (mipmaps > 0 && generateMipmap != nullptr)
    {
        generateMipmap(GL_TEXTURE_2D);
    }
}

// Truncated toward zero; a channel a little outside 0..1 (a fade overshooting) stays at the
// nearest end instead of wrapping round.
uint8_t ChannelToByte(float channel)
{
    float scaled = channel * 255.0f;
    if (!(scaled > 0.0f))
    {
        return 0;
    }
    return scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
}

void SetAttribute(int location, GLint size, GLenum type, size_t offset)
{
    if (location < 0)
    {
        return;
    }
    glVertexAttribPointer(static_cast<GLuint>(location), size, type, GL_FALSE, kVertexStride,
                          reinterpret_cast<const void*>(offset));
    glEnableVertexAttribArray(static_cast<GLuint>(location));
}

void DisableAttribute(int location)
{
    if (location >= 0)
    {
        glDisableVertexAttribArray(static_cast<GLuint>(location));
    }
}

bool SameMatrix(const Matrix4& a, const Matrix4& b)
{
    return std::memcmp(a.M, b.M, sizeof(a.M)) == 0;
}

// Screen x depends on x alone and screen y on y alone, without perspective.
bool ScalesAndMovesOnly(const Matrix4& m)
{
    return m.M[1] == 0.0f && m.M[4] == 0.0f && m.M[8] == 0.0f && m.M[9] == 0.0f && m.M[3] == 0.0f &&
           m.M[7] == 0.0f && m.M[11] == 0.0f && m.M[15] == 1.0f;
}

void ApplyColorMask(int mask)
{
    switch (mask)
    {
    case 0:
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        break;
    case 1:
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        break;
    case 2:
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        break;
    case 3:
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        break;
    default:
        break;
    }
}

void ApplySwitch(GLenum capability, int on)
{
    on != 0 ? glEnable(capability) : glDisable(capability);
}

// Whether an item of the state is set and differs from what GL has; GL then has it.
bool Takes(int& applied, int wanted)
{
    if (wanted == DrawState::kUnset || wanted == applied)
    {
        return false;
    }
    applied = wanted;
    return true;
}
} // namespace

bool RendererOpenGL::CollectDraws = true;
bool RendererOpenGL::DrawOpaqueFirst = true;
bool RendererOpenGL::LeaveOutClearTexels = true;
bool RendererOpenGL::KeepSteadyBackdrop = true;

GLenum BlendFactorToGL(int factor, bool source)
{
    switch (factor)
    {
    case 0:
        return GL_ZERO;
    case 1:
        return GL_ONE;
    case 2:
        return GL_SRC_COLOR;
    case 3:
        return GL_ONE_MINUS_SRC_COLOR;
    case 4:
        return GL_DST_COLOR;
    case 5:
        return GL_ONE_MINUS_DST_COLOR;
    case 6:
        return GL_SRC_ALPHA;
    case 7:
        return GL_ONE_MINUS_SRC_ALPHA;
    case 8:
        return GL_DST_ALPHA;
    case 9:
        return GL_ONE_MINUS_DST_ALPHA;
    default:
        return source ? GL_ONE : GL_ZERO;
    }
}

RendererOpenGL::RendererOpenGL() = default;
RendererOpenGL::~RendererOpenGL() = default;

bool RendererOpenGL::Init()
{
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    if (extensions != nullptr)
    {
        extensions_ = reinterpret_cast<const char*>(extensions);
    }
    ShaderRegistry::SetTextureUnit(0);
    indexBuffer_ = 0;
    vertexBuffer_ = 0;
    batcher_.Flush([](const DrawBatcher::Run&) {});
    collecting_ = false;
    wanted_ = DrawState{};
    applied_ = DrawState{};
    scissor_ = DrawState::kUnset;
    UpdateDepthMapping();
    // Made again on the same context (the loader's step does); a context is only ever replaced
    // after Shutdown, which deletes the picture.
    DeleteBackdropTarget();
    UseCoreFramebufferCalls();
    // The kept picture is drawn as Mesa draws a window, which other drivers need not do; and a
    // name GL hands out need not be a call the context has.
    const GLubyte* version = glGetString(GL_VERSION);
    const bool mesa =
        version != nullptr && std::strstr(reinterpret_cast<const char*>(version), "Mesa");
    drawsLikeTheWindow_ = mesa && glClipControl != nullptr &&
                          extensions_.find("GL_ARB_clip_control") != std::string::npos;
    backdropRefused_ = false;
    backdrop_.Forget();
    firstRunsToCome_ = false;
    return true;
}

void RendererOpenGL::UseCoreFramebufferCalls()
{
    fbo_.genRenderbuffers = glGenRenderbuffers;
    fbo_.deleteRenderbuffers = glDeleteRenderbuffers;
    fbo_.bindRenderbuffer = glBindRenderbuffer;
    fbo_.renderbufferStorage = glRenderbufferStorage;
    fbo_.genFramebuffers = glGenFramebuffers;
    fbo_.deleteFramebuffers = glDeleteFramebuffers;
    fbo_.bindFramebuffer = glBindFramebuffer;
    fbo_.framebufferTexture2D = glFramebufferTexture2D;
    fbo_.framebufferRenderbuffer = glFramebufferRenderbuffer;
    fbo_.checkFramebufferStatus = glCheckFramebufferStatus;
    fbo_.getFramebufferAttachmentParameteriv = glGetFramebufferAttachmentParameteriv;
    fbo_.generateMipmap = glGenerateMipmap;
    fbo_.blitFramebuffer = glBlitFramebuffer;
}

void RendererOpenGL::Shutdown()
{
    batcher_.Flush([](const DrawBatcher::Run&) {});
    collecting_ = false;
    Shader* current = ShaderRegistry::Current();
    if (current != nullptr && current->impl != nullptr)
    {
        current->impl->Unuse();
    }
    ShaderRegistry::Unselect();
    ShaderRegistry::DeleteAll();
    ShaderRegistry::ClearUploadFlags();
    DeleteBackdropTarget();
    backdrop_.Forget();
    if (indexBuffer_ != 0)
    {
        glDeleteBuffers(1, &indexBuffer_);
    }
    if (vertexBuffer_ != 0)
    {
        glDeleteBuffers(1, &vertexBuffer_);
    }
    indexBuffer_ = 0;
    vertexBuffer_ = 0;
}

void RendererOpenGL::Clear(const Color& color)
{
    FlushRuns();
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (firstRunsToCome_)
    {
        frameClear_ = color;
    }
}

void RendererOpenGL::BeginFrame()
{
    FlushRuns();
    collecting_ = CollectDraws;
    firstRunsToCome_ = collecting_;
    frameClear_.reset();
    depthCleared_ = false;
    depthDraws_ = 0;
    depthOrdered_ = depthMapped_;
}

void RendererOpenGL::EndFrame()
{
    FlushRuns();
    collecting_ = false;
    firstRunsToCome_ = false;
}

void RendererOpenGL::BindTexture(Texture* texture, int unit)
{
    // The collected draws sample unit 0 alone; a mesh's textures on other units stay bound
    // until it is drawn.
    if (unit == 0)
    {
        FlushRuns();
        wantedShare_ = 0.0f;
    }
    const int id = texture != nullptr ? texture->ResolvedGLId() : -1;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, ToGLName(id));
    activeUnit_ = unit;
    if (unit == 0)
    {
        wanted_.texture = applied_.texture = id;
    }
}

void RendererOpenGL::SetTexture(Texture* texture)
{
    int id = texture != nullptr ? texture->ResolvedGLId() : -1;
    wanted_.texture = id;
    wanted_.textureBound = id != -1 ? 1 : 0;
    // A sprite of an atlas has its own share, set when its page is loaded.
    wantedShare_ = texture != nullptr ? texture->opaqueShare : 1.0f;
    if (collecting_)
    {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    activeUnit_ = 0;
    ShaderRegistry::SetTextureBound(id != -1);
    glBindTexture(GL_TEXTURE_2D, ToGLName(id));
    applied_.texture = wanted_.texture;
    applied_.textureBound = wanted_.textureBound;
}

int RendererOpenGL::CreateTexture(int width, int height, const void* pixels, int format, int wrap,
                                  int mipmaps)
{
    FlushRuns();
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0)
    {
        return -1;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    StampTexture(static_cast<int>(name));
    if (activeUnit_ == 0)
    {
        wanted_.texture = applied_.texture = static_cast<int>(name);
        wantedShare_ = 0.0f;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps > 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    SetTextureWrap(wrap);
    if (format == PixelFormat::Pvrtc2 || format == PixelFormat::Pvrtc4)
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    else
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        UploadTextureImage(width, height, pixels, format, mipmaps, fbo_.generateMipmap);
    }
    return static_cast<int>(name);
}

void RendererOpenGL::DeleteTexture(Texture* texture)
{
    if (texture == nullptr || texture->atlas != nullptr)
    {
        return;
    }
    if (texture->glId != -1)
    {
        FlushRuns();
        GLuint name = ToGLName(texture->glId);
        glDeleteTextures(1, &name);
        StampTexture(texture->glId);
        // GL binds none where the deleted texture was bound.
        if (applied_.texture == texture->glId)
        {
            wanted_.texture = applied_.texture = -1;
        }
    }
    texture->glId = -1;
}

bool RendererOpenGL::IsNPOTSupported()
{
    static const char* const kNames[] = {"GL_APPLE_texture_2D_limited_npot",
                                         "GL_NV_texture_npot_2D_mipmap", "GL_OES_texture_npot",
                                         "GL_ARB_texture_non_power_of_two"};
    for (const char* name : kNames)
    {
        if (extensions_.find(name) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

void RendererOpenGL::BeginRenderTarget(Texture* texture)
{
    if (!framebufferObjects_ || texture == nullptr)
    {
        return;
    }
    FlushRuns();
    StampTexture(texture->ResolvedGLId());
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    renderTargets_.push_back(
        {framebuffer, static_cast<float>(viewport[2]), static_cast<float>(viewport[3])});
    if (texture->framebufferId != 0)
    {
        fbo_.bindFramebuffer(GL_FRAMEBUFFER, texture->framebufferId);
    }
    else
    {
        GLuint id = 0;
        fbo_.genFramebuffers(1, &id);
        texture->framebufferId = id;
        fbo_.bindFramebuffer(GL_FRAMEBUFFER, id);
        fbo_.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                  ToGLName(texture->ResolvedGLId()), 0);
    }
    glViewport(0, 0, texture->imageWidth, texture->imageHeight);
}

void RendererOpenGL::EndRenderTarget()
{
    if (!framebufferObjects_ || renderTargets_.empty())
    {
        return;
    }
    FlushRuns();
    RenderTarget top = renderTargets_.back();
    fbo_.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(top.framebuffer));
    glViewport(0, 0, static_cast<GLsizei>(top.viewportWidth),
               static_cast<GLsizei>(top.viewportHeight));
    renderTargets_.pop_back();
}

void RendererOpenGL::SetModelMatrix(const Matrix4& matrix)
{
    if (!SameMatrix(matrix, model_))
    {
        FlushRuns();
    }
    model_ = matrix;
    UpdateDepthMapping();
    ShaderRegistry::SetModelMatrix(matrix);
}

void RendererOpenGL::SetViewMatrix(const Matrix4& matrix)
{
    if (!SameMatrix(matrix, view_))
    {
        FlushRuns();
    }
    view_ = matrix;
    UpdateDepthMapping();
    ShaderRegistry::SetViewMatrix(matrix);
}

void RendererOpenGL::SetProjectionMatrix(const Matrix4& matrix)
{
    if (!SameMatrix(matrix, projection_))
    {
        FlushRuns();
    }
    projection_ = matrix;
    UpdateDepthMapping();
    ShaderRegistry::SetProjectionMatrix(matrix);
}

void RendererOpenGL::SetTextureWrap(int wrap)
{
    GLint mode = 0;
    switch (wrap)
    {
    case 0:
        mode = GL_CLAMP_TO_EDGE;
        break;
    case 1:
        mode = GL_REPEAT;
        break;
    case 2:
        mode = GL_MIRRORED_REPEAT;
        break;
    default:
        return;
    }
    // The wrap belongs to the bound texture, which collected draws may sample.
    FlushRuns();
    StampTexture(activeUnit_ == 0 ? applied_.texture : DrawState::kUnset);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

void RendererOpenGL::SetColorMask(int mask)
{
    if (mask < 0 || mask > 3)
    {
        return;
    }
    wanted_.colorMask = mask;
    if (!collecting_)
    {
        Apply(wanted_);
    }
}

void RendererOpenGL::SetBlendFunc(int source, int destination)
{
    wanted_.blendSource = source;
    wanted_.blendDestination = destination;
    if (!collecting_)
    {
        Apply(wanted_);
    }
}

void RendererOpenGL::SetAuxState(int, int)
{
}

void RendererOpenGL::SetDepthFunc(int function)
{
    static const GLenum kFunctions[] = {GL_NEVER, GL_ALWAYS, GL_EQUAL,   GL_NOTEQUAL,
                                        GL_LESS,  GL_LEQUAL, GL_GREATER, GL_GEQUAL};
    if (function >= 0 && function < 8)
    {
        FlushRuns();
        depthFunction_ = kFunctions[function];
        glDepthFunc(kFunctions[function]);
    }
}

void RendererOpenGL::SetState(int index, bool on)
{
    switch (index)
    {
    case RenderState::DepthTest:
        wanted_.depthTest = on ? 1 : 0;
        break;
    case RenderState::DepthWrite:
        wanted_.depthWrite = on ? 1 : 0;
        break;
    case RenderState::Blend:
        wanted_.blend = on ? 1 : 0;
        break;
    default:
        return;
    }
    if (!collecting_)
    {
        Apply(wanted_);
    }
}

void RendererOpenGL::Apply(const DrawState& state)
{
    if (Takes(applied_.texture, state.texture))
    {
        glActiveTexture(GL_TEXTURE0);
        activeUnit_ = 0;
        glBindTexture(GL_TEXTURE_2D, ToGLName(state.texture));
    }
    if (Takes(applied_.textureBound, state.textureBound))
    {
        ShaderRegistry::SetTextureBound(state.textureBound != 0);
    }
    const bool source = Takes(applied_.blendSource, state.blendSource);
    if (Takes(applied_.blendDestination, state.blendDestination) || source)
    {
        glBlendFunc(BlendFactorToGL(applied_.blendSource, true),
                    BlendFactorToGL(applied_.blendDestination, false));
    }
    if (Takes(applied_.colorMask, state.colorMask))
    {
        ApplyColorMask(state.colorMask);
    }
    if (Takes(applied_.depthTest, state.depthTest))
    {
        ApplySwitch(GL_DEPTH_TEST, state.depthTest);
    }
    if (Takes(applied_.depthWrite, state.depthWrite))
    {
        glDepthMask(state.depthWrite != 0 ? GL_TRUE : GL_FALSE);
    }
    if (Takes(applied_.blend, state.blend))
    {
        ApplySwitch(GL_BLEND, state.blend);
    }
}

void RendererOpenGL::SetScissor(const Rect& rect)
{
    float width = std::fabs(rect.x0 - rect.x1);
    float height = std::fabs(rect.y0 - rect.y1);
    const int box[4] = {static_cast<GLint>(rect.x0),
                        static_cast<GLint>(static_cast<float>(GetHeight()) - rect.y0 - height),
                        static_cast<GLsizei>(width), static_cast<GLsizei>(height)};
    if (scissor_ != 1 || !std::equal(box, box + 4, scissorBox_))
    {
        FlushRuns();
    }
    scissor_ = 1;
    std::copy(box, box + 4, scissorBox_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
}

void RendererOpenGL::DisableScissor()
{
    if (scissor_ != 0)
    {
        FlushRuns();
    }
    scissor_ = 0;
    glDisable(GL_SCISSOR_TEST);
}

void RendererOpenGL::SetFullViewport()
{
    FlushRuns();
    glViewport(0, 0, GetWidth(), GetHeight());
}

uint8_t* RendererOpenGL::ColorToBytes(uint8_t* out, const Color& color)
{
    out[0] = ChannelToByte(color.r);
    out[1] = ChannelToByte(color.g);
    out[2] = ChannelToByte(color.b);
    out[3] = ChannelToByte(color.a);
    return out;
}

uint8_t* RendererOpenGL::SwapRedBlue(uint8_t* out, const uint8_t* in)
{
    uint8_t red = in[0];
    out[0] = in[2];
    out[1] = in[1];
    out[2] = red;
    out[3] = in[3];
    return out;
}

void RendererOpenGL::UploadVertices(const Vertex* vertices, int count, int shader)
{
    if (vertexBuffer_ == 0)
    {
        glGenBuffers(1, &vertexBuffer_);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * kVertexStride, vertices,
                 GL_STREAM_DRAW);
    ShaderRegistry::Select(shader);
    Shader* current = ShaderRegistry::Current();
    if (current == nullptr || current->impl == nullptr)
    {
        return;
    }
    ShaderImpl& impl = *current->impl;
    SetAttribute(impl.GetVertexLocation(), 3, GL_FLOAT, offsetof(Vertex, x));
    SetAttribute(impl.GetColorLocation(), 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    SetAttribute(impl.GetTexCoordLocation(), 2, GL_FLOAT, offsetof(Vertex, u));
}

void RendererOpenGL::DisableVertexArrays()
{
    Shader* current = ShaderRegistry::Current();
    if (current != nullptr && current->impl != nullptr)
    {
        DisableAttribute(current->impl->GetVertexLocation());
        DisableAttribute(current->impl->GetTexCoordLocation());
        DisableAttribute(current->impl->GetColorLocation());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void RendererOpenGL::Draw(DrawPrimitive primitive, const Vertex* vertices, int count, int shader)
{
    if (collecting_)
    {
        DrawState state = wanted_;
        state.shader = shader;
        DrawTraits traits;
        traits.mayPass = ScalesAndMoves();
        traits.opaqueShare = wantedShare_;
        batcher_.Add(state, primitive, AtDepths(primitive, vertices, count), count, traits);
        return;
    }
    UploadVertices(vertices, count, shader);
    glDrawArrays(primitive == DrawPrimitive::Strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, 0, count);
    ++drawCalls_;
    DisableVertexArrays();
}

bool RendererOpenGL::ScalesAndMoves() const
{
    return ScalesAndMovesOnly(model_) && ScalesAndMovesOnly(view_) &&
           ScalesAndMovesOnly(projection_);
}

void RendererOpenGL::UpdateDepthMapping()
{
    Matrix4 product = projection_;
    product.Multiply(view_);
    product.Multiply(model_);
    // Depth then follows z alone: z' = scale z + offset.
    depthMapped_ =
        ScalesAndMoves() && product.M[2] == 0.0f && product.M[6] == 0.0f && product.M[10] != 0.0f;
    depthScale_ = product.M[10];
    depthOffset_ = product.M[14];
}

const Vertex* RendererOpenGL::AtDepths(DrawPrimitive primitive, const Vertex* vertices, int count)
{
    // A strip of one quad has one depth; a longer one could lie over itself. Draws that test
    // or write depth of their own keep their z.
    if ((primitive == DrawPrimitive::Strip && count > 4) || wanted_.depthTest == 1 ||
        wanted_.depthWrite == 1)
    {
        depthOrdered_ = false;
        return vertices;
    }
    deep_.assign(vertices, vertices + count);
    const int corners = primitive == DrawPrimitive::Strip ? count : 3;
    for (int first = 0; first < count; first += corners)
    {
        const std::optional<double> depth = NextDepth();
        if (!depth.has_value())
        {
            return vertices;
        }
        // The z that puts the corners at the depth.
        const float z = static_cast<float>((2.0 * *depth - 1.0 - depthOffset_) / depthScale_);
        for (int i = first; i < first + corners && i < count; ++i)
        {
            deep_[static_cast<size_t>(i)].z = z;
        }
    }
    return deep_.data();
}

std::optional<double> RendererOpenGL::NextDepth()
{
    if (!depthMapped_ || depthDraws_ >= kDepthDraws)
    {
        depthOrdered_ = false;
        return std::nullopt;
    }
    ++depthDraws_;
    return 1.0 - static_cast<double>(depthDraws_) * kDepthStep;
}

bool RendererOpenGL::DrawsFirst(const DrawBatcher::Run& run) const
{
    const DrawState& state = run.state;
    const bool alphaBlend = state.blendSource == 6 || state.blendSource == 1;
    const bool covers =
        state.blend == 0 || (state.blend == 1 && alphaBlend && state.blendDestination == 7);
    return run.primitive != DrawPrimitive::Mesh && run.coverArea >= kFirstCover &&
           run.coverArea >= kFirstShare * run.boxArea && covers &&
           state.shader == ShaderRegistry::DefaultIndex() && state.colorMask == 3 &&
           state.depthTest != 1 && state.depthWrite != 1;
}

bool RendererOpenGL::LeavesClearAlone(const DrawBatcher::Run& run) const
{
    const DrawState& state = run.state;
    return run.primitive != DrawPrimitive::Mesh && state.blend == 1 && state.blendSource == 6 &&
           (state.blendDestination == 7 || state.blendDestination == 1) &&
           state.shader == ShaderRegistry::DefaultIndex() && state.colorMask == 3;
}

void RendererOpenGL::DrawRun(const DrawBatcher::Run& run, const DrawState& state, int shader)
{
    Apply(state);
    if (run.primitive == DrawPrimitive::Mesh)
    {
        if (state.depthTest == 1 && run.mesh.depth.has_value())
        {
            glDepthRange(*run.mesh.depth, *run.mesh.depth);
        }
        // The program uploads its own values when it is made current.
        ShaderRegistry::Unselect();
        ShaderRegistry::Select(run.mesh.program);
        DrawMeshNow(run.mesh);
        glDepthRange(0.0, 1.0);
        return;
    }
    const int count = static_cast<int>(run.vertices.size());
    UploadVertices(run.vertices.data(), count, shader);
    glDrawArrays(run.primitive == DrawPrimitive::Strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, 0,
                 count);
    ++drawCalls_;
    DisableVertexArrays();
}

void RendererOpenGL::ClearDepthOnce()
{
    if (depthCleared_)
    {
        return;
    }
    // All of it: a later part of the frame may draw outside today's scissor.
    if (scissor_ == 1)
    {
        glDisable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
    applied_.depthWrite = 1;
    glClear(GL_DEPTH_BUFFER_BIT);
    if (scissor_ == 1)
    {
        glEnable(GL_SCISSOR_TEST);
    }
    depthCleared_ = true;
}

void RendererOpenGL::FlushRuns()
{
    if (batcher_.Empty())
    {
        return;
    }
    // A program made current by its own code (the water's) is current again afterwards.
    const int program = ShaderRegistry::CurrentIndex();
    const std::span<const DrawBatcher::Run> runs = batcher_.Runs();
    order_.clear();
    if (firstRunsToCome_ && BackdropApplies())
    {
        UseBackdrop(runs);
    }
    else
    {
        for (const DrawBatcher::Run& run : runs)
        {
            order_.push_back(&run);
        }
    }
    firstRunsToCome_ = false;
    DrawRuns(order_);
    batcher_.Clear();
    depthOrdered_ = depthMapped_;
    // Switches nobody set are off, as GL starts them.
    DrawState after = wanted_;
    after.depthTest = after.depthTest == DrawState::kUnset ? 0 : after.depthTest;
    after.depthWrite = after.depthWrite == DrawState::kUnset ? 0 : after.depthWrite;
    Apply(after);
    if (program != -1 && program != ShaderRegistry::CurrentIndex())
    {
        ShaderRegistry::Select(program);
    }
}

void RendererOpenGL::DrawRuns(const std::vector<const DrawBatcher::Run*>& runs)
{
    const int opaque = DrawOpaqueFirst && depthOrdered_ ? ShaderRegistry::Find(kOpaqueProgram) : -1;
    const int visible = LeaveOutClearTexels ? ShaderRegistry::Find(kVisibleProgram) : -1;
    first_.assign(runs.size(), 0);
    tested_.assign(runs.size(), 0);
    bool anyFirst = false;
    // The first run has nothing under it to hide, or only the kept picture, copied in already.
    for (size_t i = 1; opaque != -1 && i < runs.size(); ++i)
    {
        if (DrawsFirst(*runs[i]))
        {
            first_[i] = 1;
            anyFirst = true;
            // It and what it lies over are drawn where nothing nearer lies.
            tested_[i] = 1;
            for (size_t under = 0; under < i; ++under)
            {
                tested_[under] = tested_[under] != 0 || DrawBatcher::Meet(*runs[under], *runs[i]);
            }
        }
    }
    if (anyFirst)
    {
        // Every draw lies at a depth of its own, the later ones nearer. The opaque texels of
        // the runs drawn first go out unblended; then the runs they lie over, and they
        // themselves, are drawn where nothing nearer lies, which leaves out what those texels
        // cover and the texels themselves, drawn already.
        ClearDepthOnce();
        glDepthFunc(GL_LESS);
        for (size_t i = 1; i < runs.size(); ++i)
        {
            if (first_[i] != 0)
            {
                DrawState state = runs[i]->state;
                state.blend = 0;
                state.depthTest = 1;
                state.depthWrite = 1;
                DrawRun(*runs[i], state, opaque);
            }
        }
    }
    for (size_t i = 0; i < runs.size(); ++i)
    {
        DrawState state = runs[i]->state;
        int shader = state.shader;
        if (tested_[i] != 0)
        {
            state.depthTest = 1;
            state.depthWrite = 0;
        }
        else if (visible != -1 && LeavesClearAlone(*runs[i]))
        {
            shader = visible;
        }
        DrawRun(*runs[i], state, shader);
    }
    if (anyFirst)
    {
        glDepthFunc(depthFunction_);
    }
}

bool RendererOpenGL::BackdropApplies()
{
    if (!KeepSteadyBackdrop || !framebufferObjects_ || backdropRefused_ ||
        fbo_.blitFramebuffer == nullptr || fbo_.genRenderbuffers == nullptr ||
        !drawsLikeTheWindow_ || !frameClear_.has_value() || !renderTargets_.empty() ||
        scissor_ == 1 || !ScalesAndMoves())
    {
        return false;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = GetWidth();
    const int height = GetHeight();
    return width > 0 && height > 0 && viewport[0] == 0 && viewport[1] == 0 &&
           viewport[2] == width && viewport[3] == height;
}

void RendererOpenGL::UseBackdrop(std::span<const DrawBatcher::Run> runs)
{
    const int width = GetWidth();
    const int height = GetHeight();
    SteadyBackdrop::Frame frame;
    frame.runs = runs;
    frame.setting.width = width;
    frame.setting.height = height;
    std::copy(model_.M, model_.M + 16, frame.setting.matrices.begin());
    std::copy(view_.M, view_.M + 16, frame.setting.matrices.begin() + 16);
    std::copy(projection_.M, projection_.M + 16, frame.setting.matrices.begin() + 32);
    frame.setting.clear = {frameClear_->r, frameClear_->g, frameClear_->b, frameClear_->a};
    frame.program = ShaderRegistry::DefaultIndex();
    frame.textureStamp = [this](int id) { return TextureStamp(id); };
    SteadyBackdrop::Plan plan = backdrop_.Choose(frame, kept_);
    if (plan == SteadyBackdrop::Plan::Draw && !DrawBackdrop(runs, width, height))
    {
        backdrop_.Forget();
        plan = SteadyBackdrop::Plan::DrawAll;
    }
    if (plan != SteadyBackdrop::Plan::DrawAll)
    {
        // A copy of the colour alone, turned the right way up: what comes after tests depth
        // against its own draws.
        GLint window = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &window);
        fbo_.bindFramebuffer(GL_READ_FRAMEBUFFER, backdropTarget_.framebuffer);
        fbo_.blitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT,
                             GL_NEAREST);
        fbo_.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(window));
        ++drawCalls_;
        ++backdropCopies_;
    }
    for (size_t i = 0; i < runs.size(); ++i)
    {
        if (plan == SteadyBackdrop::Plan::DrawAll || kept_[i] == 0)
        {
            order_.push_back(&runs[i]);
        }
    }
}

bool RendererOpenGL::DrawBackdrop(std::span<const DrawBatcher::Run> runs, int width, int height)
{
    if (!MakeBackdropTarget(width, height))
    {
        return false;
    }
    GLint window = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    fbo_.bindFramebuffer(GL_FRAMEBUFFER, backdropTarget_.framebuffer);
    DrawState everyChannel;
    everyChannel.colorMask = 3;
    Apply(everyChannel);
    glClearColor(frameClear_->r, frameClear_->g, frameClear_->b, frameClear_->a);
    glClear(GL_COLOR_BUFFER_BIT);
    // Upside down, as Mesa draws into a window (its rows run from the top): each pixel is then
    // found by the same arithmetic as in the window, to the bit, and the copy turns it round.
    glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    // One after another, as they were made: the picture has no depth buffer.
    for (size_t i = 0; i < runs.size(); ++i)
    {
        if (kept_[i] != 0)
        {
            DrawRun(runs[i], runs[i].state, runs[i].state.shader);
        }
    }
    glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    fbo_.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    return true;
}

bool RendererOpenGL::MakeBackdropTarget(int width, int height)
{
    if (backdropTarget_.framebuffer != 0 && width == backdropTarget_.width &&
        height == backdropTarget_.height)
    {
        return true;
    }
    DeleteBackdropTarget();
    fbo_.genRenderbuffers(1, &backdropTarget_.color);
    fbo_.bindRenderbuffer(GL_RENDERBUFFER, backdropTarget_.color);
    // The window's channels: no alpha of its own, as the window has none.
    fbo_.renderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    fbo_.bindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint window = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    fbo_.genFramebuffers(1, &backdropTarget_.framebuffer);
    fbo_.bindFramebuffer(GL_FRAMEBUFFER, backdropTarget_.framebuffer);
    fbo_.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                 backdropTarget_.color);
    const bool complete = fbo_.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    fbo_.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    if (!complete)
    {
        DeleteBackdropTarget();
        backdropRefused_ = true;
        return false;
    }
    backdropTarget_.width = width;
    backdropTarget_.height = height;
    return true;
}

void RendererOpenGL::DeleteBackdropTarget()
{
    if (backdropTarget_.framebuffer != 0)
    {
        fbo_.deleteFramebuffers(1, &backdropTarget_.framebuffer);
    }
    if (backdropTarget_.color != 0)
    {
        fbo_.deleteRenderbuffers(1, &backdropTarget_.color);
    }
    backdropTarget_ = {};
}

void RendererOpenGL::StampTexture(int id)
{
    ++textureChanges_;
    if (id == DrawState::kUnset)
    {
        // Some texture changed, which one is not known: every texture takes a new number.
        textureStamps_.clear();
        textureBase_ = textureChanges_;
        return;
    }
    textureStamps_[id] = textureChanges_;
}

uint64_t RendererOpenGL::TextureStamp(int id) const
{
    const auto found = textureStamps_.find(id);
    return found != textureStamps_.end() ? found->second : textureBase_;
}

void RendererOpenGL::DrawStrip(const Vertex* vertices, int count, int shader)
{
    Draw(DrawPrimitive::Strip, vertices, count, shader);
}

void RendererOpenGL::DrawIndexed(const Vertex* vertices, const uint16_t* indices, int vertexCount,
                                 int triangleCount, int shader)
{
    FlushRuns();
    UploadVertices(vertices, vertexCount, shader);
    if (indexBuffer_ == 0)
    {
        glGenBuffers(1, &indexBuffer_);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangleCount) * 6, indices,
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, triangleCount * 3, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    DisableVertexArrays();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void RendererOpenGL::DrawTriangles(const Vertex* vertices, int count, int shader)
{
    Draw(DrawPrimitive::Triangles, vertices, count, shader);
}

void RendererOpenGL::CopyScreenToTexture(int width, int height, int, bool mipmaps)
{
    if (width <= 0 || height <= 0)
    {
        return;
    }
    FlushRuns();
    size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height), 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom-up; the texture's first row is the top of the screen.
    for (int row = 0; row < height / 2; ++row)
    {
        uint8_t* top = pixels.data() + rowBytes * static_cast<size_t>(row);
        uint8_t* bottom = pixels.data() + rowBytes * static_cast<size_t>(height - 1 - row);
        std::swap_ranges(top, top + rowBytes, bottom);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    StampTexture(activeUnit_ == 0 ? applied_.texture : DrawState::kUnset);
    if (mipmaps && fbo_.generateMipmap != nullptr)
    {
        fbo_.generateMipmap(GL_TEXTURE_2D);
    }
}

uint32_t RendererOpenGL::CreateStaticBuffer(StaticBufferKind kind, const void* data, size_t bytes)
{
    const GLenum target =
        kind == StaticBufferKind::Indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    GLuint name = 0;
    glGenBuffers(1, &name);
    if (name == 0)
    {
        return 0;
    }
    glBindBuffer(target, name);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return name;
}

void RendererOpenGL::DeleteStaticBuffer(uint32_t buffer)
{
    if (buffer != 0)
    {
        GLuint name = buffer;
        glDeleteBuffers(1, &name);
    }
}

void RendererOpenGL::DrawStaticMesh(uint32_t vertexBuffer, uint32_t indexBuffer, int indexCount)
{
    if (vertexBuffer == 0 || indexBuffer == 0 || indexCount <= 0)
    {
        return;
    }
    MeshDraw mesh{vertexBuffer, indexBuffer, indexCount, ShaderRegistry::CurrentIndex(), {}};
    if (collecting_)
    {
        // The mesh's corners keep their z; a depth range of one value gives it its depth.
        mesh.depth = NextDepth();
        batcher_.AddMesh(wanted_, mesh);
        return;
    }
    DrawMeshNow(mesh);
}

void RendererOpenGL::DrawMeshNow(const MeshDraw& mesh)
{
    constexpr GLsizei kStride = sizeof(MeshVertex);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // The textures of a mesh go to units of their own; later binds expect unit 0 active.
    glActiveTexture(GL_TEXTURE0);
    activeUnit_ = 0;
}
} // namespace Engine
