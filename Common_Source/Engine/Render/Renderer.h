#pragma once

namespace Engine
{
// The renderer interface. The OpenGL renderer that implements it lands with the drawing
// module; until then TheRenderer is null and the frame draws nothing.
class Renderer
{
public:
    virtual ~Renderer() = default;
    virtual void SetFullViewport() = 0;
    virtual void SetModelMatrix(const float* matrix) = 0;
    virtual void SetProjectionMatrix(const float* matrix) = 0;
    virtual void BeginFrame() = 0;
    virtual void Clear(float r, float g, float b, float a) = 0;
    virtual void EndFrame() = 0;
    virtual void Shutdown() = 0;
};

extern Renderer* TheRenderer;
} // namespace Engine
