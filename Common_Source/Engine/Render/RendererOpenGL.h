#pragma once
// The portable OpenGL renderer: textures, matrices, fixed-function state, render targets and
// the draws of 24-byte vertices through one streaming buffer. Within a frame the draws are
// collected into runs of one state (`DrawBatcher`), each run one GL draw, and the state they
// need reaches GL when a run is drawn.

#include "Engine/Render/DrawBatcher.h"
#include "Engine/Render/Renderer.h"

#include <GL/glew.h>

#include <string>
#include <vector>

namespace Engine
{
// The framebuffer and mipmap entry points, core ones by default or the EXT ones when the
// desktop renderer finds that extension.
struct FramebufferCalls
{
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC getFramebufferAttachmentParameteriv = nullptr;
    PFNGLGENERATEMIPMAPPROC generateMipmap = nullptr;
};

// Blend factor number to GL; numbers outside the table give GL_ONE for a source and GL_ZERO
// for a destination.
GLenum BlendFactorToGL(int factor, bool source);

class RendererOpenGL : public Renderer
{
public:
    RendererOpenGL();
    ~RendererOpenGL() override;

    bool Init() override;
    void Shutdown() override;
    void Clear(const Color& color) override;
    void BeginFrame() override;
    void EndFrame() override;
    void BindTexture(Texture* texture, int unit) override;
    void SetTexture(Texture* texture) override;
    int CreateTexture(int width, int height, const void* pixels, int format, int wrap,
                      int mipmaps) override;
    void DeleteTexture(Texture* texture) override;
    bool IsNPOTSupported() override;
    void BeginRenderTarget(Texture* texture) override;
    void EndRenderTarget() override;
    void SetModelMatrix(const Matrix4& matrix) override;
    void SetViewMatrix(const Matrix4& matrix) override;
    void SetProjectionMatrix(const Matrix4& matrix) override;
    void SetTextureWrap(int wrap) override;
    void SetColorMask(int mask) override;
    void SetBlendFunc(int source, int destination) override;
    void SetAuxState(int first, int second) override;
    void SetDepthFunc(int function) override;
    void SetState(int index, bool on) override;
    void SetScissor(const Rect& rect) override;
    void DisableScissor() override;
    void SetFullViewport() override;
    uint8_t* ColorToBytes(uint8_t* out, const Color& color) override;
    uint8_t* SwapRedBlue(uint8_t* out, const uint8_t* in) override;
    void DrawStrip(const Vertex* vertices, int count, int shader) override;
    void DrawIndexed(const Vertex* vertices, const uint16_t* indices, int vertexCount,
                     int triangleCount, int shader) override;
    void DrawTriangles(const Vertex* vertices, int count, int shader) override;
    void CopyScreenToTexture(int width, int height, int unused, bool mipmaps) override;
    uint32_t CreateStaticBuffer(StaticBufferKind kind, const void* data, size_t bytes) override;
    void DeleteStaticBuffer(uint32_t buffer) override;
    void DrawStaticMesh(uint32_t vertexBuffer, uint32_t indexBuffer, int indexCount) override;

    const std::string& Extensions() const { return extensions_; }
    bool HasFramebufferObjects() const { return framebufferObjects_; }
    // Every GL draw call made so far, for the frame benchmark.
    uint64_t DrawCallCount() const { return drawCalls_; }

    // The draws of a frame are collected while this holds; off, every draw goes out at once, as
    // it does outside a frame (tests compare the two).
    static bool CollectDraws;

protected:
    void UploadVertices(const Vertex* vertices, int count, int shader);
    void DisableVertexArrays();
    // The collected runs go out, each with its state; then GL takes the state set last.
    void FlushRuns();
    // Gives GL the items of the state that differ from what it has.
    void Apply(const DrawState& state);
    // Whether the matrices only scale and move, so that draws may pass one another.
    bool ScalesAndMoves() const;
    // A draw: collected within a frame, else at once.
    void Draw(DrawPrimitive primitive, const Vertex* vertices, int count, int shader);
    // Core entry points, as GLEW found them.
    void UseCoreFramebufferCalls();

    std::string extensions_;
    bool framebufferObjects_ = false;
    uint64_t drawCalls_ = 0;
    bool collecting_ = false;
    DrawBatcher batcher_;
    // The state the callers set last, and the state GL has; the two differ only while draws
    // are collected.
    DrawState wanted_;
    DrawState applied_;
    int activeUnit_ = 0;
    // The scissor GL has: kUnset, 0 off, 1 on with the box.
    int scissor_ = DrawState::kUnset;
    int scissorBox_[4] = {0, 0, 0, 0};
    Matrix4 model_ = Matrix4::Identity();
    Matrix4 view_ = Matrix4::Identity();
    Matrix4 projection_ = Matrix4::Identity();
    GLuint indexBuffer_ = 0;
    GLuint vertexBuffer_ = 0;

    struct RenderTarget
    {
        int framebuffer;
        float viewportWidth;
        float viewportHeight;
    };
    std::vector<RenderTarget> renderTargets_;
    FramebufferCalls fbo_;
};
} // namespace Engine
