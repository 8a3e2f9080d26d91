#pragma once
// The render state of the 2-D layer and the primitives that sprites, controls, fonts and
// effects are drawn from. Screen space is in pixels, origin top-left, y growing downward;
// primitives that build their own corners put them at depth 2.

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Matrix4.h"
#include "Engine/Render/Renderer.h"

#include <vector>

namespace Engine
{
class Texture;

struct Point3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// One quad of a batch (fonts build these too).
struct GlyphQuad
{
    Rect rect;
    Rect uv;
    float angle = 0.0f;
    Color color;
};

// Blend mode numbers of SetBlendMode, as the content's skeletons and controls give them; any
// other number blends to nothing (zero, zero).
enum class BlendMode : int
{
    Alpha = 0,
    Premultiplied = 1,
    PremultipliedToo = 2,
    Additive = 3,
    Copy = 4,
    // Also draws with the multiply shader.
    Multiply = 5,
    AlphaToo = 6,
};

class Graphics
{
public:
    static constexpr float kDepth = 2.0f;

    // Makes the desktop renderer the one renderer and sets the start state.
    static void CreateRenderer();
    // The renderer's Init with the frame's savings, then the start state.
    static bool Init(const FrameSavings& savings = FrameSavings{});
    // The savings of the frames from the next one on, the renderer's and the layer's own.
    static void UseSavings(const FrameSavings& savings);
    // The renderer's first use of what its savings do besides drawing, out of a frame.
    static void WarmUpSavings();
    static void ResetState();
    static void ApplyState();
    static void UpdateScreenSize();

    static void BindTexture(Texture* texture);
    static void SetBlendMode(BlendMode mode);
    static void RestoreBlendMode();
    // One level each: a second push overwrites what the first saved.
    static void PushViewMatrix(const Matrix4& matrix);
    static void PopViewMatrix();
    static void PushScissor(const Rect& rect);
    static void PopScissor();
    static void PushTextureWrap(WrapMode wrap);
    static void PopTextureWrap();

    static void DrawQuad(const Point3& c1, const Point3& c2, const Point3& c3, const Point3& c4,
                         const Rect& uv, const Color& k1, const Color& k2, const Color& k3,
                         const Color& k4);
    static void DrawRect(const Point& centre, const Point& size, const Rect& uv,
                         const Color& color);
    static void DrawRotatedRect(float angle, const Rect& rect, const Rect& uv, const Color& color);
    static void DrawScreenCover(const Point& centre, const Color& color);
    static void DrawLine(float halfWidth, const Point3& p1, const Point3& p2, const Color& color);
    static void DrawRectOutline(float halfWidth, const Point& a, const Point& b,
                                const Color& color);
    static void DrawQuadBatch(const std::vector<GlyphQuad>& quads, const Point& uvScale);
    static void DrawTriangles(const Vertex* vertices, int count);
    static void DrawPie(float fraction, const Rect& rect, bool clockwise, const Rect& uv,
                        const Color& color);

    // Grows the scratch array to exactly count vertices when it is smaller; never shrinks.
    static Vertex* ReserveScratchVertices(int count);
    // The multiply shader while the blend pair is multiply's, else the default one.
    static int ShaderIndex();
    static Matrix4 OrthoProjection(float width, float height);

    static const Matrix4& ModelMatrix();
    static const Matrix4& ViewMatrix();
    static const Matrix4& ProjectionMatrix();
    static WrapMode TextureWrap();
    static BlendFactor BlendSource();
    static BlendFactor BlendDestination();
    static const Rect& ScissorRect();
    // Back to the values at program start (the renderer is kept).
    static void StaticInit();

    static Texture* CurrentTexture;
    static float ScreenWidth;
    static float ScreenHeight;
};
} // namespace Engine
