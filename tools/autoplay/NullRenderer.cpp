/*
 * Gives callers usable answers where they ask for something, such as a size, a texture name or
 * packed colour bytes, and drops state changes and draw calls with their arguments unread.
 */
#include "NullRenderer.h"

NullRenderer::NullRenderer(int width, int height) : width_(width), height_(height)
{
}

bool NullRenderer::Init(const Engine::FrameSavings&)
{
    return true;
}

int NullRenderer::CreateTexture(int, int, const void*, Engine::PixelFormat, Engine::WrapMode, int)
{
    // A fresh name for each call, 1, then 2, then 3, so textures stay distinct although their
    // pixels are not kept.
    return nextName_++;
}

bool NullRenderer::IsNPOTSupported()
{
    return true;
}

void NullRenderer::BeginRenderTarget(Engine::Texture*)
{
}

void NullRenderer::EndRenderTarget()
{
}

void NullRenderer::SetModelMatrix(const Engine::Matrix4&)
{
}

void NullRenderer::SetViewMatrix(const Engine::Matrix4&)
{
}

void NullRenderer::SetProjectionMatrix(const Engine::Matrix4&)
{
}

void NullRenderer::SetTextureWrap(Engine::WrapMode)
{
}

void NullRenderer::SetColorMask(Engine::ColorMask)
{
}

void NullRenderer::SetBlendFunc(Engine::BlendFactor, Engine::BlendFactor)
{
}

void NullRenderer::SetAuxState(int, int)
{
}

void NullRenderer::SetDepthFunc(int)
{
}

void NullRenderer::SetState(Engine::RenderState, bool)
{
}

void NullRenderer::SetScissor(const Engine::Rect&)
{
}

void NullRenderer::DisableScissor()
{
}

int NullRenderer::GetWidth()
{
    return width_;
}

int NullRenderer::GetHeight()
{
    return height_;
}

uint8_t* NullRenderer::ColorToBytes(uint8_t* out, const Engine::Color& color)
{
    const float channels[4] = {color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i)
    {
        // The cast cuts off the fraction: 0.5 becomes 127.5 and then 127. Nothing is clamped, so a
        // channel has to lie between 0 and 1 to fit its byte.
        out[i] = static_cast<uint8_t>(channels[i] * 255.0f);
    }
    return out;
}

uint8_t* NullRenderer::SwapRedBlue(uint8_t* out, const uint8_t*)
{
    return out;
}

void NullRenderer::DrawStrip(const Engine::Vertex*, int, int)
{
}

void NullRenderer::DrawIndexed(const Engine::Vertex*, const uint16_t*, int, int, int)
{
}

void NullRenderer::DrawTriangles(const Engine::Vertex*, int, int)
{
}
