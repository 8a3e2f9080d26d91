/*
 * Keeps a copy of the render state beside the renderer's own and turns the 2-D layer's shapes into
 * vertices. A setter updates the copy and, when there is a renderer, the renderer too, while
 * ResetState leaves most of its values for ApplyState to send. The shapes end in one of two
 * renderer calls: quads and lines go through DrawQuad as strips of four vertices, batches and pies
 * as triangle lists. Both ask ShaderIndex for the program, so the blend pair set beforehand
 * decides the shader as well. CreateRenderer has to come before Init, which fails when there is no
 * renderer.
 */
#include "Engine/Render/Graphics.h"

#include "Engine/Render/RendererGLWinDesktop.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderRegistry.h"

#include <cmath>
#include <memory>

namespace Engine
{
// Not owned. BindTexture compares against it to skip a repeated bind, and DrawQuad reads the
// texture through it, so a texture must stay alive while it is bound here.
Texture* Graphics::CurrentTexture = nullptr;
// One rather than zero, because OrthoProjection divides by the size.
float Graphics::ScreenWidth = 1.0f;
float Graphics::ScreenHeight = 1.0f;

namespace
{
// Pi / 180, so 90 degrees becomes about 1.5708 radians.
constexpr float kDegreesToRadians = 0.017453292f;
struct BlendPair
{
    BlendFactor source = BlendFactor::Zero;
    BlendFactor destination = BlendFactor::Zero;
};

// The enum value is the index itself, and ApplyState casts indices back to the enum, so the
// enumerators must run from 0 to kRenderStateCount - 1.
constexpr size_t IndexOf(RenderState state)
{
    return static_cast<size_t>(state);
}

// What the renderer was last told or will be told by ApplyState. Each saved or previous field is a
// single slot, not a stack, so pushes of one kind cannot be nested.
struct RenderStateCopy
{
    Matrix4 model = Matrix4::Identity();
    Matrix4 view = Matrix4::Identity();
    Matrix4 savedView = Matrix4::Identity();
    Matrix4 projection = Matrix4::Identity();
    WrapMode textureWrap = WrapMode::ClampToEdge;
    WrapMode savedTextureWrap = WrapMode::ClampToEdge;
    ColorMask colorMask = ColorMask::ColorOnly;
    BlendPair blend;
    BlendPair previousBlend;
    int auxFirst = 0;
    int auxSecond = 0;
    bool states[kRenderStateCount] = {false, false, false, false, false};
    // Equal corners on both axes mean that no scissor is in force.
    Rect scissor;
    Rect savedScissor;
    // Vertices that DrawQuadBatch builds in, kept between calls to avoid an allocation for each
    // batch.
    std::vector<Vertex> scratch;
};

// Built on first use, so it also works when called while other static objects are still being
// initialised.
RenderStateCopy& State()
{
    static RenderStateCopy state;
    return state;
}

// An opaque picture drawn with an opaque colour in an alpha blend mode covers what lies under
// it, so it is drawn with blending off: the same pixels without reading the screen back.
bool& OpaqueUnblended()
{
    static bool unblended = true;
    return unblended;
}

// Deleted with the program's static objects, through the virtual destructor.
std::unique_ptr<Renderer>& OwnedRenderer()
{
    static std::unique_ptr<Renderer> renderer;
    return renderer;
}

constexpr BlendPair kAlphaBlend{BlendFactor::SourceAlpha, BlendFactor::OneMinusSourceAlpha};
// Source x destination. ShaderIndex recognises multiply by this very pair, so changing it here
// changes which draws get the multiply shader.
constexpr BlendPair kMultiply{BlendFactor::DestinationColor, BlendFactor::Zero};

BlendPair BlendPairOfMode(BlendMode mode)
{
    switch (mode)
    {
    case BlendMode::Alpha:
    case BlendMode::AlphaToo:
        return kAlphaBlend;
    case BlendMode::Premultiplied:
    case BlendMode::PremultipliedToo:
        return {BlendFactor::One, BlendFactor::OneMinusSourceAlpha};
    case BlendMode::Additive:
        return {BlendFactor::SourceAlpha, BlendFactor::One};
    case BlendMode::Copy:
        return {BlendFactor::One, BlendFactor::Zero};
    case BlendMode::Multiply:
        return kMultiply;
    }
    return {BlendFactor::Zero, BlendFactor::Zero};
}

// Leaves previousBlend alone. Callers that want the old pair back store it first, and
// RestoreBlendMode can use this without overwriting what it restores.
void SetBlend(BlendPair pair)
{
    State().blend = pair;
    if (TheRenderer != nullptr)
    {
        TheRenderer->SetBlendFunc(pair.source, pair.destination);
    }
}

void ApplyScissor(const Rect& rect)
{
    if (TheRenderer == nullptr)
    {
        return;
    }
    // Only a rectangle empty on both axes turns the scissor off. One from (10, 10) to (10, 50) has
    // no width but is still passed on as a scissor.
    if (rect.x0 != rect.x1 || rect.y0 != rect.y1)
    {
        TheRenderer->SetScissor(rect);
    }
    else
    {
        TheRenderer->DisableScissor();
    }
}

// The colour must point to four bytes; they are copied in the order given.
Vertex MakeVertex(const Point3& p, float u, float v, const uint8_t* color)
{
    Vertex vertex;
    vertex.x = p.x;
    vertex.y = p.y;
    vertex.z = p.z;
    for (int i = 0; i < 4; ++i)
    {
        vertex.color[i] = color[i];
    }
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

// Turns the offset (dx, dy) about the centre. With y growing downward a positive angle is
// clockwise on screen: at 90 degrees the offset (1, 0) becomes (0, 1), which lies below the
// centre.
Point Rotate(const Point& centre, float dx, float dy, float cosine, float sine)
{
    return {centre.x + dx * cosine - dy * sine, centre.y + dy * cosine + dx * sine};
}

Point3 At2(const Point& p)
{
    return {p.x, p.y, Graphics::kDepth};
}

// The nine points of the pie: the centre, then the eight edge points from 12 o'clock.
void PiePoints(const Rect& r, bool clockwise, Point* points)
{
    float midX = (r.x0 + r.x1) * 0.5f;
    float midY = (r.y0 + r.y1) * 0.5f;
    points[0] = {midX, midY};
    // Corners and side midpoints alternate, so neighbouring points are joined by half a side and
    // the eight triangles fill the rectangle exactly. The second order is the first mirrored left
    // to right.
    const Point cw[8] = {{midX, r.y0}, {r.x1, r.y0}, {r.x1, midY}, {r.x1, r.y1},
                         {midX, r.y1}, {r.x0, r.y1}, {r.x0, midY}, {r.x0, r.y0}};
    const Point ccw[8] = {{midX, r.y0}, {r.x0, r.y0}, {r.x0, midY}, {r.x0, r.y1},
                          {midX, r.y1}, {r.x1, r.y1}, {r.x1, midY}, {r.x1, r.y0}};
    for (int i = 0; i < 8; ++i)
    {
        points[i + 1] = clockwise ? cw[i] : ccw[i];
    }
}

// src x alpha + dst x (1 - alpha) and src + dst x (1 - alpha): with alpha 1 both give src.
bool IsAlphaBlend(const BlendPair& pair)
{
    // The destination factor is what tells these from additive blending, which has the same source
    // factor as plain alpha but still adds to what lies under it at alpha 1.
    return (pair.source == BlendFactor::SourceAlpha || pair.source == BlendFactor::One) &&
           pair.destination == BlendFactor::OneMinusSourceAlpha;
}

Point Lerp(const Point& a, const Point& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
} // namespace

void Graphics::CreateRenderer()
{
    // A second call destroys the earlier renderer, so TheRenderer is pointed at the new one
    // straight after.
    OwnedRenderer() = std::make_unique<RendererGLWinDesktop>();
    TheRenderer = OwnedRenderer().get();
    StaticInit();
}

void Graphics::StaticInit()
{
    // Assigning a fresh state would free the scratch array, so it is moved out and back in to keep
    // its memory.
    std::vector<Vertex> scratch = std::move(State().scratch);
    State() = RenderStateCopy{};
    State().scratch = std::move(scratch);
    CurrentTexture = nullptr;
    ScreenWidth = 1.0f;
    ScreenHeight = 1.0f;
}

bool Graphics::Init(const FrameSavings& savings)
{
    OpaqueUnblended() = savings.opaqueUnblended;
    if (TheRenderer == nullptr || !TheRenderer->Init(savings))
    {
        return false;
    }
    State().previousBlend = State().blend;
    SetBlend(kAlphaBlend);
    // The size has to be known before ResetState, which builds the projection from it, and
    // ApplyState has to come last, since it sends what ResetState only wrote to the copy.
    UpdateScreenSize();
    ResetState();
    ApplyState();
    return true;
}

// Only the blend pair reaches the renderer from here; the other values wait for ApplyState. The
// scissor, the bound texture and the saved slots keep their values.
void Graphics::ResetState()
{
    RenderStateCopy& state = State();
    state.previousBlend = state.blend;
    state.model = Matrix4::Identity();
    state.view = Matrix4::Identity();
    state.projection = OrthoProjection(ScreenWidth, ScreenHeight);
    state.textureWrap = WrapMode::ClampToEdge;
    state.colorMask = ColorMask::All;
    state.auxFirst = 7;
    state.auxSecond = 1;
    for (size_t i = 0; i < kRenderStateCount; ++i)
    {
        // Blending is the one state that starts switched on.
        state.states[i] = i == IndexOf(RenderState::Blend);
    }
    SetBlend(kAlphaBlend);
}

void Graphics::UseSavings(const FrameSavings& savings)
{
    OpaqueUnblended() = savings.opaqueUnblended;
    if (TheRenderer != nullptr)
    {
        TheRenderer->UseSavings(savings);
    }
}

void Graphics::WarmUpSavings()
{
    if (TheRenderer != nullptr)
    {
        TheRenderer->WarmUpSavings();
    }
}

// Sends the whole copy except the bound texture, whatever the renderer already holds. Needed after
// ResetState or UpdateScreenSize, which change the copy without sending all of it.
void Graphics::ApplyState()
{
    if (TheRenderer == nullptr)
    {
        return;
    }
    RenderStateCopy& state = State();
    for (size_t i = 0; i < kRenderStateCount; ++i)
    {
        TheRenderer->SetState(static_cast<RenderState>(i), state.states[i]);
    }
    TheRenderer->SetModelMatrix(state.model);
    TheRenderer->SetViewMatrix(state.view);
    TheRenderer->SetProjectionMatrix(state.projection);
    TheRenderer->SetTextureWrap(state.textureWrap);
    TheRenderer->SetColorMask(state.colorMask);
    TheRenderer->SetBlendFunc(state.blend.source, state.blend.destination);
    TheRenderer->SetAuxState(state.auxFirst, state.auxSecond);
    ApplyScissor(state.scissor);
}

// Without a renderer the last known size stays. The new projection goes into the copy only and
// reaches the renderer with the next ApplyState.
void Graphics::UpdateScreenSize()
{
    if (TheRenderer != nullptr)
    {
        ScreenWidth = static_cast<float>(TheRenderer->GetWidth());
        ScreenHeight = static_cast<float>(TheRenderer->GetHeight());
    }
    State().projection = OrthoProjection(ScreenWidth, ScreenHeight);
}

// Column by column, with the translation in 12 to 14; width and height must not be zero. At 800 x
// 600 the pixel (0, 0) maps to (-1, 1) and (800, 600) to (1, -1), the negative y scale turning the
// axis downward. Depths from 10 to -100 map to -1 to 1, so kDepth lies inside the range.
Matrix4 Graphics::OrthoProjection(float width, float height)
{
    Matrix4 m;
    m.M[0] = 2.0f / width;
    m.M[5] = -2.0f / height;
    m.M[10] = -2.0f / 110.0f;
    m.M[12] = -1.0f;
    m.M[13] = 1.0f;
    m.M[14] = -90.0f / 110.0f;
    m.M[15] = 1.0f;
    return m;
}

void Graphics::BindTexture(Texture* texture)
{
    if (texture == nullptr)
    {
        if (TheRenderer != nullptr)
        {
            TheRenderer->SetTexture(nullptr);
        }
        CurrentTexture = nullptr;
        return;
    }
    // A repeated bind costs nothing, so callers can bind before each draw.
    if (texture == CurrentTexture)
    {
        return;
    }
    // An id of -1 means there is no GL texture yet, so a picture is loaded the first time it is
    // bound.
    if (texture->ResolvedGLId() == -1)
    {
        TextureManager::LoadTexture(texture);
    }
    CurrentTexture = texture;
    if (TheRenderer != nullptr)
    {
        TheRenderer->SetTexture(texture);
    }
}

void Graphics::SetBlendMode(BlendMode mode)
{
    // Only the last pair is remembered: alpha, then additive, then multiply, restores to additive.
    // A second restore gives the same pair again.
    State().previousBlend = State().blend;
    SetBlend(BlendPairOfMode(mode));
}

void Graphics::RestoreBlendMode()
{
    SetBlend(State().previousBlend);
}

// The matrix replaces the current view and is not multiplied with it, so a caller wanting both has
// to combine them first.
void Graphics::PushViewMatrix(const Matrix4& matrix)
{
    State().savedView = State().view;
    State().view = matrix;
    if (TheRenderer != nullptr)
    {
        TheRenderer->SetViewMatrix(matrix);
    }
}

void Graphics::PopViewMatrix()
{
    State().view = State().savedView;
    if (TheRenderer != nullptr)
    {
        TheRenderer->SetViewMatrix(State().view);
    }
}

// The new rectangle replaces the outer one and is not cut to it, so a nested area can reach
// outside the area around it.
void Graphics::PushScissor(const Rect& rect)
{
    State().savedScissor = State().scissor;
    State().scissor = rect;
    ApplyScissor(rect);
}

void Graphics::PopScissor()
{
    State().scissor = State().savedScissor;
    // Goes through ApplyScissor so that returning to an empty rectangle switches the scissor off.
    ApplyScissor(State().scissor);
}

void Graphics::PushTextureWrap(WrapMode wrap)
{
    State().savedTextureWrap = State().textureWrap;
    State().textureWrap = wrap;
    if (TheRenderer != nullptr)
    {
        TheRenderer->SetTextureWrap(wrap);
    }
}

void Graphics::PopTextureWrap()
{
    State().textureWrap = State().savedTextureWrap;
    if (TheRenderer != nullptr)
    {
        TheRenderer->SetTextureWrap(State().textureWrap);
    }
}

// Decided from the pair at each draw, not from the mode last set, so RestoreBlendMode brings the
// right shader back without a further call.
int Graphics::ShaderIndex()
{
    const BlendPair& blend = State().blend;
    if (blend.source == kMultiply.source && blend.destination == kMultiply.destination)
    {
        return ShaderRegistry::MultiplyIndex();
    }
    return ShaderRegistry::DefaultIndex();
}

// Corners come in strip order: top left, top right, bottom left, bottom right for an upright quad.
// Swapping the last two would cross the quad over itself.
void Graphics::DrawQuad(const Point3& c1, const Point3& c2, const Point3& c3, const Point3& c4,
                        const Rect& uv, const Color& k1, const Color& k2, const Color& k3,
                        const Color& k4)
{
    if (TheRenderer == nullptr)
    {
        return;
    }
    // Maps the caller's coordinates to the part of the texture that holds the picture. With scale
    // 0.5 and offset 0.25, the range 0 to 1 becomes 0.25 to 0.75.
    Rect mapped = uv;
    if (CurrentTexture != nullptr)
    {
        const Texture& t = *CurrentTexture;
        mapped = {uv.x0 * t.uvScaleX + t.uvOffsetX, uv.y0 * t.uvScaleY + t.uvOffsetY,
                  uv.x1 * t.uvScaleX + t.uvOffsetX, uv.y1 * t.uvScaleY + t.uvOffsetY};
    }
    uint8_t bytes[4][4];
    TheRenderer->ColorToBytes(bytes[0], k1);
    TheRenderer->ColorToBytes(bytes[1], k2);
    TheRenderer->ColorToBytes(bytes[2], k3);
    TheRenderer->ColorToBytes(bytes[3], k4);
    const Vertex strip[4] = {MakeVertex(c1, mapped.x0, mapped.y0, bytes[0]),
                             MakeVertex(c2, mapped.x1, mapped.y0, bytes[1]),
                             MakeVertex(c3, mapped.x0, mapped.y1, bytes[2]),
                             MakeVertex(c4, mapped.x1, mapped.y1, bytes[3])};
    // Blending must be on in the copy too, because it is switched back on after the draw and would
    // otherwise end up enabled against the caller's setting. Alpha is tested after conversion to
    // bytes, on all four corners, since one translucent corner makes the inside of the quad
    // translucent.
    const bool unblended = OpaqueUnblended() && CurrentTexture != nullptr &&
                           CurrentTexture->opaque && State().states[IndexOf(RenderState::Blend)] &&
                           IsAlphaBlend(State().blend) && bytes[0][3] == 255 &&
                           bytes[1][3] == 255 && bytes[2][3] == 255 && bytes[3][3] == 255;
    if (unblended)
    {
        // Goes to the renderer directly; the copy still says that blending is on, which is what
        // holds again after the draw.
        TheRenderer->SetState(RenderState::Blend, false);
    }
    TheRenderer->DrawStrip(strip, 4, ShaderIndex());
    if (unblended)
    {
        TheRenderer->SetState(RenderState::Blend, true);
    }
}

void Graphics::DrawRect(const Point& centre, const Point& size, const Rect& uv, const Color& color)
{
    float halfWidth = size.x * 0.5f;
    float halfHeight = size.y * 0.5f;
    float left = centre.x - halfWidth;
    float right = centre.x + halfWidth;
    float top = centre.y - halfHeight;
    float bottom = centre.y + halfHeight;
    DrawQuad({left, top, kDepth}, {right, top, kDepth}, {left, bottom, kDepth},
             {right, bottom, kDepth}, uv, color, color, color, color);
}

// The angle is in degrees, clockwise on screen. Each corner keeps its own texture corner, so the
// picture turns with the rectangle.
void Graphics::DrawRotatedRect(float angle, const Rect& rect, const Rect& uv, const Color& color)
{
    Point centre{(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f};
    float radians = angle * kDegreesToRadians;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    auto corner = [&](float x, float y)
    { return At2(Rotate(centre, x - centre.x, y - centre.y, cosine, sine)); };
    DrawQuad(corner(rect.x0, rect.y0), corner(rect.x1, rect.y0), corner(rect.x0, rect.y1),
             corner(rect.x1, rect.y1), uv, color, color, color, color);
}

void Graphics::DrawScreenCover(const Point& centre, const Color& color)
{
    float w = ScreenWidth;
    float h = ScreenHeight;
    float left = centre.x - w * 0.5f;
    float right = left + w;
    float top = centre.y - h * 0.5f;
    float bottom = top + h;
    // The picture is square: keep its aspect by cropping the longer side of the screen.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // At 600 x 800 the half range is 600 / 1600 = 0.375, so u runs from 0.125 to 0.875: three
    // quarters of the picture's width over the full width of the screen.
    if (w < h)
    {
        uv.x0 = 0.5f - w / (2.0f * h);
        uv.x1 = 0.5f + w / (2.0f * h);
    }
    else
    {
        uv.y0 = 0.5f - h / (2.0f * w);
        uv.y1 = 0.5f + h / (2.0f * w);
    }
    DrawQuad({left, top, kDepth}, {right, top, kDepth}, {left, bottom, kDepth},
             {right, bottom, kDepth}, uv, color, color, color, color);
}

// Draws a band facing the viewer: the offset to its sides is the cross product of the line's
// direction and the view direction, so it is at right angles to both.
void Graphics::DrawLine(float halfWidth, const Point3& p1, const Point3& p2, const Color& color)
{
    const Matrix4& view = State().view;
    float dx = p1.x - p2.x;
    float dy = p1.y - p2.y;
    float dz = p1.z - p2.z;
    // The negated third row of the view matrix is the direction of sight; with the identity view
    // it is (0, 0, -1).
    float fx = -view.M[2];
    float fy = -view.M[6];
    float fz = -view.M[10];
    float nx = dy * fz - dz * fy;
    float ny = dz * fx - dx * fz;
    float nz = dx * fy - dy * fx;
    float lengthSquared = nx * nx + ny * ny + nz * nz;
    // Zero when both ends coincide or the line runs straight along the sight. The offset then
    // stays zero and the quad has no area, instead of dividing by zero.
    if (lengthSquared > 0.0f)
    {
        float length = std::sqrt(lengthSquared);
        nx /= length;
        ny /= length;
        nz /= length;
    }
    nx *= halfWidth;
    ny *= halfWidth;
    nz *= halfWidth;
    // A line from (0, 0) to (10, 0) with half width 2 and the identity view gets the offset (0,
    // -2), so it covers y from -2 to 2. Texture u runs along the line from p1 to p2, and v across
    // it.
    DrawQuad({p1.x + nx, p1.y + ny, p1.z + nz}, {p2.x + nx, p2.y + ny, p2.z + nz},
             {p1.x - nx, p1.y - ny, p1.z - nz}, {p2.x - nx, p2.y - ny, p2.z - nz},
             {0.0f, 0.0f, 1.0f, 1.0f}, color, color, color, color);
}

// The bands are centred on the edges, so the outline reaches halfWidth outside the rectangle as
// well as inside.
void Graphics::DrawRectOutline(float halfWidth, const Point& a, const Point& b, const Color& color)
{
    DrawLine(halfWidth, {a.x, a.y, kDepth}, {a.x, b.y, kDepth}, color);
    DrawLine(halfWidth, {a.x, b.y, kDepth}, {b.x, b.y, kDepth}, color);
    DrawLine(halfWidth, {b.x, b.y, kDepth}, {b.x, a.y, kDepth}, color);
    DrawLine(halfWidth, {b.x, a.y, kDepth}, {a.x, a.y, kDepth}, color);
}

// The count must not be negative, as the cast would make it huge. A later call that grows the
// array invalidates the pointer returned here.
Vertex* Graphics::ReserveScratchVertices(int count)
{
    std::vector<Vertex>& scratch = State().scratch;
    if (scratch.size() < static_cast<size_t>(count))
    {
        // Growing resets all the contents, so nothing written before the call may be relied on
        // after it.
        scratch.assign(static_cast<size_t>(count), Vertex{});
    }
    return scratch.data();
}

// Texture coordinates are multiplied by uvScale alone; the bound texture's own scale and offset
// are not applied as in DrawQuad.
void Graphics::DrawQuadBatch(const std::vector<GlyphQuad>& quads, const Point& uvScale)
{
    if (TheRenderer == nullptr)
    {
        return;
    }
    // Two separate triangles for each quad, so ten glyphs take 60 vertices and go out in one draw.
    int count = static_cast<int>(quads.size()) * 6;
    Vertex* out = ReserveScratchVertices(count);
    // Corners 0, 1, 2 and then 1, 3, 2 share the diagonal between 1 and 2, and both triangles wind
    // the same way.
    for (const GlyphQuad& quad : quads)
    {
        const Rect& r = quad.rect;
        Point corners[4] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x0, r.y1}, {r.x1, r.y1}};
        if (quad.angle != 0.0f)
        {
            Point centre{(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
            // Absolute half sizes make corner 0 the top left before turning, whichever way the
            // rectangle's edges run.
            float hw = std::fabs(r.x0 - r.x1) * 0.5f;
            float hh = std::fabs(r.y0 - r.y1) * 0.5f;
            float radians = quad.angle * kDegreesToRadians;
            float cosine = std::cos(radians);
            float sine = std::sin(radians);
            corners[0] = Rotate(centre, -hw, -hh, cosine, sine);
            corners[1] = Rotate(centre, hw, -hh, cosine, sine);
            corners[2] = Rotate(centre, -hw, hh, cosine, sine);
            corners[3] = Rotate(centre, hw, hh, cosine, sine);
        }
        uint8_t color[4];
        TheRenderer->ColorToBytes(color, quad.color);
        float u0 = quad.uv.x0 * uvScale.x;
        float u1 = quad.uv.x1 * uvScale.x;
        float v0 = quad.uv.y0 * uvScale.y;
        float v1 = quad.uv.y1 * uvScale.y;
        *out++ = MakeVertex(At2(corners[0]), u0, v0, color);
        *out++ = MakeVertex(At2(corners[1]), u1, v0, color);
        *out++ = MakeVertex(At2(corners[2]), u0, v1, color);
        *out++ = MakeVertex(At2(corners[1]), u1, v0, color);
        *out++ = MakeVertex(At2(corners[3]), u1, v1, color);
        *out++ = MakeVertex(At2(corners[2]), u0, v1, color);
    }
    // Starts from the array again because out now points past the last vertex written.
    TheRenderer->DrawTriangles(State().scratch.data(), count, ShaderIndex());
}

void Graphics::DrawTriangles(const Vertex* vertices, int count)
{
    if (TheRenderer != nullptr)
    {
        TheRenderer->DrawTriangles(vertices, count, ShaderIndex());
    }
}

// Fills the rectangle from 12 o'clock as a fan of up to eight triangles around the centre. Each
// stands for an eighth of the fraction, measured along the edge and not by angle.
void Graphics::DrawPie(float fraction, const Rect& rect, bool clockwise, const Rect& uv,
                       const Color& color)
{
    if (TheRenderer == nullptr)
    {
        return;
    }
    Point positions[9];
    Point uvs[9];
    PiePoints(rect, clockwise, positions);
    // The same walk over the uv rectangle gives each point its matching place in the picture, so
    // the picture is uncovered and not turned or stretched.
    PiePoints(uv, clockwise, uvs);
    uint8_t bytes[4];
    TheRenderer->ColorToBytes(bytes, color);
    auto vertex = [&](const Point& p, const Point& t)
    { return MakeVertex(At2(p), t.x, t.y, bytes); };

    std::vector<Vertex> triangles;
    for (int k = 0; k < 8; ++k)
    {
        const int from = k + 1;
        // The last triangle closes the ring at point 1, 12 o'clock again.
        const int to = k == 7 ? 1 : k + 2;
        float low = static_cast<float>(k) / 8.0f;
        float high = static_cast<float>(k + 1) / 8.0f;
        // The first step has no lower test, so a fraction of 0 still yields one triangle, of no
        // area. On an exact boundary nothing is partial: 0.25 draws two whole triangles and stops
        // at the third.
        bool partial = k == 0 ? fraction < high : fraction > low && fraction < high;
        if (!partial && fraction < high)
        {
            break;
        }
        triangles.push_back(vertex(positions[0], uvs[0]));
        triangles.push_back(vertex(positions[from], uvs[from]));
        if (partial)
        {
            // How far along this half side the pie ends: for 0.3 the third step gives (0.3 - 0.25)
            // x 8 = 0.4, after two whole triangles.
            float t = (fraction - low) * 8.0f;
            triangles.push_back(
                vertex(Lerp(positions[from], positions[to], t), Lerp(uvs[from], uvs[to], t)));
            break;
        }
        triangles.push_back(vertex(positions[to], uvs[to]));
    }
    DrawTriangles(triangles.data(), static_cast<int>(triangles.size()));
}

// This and the other getters that return a reference give the live copy, which changes with the
// next push, pop or reset; take a copy to keep a value across one.
const Matrix4& Graphics::ModelMatrix()
{
    return State().model;
}

const Matrix4& Graphics::ViewMatrix()
{
    return State().view;
}

const Matrix4& Graphics::ProjectionMatrix()
{
    return State().projection;
}

WrapMode Graphics::TextureWrap()
{
    return State().textureWrap;
}

BlendFactor Graphics::BlendSource()
{
    return State().blend.source;
}

BlendFactor Graphics::BlendDestination()
{
    return State().blend.destination;
}

const Rect& Graphics::ScissorRect()
{
    return State().scissor;
}
} // namespace Engine
