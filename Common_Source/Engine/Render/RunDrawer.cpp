#include "Engine/Render/RunDrawer.h"

#include "Engine/Render/Texture.h"
#include "Engine/Shaders/ShaderRegistry.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// The program of a run nobody gave one: a mesh's, which draws with its own.
constexpr int kNoProgram = -1;

// Screen x depends on x alone and screen y on y alone, without perspective.
bool ScalesAndMovesOnly(const Matrix4& m)
{
    return m.M[1] == 0.0f && m.M[4] == 0.0f && m.M[8] == 0.0f && m.M[9] == 0.0f && m.M[3] == 0.0f &&
           m.M[7] == 0.0f && m.M[11] == 0.0f && m.M[15] == 1.0f;
}

// The corners of a quad as the graphics layer draws one: a strip of four, top left, top right,
// bottom left, bottom right, the texture mapped straight onto it.
bool StraightQuad(DrawPrimitive primitive, const Vertex* v, int count)
{
    return primitive == DrawPrimitive::Strip && count == 4 && v[0].x == v[2].x &&
           v[1].x == v[3].x && v[0].y == v[1].y && v[2].y == v[3].y && v[0].u == v[2].u &&
           v[1].u == v[3].u && v[0].v == v[1].v && v[2].v == v[3].v && v[0].x != v[1].x &&
           v[0].y != v[2].y;
}

// The span of positions from a to b at which the coordinate, going linearly from ca to cb over
// them, lies within [from, to]; held to the span from a to b.
std::pair<float, float> PositionsWithin(float a, float b, float ca, float cb, float from, float to)
{
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    if (ca == cb)
    {
        return ca >= from && ca <= to ? std::pair{low, high} : std::pair{0.0f, 0.0f};
    }
    const float p = a + (from - ca) / (cb - ca) * (b - a);
    const float q = a + (to - ca) / (cb - ca) * (b - a);
    return {std::max(low, std::min(p, q)), std::min(high, std::max(p, q))};
}

// Where the quad's samples fall within the texture coordinates, in its corners' coordinates.
std::optional<Rect> BoxOfSamples(const Vertex* v, const Rect& samples)
{
    if (!(samples.x0 < samples.x1) || !(samples.y0 < samples.y1))
    {
        return std::nullopt;
    }
    const auto [x0, x1] = PositionsWithin(v[0].x, v[1].x, v[0].u, v[1].u, samples.x0, samples.x1);
    const auto [y0, y1] = PositionsWithin(v[0].y, v[2].y, v[0].v, v[2].v, samples.y0, samples.y1);
    if (!(x0 < x1) || !(y0 < y1))
    {
        return std::nullopt;
    }
    return Rect{x0, y0, x1, y1};
}

// Where the quad is opaque for certain: all of it without a texture, else where its samples
// fall among opaque texels.
std::optional<Rect> OpaqueBoxOf(const Vertex* v, const DrawPicture& picture)
{
    for (int i = 0; i < 4; ++i)
    {
        if (v[i].color[3] != 255)
        {
            return std::nullopt;
        }
    }
    if (picture.untextured)
    {
        return Rect{std::min(v[0].x, v[1].x), std::min(v[0].y, v[2].y), std::max(v[0].x, v[1].x),
                    std::max(v[0].y, v[2].y)};
    }
    return BoxOfSamples(v, picture.opaqueSamples);
}

// A clear texel leaves the pixel as it was: the colour's weight is its alpha, and the pixel's
// the rest or all of it.
bool LeavesClearAlone(const DrawState& state)
{
    return state.blend == DrawState::Switch::On && state.blendSource == BlendFactor::SourceAlpha &&
           (state.blendDestination == BlendFactor::OneMinusSourceAlpha ||
            state.blendDestination == BlendFactor::One) &&
           state.depthWrite != DrawState::Switch::On &&
           state.shader == ShaderRegistry::DefaultIndex();
}

// src x alpha + dst x (1 - alpha) and src + dst x (1 - alpha): with alpha 1 both give src.
bool AlphaBlends(const DrawState& state)
{
    return (state.blendSource == BlendFactor::SourceAlpha ||
            state.blendSource == BlendFactor::One) &&
           state.blendDestination == BlendFactor::OneMinusSourceAlpha;
}
} // namespace

DrawPicture DrawPicture::Of(const Texture* texture)
{
    DrawPicture picture;
    const int id = texture != nullptr ? texture->ResolvedGLId() : -1;
    // A colour without a picture covers all it is drawn over.
    picture.opaqueShare = texture != nullptr ? texture->opaqueShare : 1.0f;
    picture.untextured = id == -1;
    if (texture == nullptr)
    {
        return picture;
    }
    picture.opaqueSamples = texture->opaqueSamples;
    for (const Rect& clear : texture->clearSamples)
    {
        if (picture.clearCount < picture.clearSamples.size())
        {
            picture.clearSamples[picture.clearCount++] = clear;
        }
    }
    return picture;
}

void RunDrawer::Reset()
{
    batcher_.Clear();
    depthDraws_ = 0;
    depthOrdered_ = false;
    depthCleared_ = false;
}

void RunDrawer::BeginFrame()
{
    depthCleared_ = false;
    depthDraws_ = 0;
    depthOrdered_ = depthMapped_;
}

void RunDrawer::SetMatrices(const Matrix4& model, const Matrix4& view, const Matrix4& projection)
{
    scalesAndMoves_ =
        ScalesAndMovesOnly(model) && ScalesAndMovesOnly(view) && ScalesAndMovesOnly(projection);
    Matrix4 product = projection;
    product.Multiply(view);
    product.Multiply(model);
    // Depth then follows z alone: z' = scale z + offset.
    depthMapped_ =
        scalesAndMoves_ && product.M[2] == 0.0f && product.M[6] == 0.0f && product.M[10] != 0.0f;
    depthScale_ = product.M[10];
    depthOffset_ = product.M[14];
    scaleX_ = product.M[0];
    scaleY_ = product.M[5];
    offsetX_ = product.M[12];
    offsetY_ = product.M[13];
}

void RunDrawer::Add(const DrawState& state, DrawPrimitive primitive, const Vertex* vertices,
                    int count, const DrawPicture& picture)
{
    DrawTraits traits;
    traits.mayPass = scalesAndMoves_;
    traits.opaqueShare = picture.opaqueShare;
    if (scalesAndMoves_ && StraightQuad(primitive, vertices, count))
    {
        traits.opaqueBox = OpaqueBoxOf(vertices, picture);
        for (size_t i = 0; !picture.untextured && i < picture.clearCount; ++i)
        {
            if (const std::optional<Rect> clear = BoxOfSamples(vertices, picture.clearSamples[i]))
            {
                traits.clearBoxes[traits.clearCount++] = *clear;
            }
        }
    }
    batcher_.Add(state, primitive, AtDepths(state, primitive, vertices, count), count, traits);
}

void RunDrawer::AddMesh(const DrawState& state, MeshDraw mesh)
{
    mesh.depth = NextDepth();
    batcher_.AddMesh(state, mesh);
}

void RunDrawer::Clear()
{
    batcher_.Clear();
    depthOrdered_ = depthMapped_;
}

const Vertex* RunDrawer::AtDepths(const DrawState& state, DrawPrimitive primitive,
                                  const Vertex* vertices, int count)
{
    // A strip of one quad has one depth; a longer one could lie over itself. Draws that test
    // or write depth of their own keep their z.
    if ((primitive == DrawPrimitive::Strip && count > 4) ||
        state.depthTest == DrawState::Switch::On || state.depthWrite == DrawState::Switch::On)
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

std::optional<double> RunDrawer::NextDepth()
{
    if (!depthMapped_ || depthDraws_ >= kDepthDraws)
    {
        depthOrdered_ = false;
        return std::nullopt;
    }
    ++depthDraws_;
    return 1.0 - static_cast<double>(depthDraws_) * kDepthStep;
}

bool RunDrawer::DrawsFirst(const DrawBatcher::Run& run)
{
    const DrawState& state = run.state;
    const bool covers = state.blend == DrawState::Switch::Off ||
                        (state.blend == DrawState::Switch::On && AlphaBlends(state));
    return run.primitive != DrawPrimitive::Mesh && run.coverArea >= kFirstCover &&
           run.coverArea >= kFirstShare * run.boxArea && covers &&
           state.shader == ShaderRegistry::DefaultIndex() && state.colorMask == ColorMask::All &&
           state.depthTest != DrawState::Switch::On && state.depthWrite != DrawState::Switch::On;
}

void RunDrawer::ClearDepthOnce(RunOutput& output)
{
    if (!depthCleared_)
    {
        output.ClearDepth();
        depthCleared_ = true;
    }
}

namespace
{
// The box's corners in window coordinates, held to the viewport, which also takes in a box over
// the whole plane (a mesh's).
Rect InWindow(const Rect& box, float scaleX, float offsetX, float scaleY, float offsetY,
              const PixelBox& viewport)
{
    const auto window = [](float position, float scale, float offset, int from, int size)
    {
        const float at = (position * scale + offset + 1.0f) * 0.5f * static_cast<float>(size) +
                         static_cast<float>(from);
        return std::fmax(static_cast<float>(from), std::fmin(static_cast<float>(from + size), at));
    };
    const float ax = window(box.x0, scaleX, offsetX, viewport.x0, viewport.x1 - viewport.x0);
    const float bx = window(box.x1, scaleX, offsetX, viewport.x0, viewport.x1 - viewport.x0);
    const float ay = window(box.y0, scaleY, offsetY, viewport.y0, viewport.y1 - viewport.y0);
    const float by = window(box.y1, scaleY, offsetY, viewport.y0, viewport.y1 - viewport.y0);
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}
} // namespace

PixelBox RunDrawer::PixelsInside(const Rect& box, const PixelBox& viewport) const
{
    const Rect at = InWindow(box, scaleX_, offsetX_, scaleY_, offsetY_, viewport);
    // A pixel's centre lies half a pixel in from its corner; half a pixel more keeps it off the
    // box's edge.
    return {static_cast<int>(std::ceil(at.x0)), static_cast<int>(std::ceil(at.y0)),
            static_cast<int>(std::floor(at.x1)), static_cast<int>(std::floor(at.y1))};
}

PixelBox RunDrawer::PixelsAround(const Rect& box, const PixelBox& viewport) const
{
    const Rect at = InWindow(box, scaleX_, offsetX_, scaleY_, offsetY_, viewport);
    return {std::max(viewport.x0, static_cast<int>(std::floor(at.x0)) - 1),
            std::max(viewport.y0, static_cast<int>(std::floor(at.y0)) - 1),
            std::min(viewport.x1, static_cast<int>(std::ceil(at.x1)) + 1),
            std::min(viewport.y1, static_cast<int>(std::ceil(at.y1)) + 1)};
}

void RunDrawer::AddHiddenBoxes(const std::vector<const DrawBatcher::Run*>& runs, size_t index,
                               const PixelBox& viewport)
{
    // A later run's draw that meets a draw of this run was made after it, so lies nearer; a
    // draw of this run itself hides the run only where no later draw of it comes.
    for (size_t j = index; j < runs.size(); ++j)
    {
        if (first_[j] == 0)
        {
            continue;
        }
        for (const DrawBatcher::Run::OpaqueBox& opaque : runs[j]->opaqueBoxes)
        {
            if (j > index || !opaque.metLater)
            {
                const PixelBox pixels = PixelsInside(opaque.box, viewport);
                if (!pixels.Empty())
                {
                    hidden_.push_back(pixels);
                }
            }
        }
    }
}

void RunDrawer::AddClearBoxes(const DrawBatcher::Run& run, const PixelBox& viewport)
{
    for (const DrawBatcher::Run::ClearBox& clear : run.clearBoxes)
    {
        if (!clear.metOther)
        {
            const PixelBox pixels = PixelsInside(clear.box, viewport);
            if (!pixels.Empty())
            {
                hidden_.push_back(pixels);
            }
        }
    }
}

const std::vector<PixelBox>* RunDrawer::Within(const DrawBatcher::Run& run,
                                               const PixelBox& viewport)
{
    if (hidden_.empty())
    {
        return nullptr;
    }
    // The pixels of the run's draws under the boxes, about: overlaps count twice.
    double spared = 0.0;
    for (const Rect& box : run.boxes)
    {
        const PixelBox drawn = PixelsInside(box, viewport);
        for (const PixelBox& hidden : hidden_)
        {
            const int width = std::min(drawn.x1, hidden.x1) - std::max(drawn.x0, hidden.x0);
            const int height = std::min(drawn.y1, hidden.y1) - std::max(drawn.y0, hidden.y0);
            spared += width > 0 && height > 0 ? static_cast<double>(width) * height : 0.0;
        }
    }
    if (spared < kLeaveOutPixels)
    {
        return nullptr;
    }
    within_ = Uncovered(viewport, hidden_);
    return within_.size() <= kMostBoxes ? &within_ : nullptr;
}

void RunDrawer::Draw(const std::vector<const DrawBatcher::Run*>& runs, RunOutput& output,
                     const PixelBox& viewport)
{
    const int opaque =
        savings_.drawOpaqueFirst && depthOrdered_ ? ShaderRegistry::Find(kOpaqueProgram) : -1;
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
        ClearDepthOnce(output);
        output.TestNearer(true);
        for (size_t i = 1; i < runs.size(); ++i)
        {
            if (first_[i] != 0)
            {
                DrawState state = runs[i]->state;
                state.blend = DrawState::Switch::Off;
                state.depthTest = DrawState::Switch::On;
                state.depthWrite = DrawState::Switch::On;
                // Its clear texels would be left out.
                hidden_.clear();
                if (savings_.skipHiddenAndClear)
                {
                    AddClearBoxes(*runs[i], viewport);
                }
                output.DrawRun(*runs[i], state, opaque, Within(*runs[i], viewport));
            }
        }
    }
    for (size_t i = 0; i < runs.size(); ++i)
    {
        DrawState state = runs[i]->state;
        hidden_.clear();
        if (tested_[i] != 0)
        {
            state.depthTest = DrawState::Switch::On;
            state.depthWrite = DrawState::Switch::Off;
            // What the opaque draws hide need not be drawn at all: the depth test would leave
            // every pixel of it out.
            if (savings_.skipHiddenAndClear)
            {
                AddHiddenBoxes(runs, i, viewport);
            }
        }
        if (savings_.skipHiddenAndClear && LeavesClearAlone(state))
        {
            AddClearBoxes(*runs[i], viewport);
        }
        output.DrawRun(*runs[i], state, state.shader.value_or(kNoProgram),
                       Within(*runs[i], viewport));
    }
    if (anyFirst)
    {
        output.TestNearer(false);
    }
}

} // namespace Engine
