#pragma once
// The portable OpenGL renderer: textures, matrices, fixed-function state, render targets and
// the draws of 24-byte vertices through one streaming buffer.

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

protected:
    void UploadVertices(const Vertex* vertices, int count, int shader);
    void DisableVertexArrays();
    // Core entry points, as GLEW found them.
    void UseCoreFramebufferCalls();

    std::string extensions_;
    bool framebufferObjects_ = false;
    uint64_t drawCalls_ = 0;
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
