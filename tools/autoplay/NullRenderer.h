/*
 * Lets code written against Engine::Renderer run where there is no graphics context. The object
 * keeps a size, given once at construction, and a counter for texture names; no call depends on an
 * earlier one, so there is no order to respect between them.
 */
#pragma once
// A renderer that draws nothing: the automatic tests without a window still run every draw call
// of a frame, so that headless play runs the same code as the program.

#include "Engine/Render/Renderer.h"

class NullRenderer : public Engine::Renderer
{
public:
    NullRenderer(int width, int height);

    bool Init(const Engine::FrameSavings& savings) override;
    int CreateTexture(int width, int height, const void* pixels, Engine::PixelFormat format,
                      Engine::WrapMode wrap, int mipmaps) override;
    bool IsNPOTSupported() override;
    void BeginRenderTarget(Engine::Texture* texture) override;
    void EndRenderTarget() override;
    void SetModelMatrix(const Engine::Matrix4& matrix) override;
    void SetViewMatrix(const Engine::Matrix4& matrix) override;
    void SetProjectionMatrix(const Engine::Matrix4& matrix) override;
    void SetTextureWrap(Engine::WrapMode wrap) override;
    void SetColorMask(Engine::ColorMask mask) override;
    void SetBlendFunc(Engine::BlendFactor source, Engine::BlendFactor destination) override;
    void SetAuxState(int first, int second) override;
    void SetDepthFunc(int function) override;
    void SetState(Engine::RenderState index, bool on) override;
    void SetScissor(const Engine::Rect& rect) override;
    void DisableScissor() override;
    int GetWidth() override;
    int GetHeight() override;
    uint8_t* ColorToBytes(uint8_t* out, const Engine::Color& color) override;
    uint8_t* SwapRedBlue(uint8_t* out, const uint8_t* in) override;
    void DrawStrip(const Engine::Vertex* vertices, int count, int shader) override;
    void DrawIndexed(const Engine::Vertex* vertices, const uint16_t* indices, int vertexCount,
                     int triangleCount, int shader) override;
    void DrawTriangles(const Engine::Vertex* vertices, int count, int shader) override;

private:
    // What GetWidth and GetHeight report for the renderer's whole life; autoplay's main passes
    // 1920 and 1080, so that is the size callers see there.
    int width_;
    int height_;
    // The name the next CreateTexture returns. It starts at 1 because GL keeps 0 for no texture.
    int nextName_ = 1;
};
