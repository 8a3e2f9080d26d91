#pragma once
// The drawing interface every module goes through. The OpenGL renderer implements it; the
// graphics layer is its one regular client.

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Matrix4.h"
#include "Engine/Image/PixelFormat.h"
#include "Engine/Render/FrameSavings.h"

#include <cstddef>
#include <cstdint>

namespace Engine
{
class Texture;

// One corner of every draw, 24 bytes, tightly packed.
struct Vertex
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint8_t color[4] = {0, 0, 0, 0};
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(Vertex) == 24, "the GL attribute setup assumes a 24-byte vertex");

// The switches of SetState the renderer acts on, by their numbers in the render-state layer,
// which keeps kRenderStateCount of them (0 and 4 mean nothing to the renderer).
enum class RenderState : int
{
    DepthTest = 1,
    DepthWrite = 2,
    Blend = 3,
};
constexpr size_t kRenderStateCount = 5;

// The blend factors of SetBlendFunc, by their numbers.
enum class BlendFactor : int
{
    Zero = 0,
    One = 1,
    SourceColor = 2,
    OneMinusSourceColor = 3,
    DestinationColor = 4,
    OneMinusDestinationColor = 5,
    SourceAlpha = 6,
    OneMinusSourceAlpha = 7,
    DestinationAlpha = 8,
    OneMinusDestinationAlpha = 9,
};

// The channels SetColorMask writes, by their numbers.
enum class ColorMask : int
{
    // Red, green and blue.
    ColorOnly = 0,
    AlphaOnly = 1,
    Nothing = 2,
    All = 3,
};

// How a texture's coordinates outside 0..1 read it, for S and T alike, by their numbers.
enum class WrapMode : int
{
    ClampToEdge = 0,
    Repeat = 1,
    MirroredRepeat = 2,
};

enum class StaticBufferKind
{
    Vertices,
    Indices,
};

// One corner of a static mesh, 16 bytes, tightly packed.
struct MeshVertex
{
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(MeshVertex) == 16, "the static mesh attributes assume a 16-byte vertex");

class Renderer
{
public:
    virtual ~Renderer();
    // With the frame's savings given.
    virtual bool Init(const FrameSavings& savings);
    virtual void Shutdown();
    virtual void Clear(const Color& color);
    virtual void BeginFrame();
    virtual void EndFrame();
    virtual void BindTexture(Texture* texture, int unit);
    virtual void SetTexture(Texture* texture);
    // The GL name, or -1.
    virtual int CreateTexture(int width, int height, const void* pixels, PixelFormat format,
                              WrapMode wrap, int mipmaps);
    virtual void DeleteTexture(Texture* texture);
    virtual bool IsNPOTSupported();
    virtual void BeginRenderTarget(Texture* texture) = 0;
    virtual void EndRenderTarget() = 0;
    virtual void SetModelMatrix(const Matrix4& matrix) = 0;
    virtual void SetViewMatrix(const Matrix4& matrix) = 0;
    virtual void SetProjectionMatrix(const Matrix4& matrix) = 0;
    virtual void SetTextureWrap(WrapMode wrap) = 0;
    virtual void SetColorMask(ColorMask mask) = 0;
    virtual void SetBlendFunc(BlendFactor source, BlendFactor destination) = 0;
    virtual void SetAuxState(int first, int second) = 0;
    virtual void SetDepthFunc(int function) = 0;
    virtual void SetState(RenderState index, bool on) = 0;
    virtual void SetScissor(const Rect& rect) = 0;
    virtual void DisableScissor() = 0;
    virtual void SetFullViewport();
    virtual int GetWidth();
    virtual int GetHeight();
    virtual uint8_t* ColorToBytes(uint8_t* out, const Color& color) = 0;
    virtual uint8_t* SwapRedBlue(uint8_t* out, const uint8_t* in) = 0;
    virtual void DrawStrip(const Vertex* vertices, int count, int shader) = 0;
    virtual void DrawIndexed(const Vertex* vertices, const uint16_t* indices, int vertexCount,
                             int triangleCount, int shader) = 0;
    virtual void DrawTriangles(const Vertex* vertices, int count, int shader) = 0;
    virtual void CopyScreenToTexture(int width, int height, int unused, bool mipmaps);

    // Static buffers for a mesh that is uploaded once and drawn every frame (the map's water).
    // The name of a new buffer, 0 when none could be made.
    virtual uint32_t CreateStaticBuffer(StaticBufferKind kind, const void* data, size_t bytes);
    virtual void DeleteStaticBuffer(uint32_t buffer);
    // Indexed triangles (16-bit indices) with the current program: each vertex is a position
    // (two floats) for attribute 0 and a texture coordinate (two floats) for attribute 1.
    virtual void DrawStaticMesh(uint32_t vertexBuffer, uint32_t indexBuffer, int indexCount);

    // The savings of the frames from the next one on (the base renderer has none).
    virtual void UseSavings(const FrameSavings& savings);
    // Out of a frame, where no frame shows it: the first use of what the savings do besides
    // drawing (the kept picture's copies), whose code a software renderer compiles then rather
    // than in the frame that first needs it. Changes no pixel a frame shows.
    virtual void WarmUpSavings();
};

// Null until the graphics layer creates the renderer.
extern Renderer* TheRenderer;
} // namespace Engine
