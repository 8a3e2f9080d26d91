#pragma once
// The draws of a frame as runs (`DrawBatcher`) and the order they go out in: every triangle at a
// depth of its own, the later ones nearer, so that runs whose opaque texels cover what lies under
// them go out first and the depth test leaves out what they cover; and where a run need not be
// drawn at all, under what opaque pictures hide for certain and over its own clear parts. Knows
// nothing of GL: the renderer that holds GL's state draws each run (`RunOutput`).

#include "Engine/Core/Matrix4.h"
#include "Engine/Render/DrawBatcher.h"
#include "Engine/Render/FrameSavings.h"
#include "Engine/Render/PixelBox.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace Engine
{
class Texture;

// What the renderer tells of the picture a draw samples.
struct DrawPicture
{
    float opaqueShare = 0.0f;
    // The texture coordinates at which a sample is opaque; empty for none.
    Rect opaqueSamples;
    // Those at which a sample is clear, the first clearCount (a picture has at most four).
    std::array<Rect, 4> clearSamples{};
    size_t clearCount = 0;
    // No texture is bound: the colour alone is drawn.
    bool untextured = false;

    // What is known of the picture (its clear parts copied, so that they outlive it).
    static DrawPicture Of(const Texture* texture);
};

// What the run drawer asks of the renderer.
class RunOutput
{
public:
    // The run as one GL draw, with the state and the program given; only within the boxes
    // given, when they are, which may be none.
    virtual void DrawRun(const DrawBatcher::Run& run, const DrawState& state, int shader,
                         const std::vector<PixelBox>* within) = 0;
    // The whole depth buffer cleared, whatever the scissor.
    virtual void ClearDepth() = 0;
    // Depth tests pass for what is nearer than drawn (on), or as the callers set them (off).
    virtual void TestNearer(bool on) = 0;

protected:
    ~RunOutput() = default;
};

class RunDrawer
{
public:
    // The program of the first draws: the default one, leaving out every texel that is not
    // opaque.
    static constexpr const char* kOpaqueProgram = "opaque";

    // No runs, no depths given out; the matrices the identity.
    void Reset();
    void UseSavings(const FrameSavings& savings) { savings_ = savings; }
    // A frame begins: its depths start again, and its depth buffer is still to be cleared.
    void BeginFrame();
    // How depth follows z under the matrices, and whether draws may pass one another.
    void SetMatrices(const Matrix4& model, const Matrix4& view, const Matrix4& projection);
    // Whether the matrices only scale and move, so that draws may pass one another.
    bool ScalesAndMoves() const { return scalesAndMoves_; }

    // A draw of the state, with what is known of its picture. Unless the state tests or writes
    // depth of its own, its corners are given their depths.
    void Add(const DrawState& state, DrawPrimitive primitive, const Vertex* vertices, int count,
             const DrawPicture& picture);
    // A static mesh keeps its corners' z; a depth range of one value gives it its depth.
    void AddMesh(const DrawState& state, MeshDraw mesh);
    bool Empty() const { return batcher_.Empty(); }
    // The runs in drawing order, until Clear.
    std::span<const DrawBatcher::Run> Runs() const { return batcher_.Runs(); }
    // Draws the runs in the order given, the opaque parts of large ones first, into the
    // viewport given.
    void Draw(const std::vector<const DrawBatcher::Run*>& runs, RunOutput& output,
              const PixelBox& viewport);
    // The runs are gone; the depths go on.
    void Clear();
    // The pixels of the box, drawn with the matrices into the viewport, that any of its draws
    // may reach: rounded outwards, a pixel more on each side, held to the viewport.
    PixelBox PixelsAround(const Rect& box, const PixelBox& viewport) const;

private:
    // The next depth of the frame, nearer than the last; none once the matrices do not allow
    // it or the depths are used up.
    std::optional<double> NextDepth();
    // The corners with each triangle (each strip) at a depth of its own, the later ones nearer,
    // as the triangles of a draw are drawn one after another; the corners as they came once
    // the depths run out.
    const Vertex* AtDepths(const DrawState& state, DrawPrimitive primitive, const Vertex* vertices,
                           int count);
    // Whether a run is worth drawing first: it covers enough, and most of its boxes, with opaque
    // texels of an opaque colour, in a blend that then leaves its own colour.
    static bool DrawsFirst(const DrawBatcher::Run& run);
    // Once a frame, when a run is first drawn first.
    void ClearDepthOnce(RunOutput& output);
    // The pixels of the box, drawn with the matrices into the viewport, whose centres lie at
    // least half a pixel inside it.
    PixelBox PixelsInside(const Rect& box, const PixelBox& viewport) const;
    // Where the run drawn with the depth test (the index given) need not be drawn: under the
    // opaque boxes of the runs drawn first from it on.
    void AddHiddenBoxes(const std::vector<const DrawBatcher::Run*>& runs, size_t index,
                        const PixelBox& viewport);
    // Where the run is clear for certain.
    void AddClearBoxes(const DrawBatcher::Run& run, const PixelBox& viewport);
    // The boxes to draw the run within once those to leave out are gathered; none for
    // everywhere, also when leaving them out would spare too little for the draws it takes.
    const std::vector<PixelBox>* Within(const DrawBatcher::Run& run, const PixelBox& viewport);

    // Runs drawn first cover at least this many pixels, and this share of their draws' boxes:
    // the texels that are not opaque are drawn twice.
    static constexpr double kFirstCover = 60000.0;
    static constexpr double kFirstShare = 0.7;
    // A run is drawn within boxes only when that spares at least this many of its pixels, in at
    // most this many boxes: each box is a GL draw of its own.
    static constexpr double kLeaveOutPixels = 40000.0;
    static constexpr size_t kMostBoxes = 8;
    // Two steps of the 16-bit depth buffer between draws.
    static constexpr double kDepthStep = 2.0 / 65535.0;
    static constexpr int kDepthDraws = 32000;

    FrameSavings savings_;
    DrawBatcher batcher_;
    // Corners given their depths.
    std::vector<Vertex> deep_;
    // The runs of a draw drawn first, and those drawn with the depth test.
    std::vector<uint8_t> first_;
    std::vector<uint8_t> tested_;
    // Depths given out in this frame; every draw collected since the last flush has one.
    int depthDraws_ = 0;
    bool depthOrdered_ = false;
    bool depthCleared_ = false;
    bool scalesAndMoves_ = true;
    bool depthMapped_ = false;
    float depthScale_ = 1.0f;
    float depthOffset_ = 0.0f;
    // Window x and y of a corner: its coordinate times the scale plus the offset, in the
    // device's -1 to 1.
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
    // What a run need not be drawn over.
    std::vector<PixelBox> hidden_;
    std::vector<PixelBox> within_;
};

} // namespace Engine
