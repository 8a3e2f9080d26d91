#pragma once
// Where a frame's pixels can differ from those of the frame compared before it. The runs of both
// frames are lined up in their order (a run that came or went, a run whose state, picture's stamp
// or corners changed), and of two runs of one state only the triangles whose corners differ
// count, where they were and where they are. Every pixel outside the boxes found sees the same
// draws, in the same order, as it did: its colour is the same. Knows nothing of GL.

#include "Engine/Render/DrawBatcher.h"
#include "Engine/Render/PixelBox.h"
#include "Engine/Render/SteadyBackdrop.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Engine
{

class FrameDamage
{
public:
    // The boxes the damage of a frame is held in: each a GL draw of every run it meets.
    static constexpr size_t kMostBoxes = 8;
    // A run whose changed triangles lie in more boxes than this counts the box round them.
    static constexpr size_t kMostRunBoxes = 16;
    // How far ahead in the other frame a run is looked for when one came or went.
    static constexpr size_t kLookAhead = 8;

    struct Frame
    {
        // All the runs of the frame, drawn over its clear into the whole window.
        std::span<const DrawBatcher::Run> runs;
        SteadyBackdrop::Setting setting;
        // The program whose only values are the matrices and the texture switch; a run of
        // another program may change with values the runs do not hold.
        int program = 0;
        std::function<uint64_t(std::optional<int> texture)> textureStamp;
        // The window pixels a box of corners may reach, rounded outwards.
        std::function<PixelBox(const Rect&)> pixelsAround;
    };

    struct Damage
    {
        // Everywhere: nothing is known of the frame before, or the window, matrices or clear
        // colour changed, or a run reaches every pixel (a mesh).
        bool whole = true;
        // Else at most kMostBoxes boxes that share no pixel; none where nothing changed.
        std::vector<PixelBox> boxes;
    };

    // Where the frame can differ from the last one compared; the frame is kept for the next.
    Damage Compare(const Frame& frame);
    // The next frame compared differs everywhere.
    void Forget() { known_ = false; }

private:
    struct KeptRun
    {
        DrawState state;
        DrawPrimitive primitive = DrawPrimitive::Triangles;
        std::vector<Vertex> vertices;
        std::vector<Rect> boxes;
        uint64_t stamp = 0;
    };

    // Whether the run's pixels follow from what is kept of it alone.
    static bool Followed(const DrawBatcher::Run& run, int program);
    void Keep(const Frame& frame);
    // The boxes of two runs of one state where their triangles differ: all of both where the
    // run's pixels do not follow from its corners or its picture changed.
    static void Differences(const KeptRun& was, const DrawBatcher::Run& is, uint64_t stamp,
                            const Frame& frame, std::vector<PixelBox>& pixels);

    std::vector<KeptRun> kept_;
    SteadyBackdrop::Setting setting_;
    bool known_ = false;
};

} // namespace Engine
