#pragma once
// The draws of a frame collected into runs of one state, so that the renderer sends few GL draws.
// A draw joins the last run of its state, or an earlier one when its box meets none of the draws
// of the runs after that one: every pixel still sees its draws in the order they were made.
// Boxes that only touch share no pixel, since a pixel on an edge is drawn by the triangle on one
// side of it only; that holds while the matrices only scale and move, which the caller tells.
// Knows nothing of GL.

#include "Engine/Core/Geometry.h"
#include "Engine/Render/Renderer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Engine
{

// What a run is drawn with besides its vertices and the matrices; an item nobody set is empty.
struct DrawState
{
    // The switches (textureBound, depthTest, depthWrite, blend).
    enum class Switch : uint8_t
    {
        Off,
        On,
    };
    static constexpr Switch SwitchOf(bool on) { return on ? Switch::On : Switch::Off; }

    std::optional<int> shader;
    // The GL name on unit 0, -1 for none.
    std::optional<int> texture;
    // What the programs are told about the texture (the last SetTexture's).
    std::optional<Switch> textureBound;
    std::optional<BlendFactor> blendSource;
    std::optional<BlendFactor> blendDestination;
    std::optional<ColorMask> colorMask;
    std::optional<Switch> depthTest;
    std::optional<Switch> depthWrite;
    std::optional<Switch> blend;

    bool operator==(const DrawState&) const = default;
};

enum class DrawPrimitive
{
    Strip,
    Triangles,
    // A static mesh drawn with the program made current for it (the map's water).
    Mesh,
};

// A static mesh's buffers, its index count, the program it is drawn with and its depth.
struct MeshDraw
{
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    int indexCount = 0;
    int program = -1;
    std::optional<double> depth;
};

// What the renderer tells of a draw besides its state and corners.
struct DrawTraits
{
    // It may join a run before the last one (the matrices only scale and move).
    bool mayPass = false;
    // The picture's share of opaque texels.
    float opaqueShare = 0.0f;
    // Where the draw is opaque for certain, in its corners' coordinates: its colour opaque and
    // each of its samples of opaque texels.
    std::optional<Rect> opaqueBox;
    // Where each of its samples is of clear texels, the first clearCount.
    std::array<Rect, 4> clearBoxes{};
    size_t clearCount = 0;
};

class DrawBatcher
{
public:
    struct Run
    {
        DrawState state;
        DrawPrimitive primitive = DrawPrimitive::Triangles;
        std::vector<Vertex> vertices;
        MeshDraw mesh;
        // The boxes of its draws (of each triangle of a draw of triangles, a quad's two sharing
        // one), or one box round all of them once there are many.
        std::vector<Rect> boxes;
        // The area of the draws whose corners are all of an opaque colour, times the share of
        // opaque texels of the picture: about what the run covers.
        double coverArea = 0.0;
        // The area of all its draws' boxes.
        double boxArea = 0.0;
        // Where its draws are opaque for certain (the first few): none of those behind is seen
        // there once they are drawn, nor of the run itself unless a later draw of it meets the
        // box.
        struct OpaqueBox
        {
            Rect box;
            bool metLater = false;
        };
        std::vector<OpaqueBox> opaqueBoxes;
        // Where one of its draws is clear for certain (the first few): in a blend that keeps the
        // pixel under a clear texel, nothing of the run shows there unless another draw of it
        // meets the box.
        struct ClearBox
        {
            Rect box;
            bool metOther = false;
        };
        std::vector<ClearBox> clearBoxes;
    };

    // How many runs back a draw looks for one to join.
    static constexpr size_t kLookBack = 16;
    // The boxes a run keeps apart.
    static constexpr size_t kMaxBoxes = 64;
    // The opaque boxes, and the clear ones, a run keeps.
    static constexpr size_t kMaxOpaqueBoxes = 8;

    // Without mayPass the draw joins only the last run. The picture's share of opaque texels
    // counts towards the run's cover. A draw that covers no pixel (all its corners on one line
    // across or down, or each triangle with two corners in one place) is left out.
    void Add(const DrawState& state, DrawPrimitive primitive, const Vertex* vertices, int count,
             const DrawTraits& traits);
    // A mesh is a run of its own that nothing passes.
    void AddMesh(const DrawState& state, const MeshDraw& mesh);
    bool Empty() const { return used_ == 0; }
    // The runs in drawing order, until Clear.
    std::span<const Run> Runs() const { return {runs_.data(), used_}; }
    // Empties the list; the runs' storage is kept.
    void Clear() { used_ = 0; }
    // Whether a draw of one run meets a draw of the other.
    static bool Meet(const Run& a, const Run& b);
    // Hands the runs over in drawing order and empties the list.
    void Flush(const std::function<void(const Run&)>& draw);

private:
    // The run a new draw of this state joins, or none.
    Run* Joinable(const DrawState& state, DrawPrimitive primitive, const Rect& box, bool mayPass);
    Run& NewRun(const DrawState& state, DrawPrimitive primitive);
    static void AddBox(Run& run, const Rect& box);
    static void AddTriangleBoxes(Run& run, const Vertex* vertices, int count);

    std::vector<Run> runs_;
    size_t used_ = 0;
};

} // namespace Engine
