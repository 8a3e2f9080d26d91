/*
 * Gives the drawing interface default bodies that do nothing, so that a subclass overrides what it
 * supports and must implement only the pure virtual rest. Queries and creators answer with
 * failure: false, -1 for a texture, 0 for a buffer.
 */
#include "Engine/Render/Renderer.h"

namespace Engine
{
Renderer* TheRenderer = nullptr;

Renderer::~Renderer() = default;

bool Renderer::Init(const FrameSavings&)
{
    return false;
}

void Renderer::Shutdown()
{
}
void Renderer::Clear(const Color&)
{
}
void Renderer::BeginFrame()
{
}
void Renderer::EndFrame()
{
}
void Renderer::BindTexture(Texture*, int)
{
}
void Renderer::SetTexture(Texture*)
{
}

int Renderer::CreateTexture(int, int, const void*, PixelFormat, WrapMode, int)
{
    return -1;
}

void Renderer::DeleteTexture(Texture*)
{
}

bool Renderer::IsNPOTSupported()
{
    return false;
}

void Renderer::SetFullViewport()
{
}

int Renderer::GetWidth()
{
    // One rather than zero, so dividing by the width stays defined.
    return 1;
}

int Renderer::GetHeight()
{
    return 1;
}

void Renderer::CopyScreenToTexture(int, int, int, bool)
{
}

uint32_t Renderer::CreateStaticBuffer(StaticBufferKind, const void*, size_t)
{
    return 0;
}

void Renderer::DeleteStaticBuffer(uint32_t)
{
}

void Renderer::DrawStaticMesh(uint32_t, uint32_t, int)
{
}

void Renderer::UseSavings(const FrameSavings&)
{
}

void Renderer::WarmUpSavings()
{
}
} // namespace Engine
