#pragma once
// The draws of a frame collected into runs of one state, so that the renderer sends few GL draws.
// A draw joins the last run of its state, or an earlier one when its box meets none of the draws
// of the runs after that one: every pixel still sees its draws in the order they were made.
// Boxes that only touch share no pixel, since a pixel on an edge is drawn by the triangle on one
// side of it only; that holds while the matrices only scale and move, which the caller tells.
// Knows nothing of GL.

#include "Engine/Core/Geometry.h"
#include "Engine/Render/Renderer.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Engine
{

// What a run is drawn with besides its vertices and the matrices; kUnset where nothing was set.
struct DrawState
{
    static constexpr int kUnset = -1000;

    int shader = kUnset;
    // The GL name on unit 0, -1 for none.
    int texture = kUnset;
    // What the programs are told about the texture (the last SetTexture's).
    int textureBound = kUnset;
    int blendSource = kUnset;
    int blendDestination = kUnset;
    int colorMask = kUnset;
    int depthTest = kUnset;
    int depthWrite = kUnset;
    int blend = kUnset;

    bool operator==(const DrawState&) const = default;
};

enum class DrawPrimitive
{
    Strip,
    Triangles,
};

class DrawBatcher
{
public:
    struct Run
    {
        DrawState state;
        DrawPrimitive primitive = DrawPrimitive::Triangles;
        std::vector<Vertex> vertices;
        // The boxes of its draws, or one box round all of them once there are many.
        std::vector<Rect> boxes;
    };

    // How many runs back a draw looks for one to join.
    static constexpr size_t kLookBack = 16;
    // The boxes a run keeps apart.
    static constexpr size_t kMaxBoxes = 64;

    // With mayPass false the draw joins only the last run.
    void Add(const DrawState& state, DrawPrimitive primitive, const Vertex* vertices, int count,
             bool mayPass);
    bool Empty() const { return used_ == 0; }
    // Hands the runs over in drawing order and empties the list; their storage is kept.
    void Flush(const std::function<void(const Run&)>& draw);

private:
    // The run a new draw of this state joins, or none.
    Run* Joinable(const DrawState& state, DrawPrimitive primitive, const Rect& box, bool mayPass);

    std::vector<Run> runs_;
    size_t used_ = 0;
};

} // namespace Engine
