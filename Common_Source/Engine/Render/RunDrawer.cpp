#include "Engine/Render/RunDrawer.h"

#include "Engine/Shaders/ShaderRegistry.h"

namespace Engine
{
namespace
{
// Screen x depends on x alone and screen y on y alone, without perspective.
bool ScalesAndMovesOnly(const Matrix4& m)
{
    return m.M[1] == 0.0f && m.M[4] == 0.0f && m.M[8] == 0.0f && m.M[9] == 0.0f && m.M[3] == 0.0f &&
           m.M[7] == 0.0f && m.M[11] == 0.0f && m.M[15] == 1.0f;
}

// src x alpha + dst x (1 - alpha) and src + dst x (1 - alpha): with alpha 1 both give src.
bool AlphaBlends(const DrawState& state)
{
    return (state.blendSource == BlendFactor::SourceAlpha ||
            state.blendSource == BlendFactor::One) &&
           state.blendDestination == BlendFactor::OneMinusSourceAlpha;
}
} // namespace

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
}

void RunDrawer::Add(const DrawState& state, DrawPrimitive primitive, const Vertex* vertices,
                    int count, float opaqueShare)
{
    DrawTraits traits;
    traits.mayPass = scalesAndMoves_;
    traits.opaqueShare = opaqueShare;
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
    if ((primitive == DrawPrimitive::Strip && count > 4) || state.depthTest == 1 ||
        state.depthWrite == 1)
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
    const bool covers = state.blend == 0 || (state.blend == 1 && AlphaBlends(state));
    return run.primitive != DrawPrimitive::Mesh && run.coverArea >= kFirstCover &&
           run.coverArea >= kFirstShare * run.boxArea && covers &&
           state.shader == ShaderRegistry::DefaultIndex() && state.colorMask == ColorMask::All &&
           state.depthTest != 1 && state.depthWrite != 1;
}

void RunDrawer::ClearDepthOnce(RunOutput& output)
{
    if (!depthCleared_)
    {
        output.ClearDepth();
        depthCleared_ = true;
    }
}

void RunDrawer::Draw(const std::vector<const DrawBatcher::Run*>& runs, RunOutput& output)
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
                state.blend = 0;
                state.depthTest = 1;
                state.depthWrite = 1;
                output.DrawRun(*runs[i], state, opaque);
            }
        }
    }
    for (size_t i = 0; i < runs.size(); ++i)
    {
        DrawState state = runs[i]->state;
        if (tested_[i] != 0)
        {
            state.depthTest = 1;
            state.depthWrite = 0;
        }
        output.DrawRun(*runs[i], state, state.shader);
    }
    if (anyFirst)
    {
        output.TestNearer(false);
    }
}

} // namespace Engine
