#pragma once
// The savings of a frame, one switch each. The program draws with all of them; off, a frame is
// drawn without that saving, and the tests and the frame benchmark compare the two.

namespace Engine
{
struct FrameSavings
{
    // An opaque picture drawn in an opaque colour and an alpha blend covers what lies under it,
    // so the graphics layer draws it with blending off.
    bool opaqueUnblended = true;
    // Within a frame the draws are collected into runs of one state, each run one GL draw; off,
    // every draw goes out at once, as it does outside a frame.
    bool collectDraws = true;
    // Runs whose opaque texels cover what was drawn before them go out first, unblended, and
    // what they cover is left out, through the depth buffer.
    bool drawOpaqueFirst = true;
    // What opaque pictures hide for certain, and the clear parts of pictures, are not drawn at
    // all: each run is drawn through the scissor around them.
    bool skipHiddenAndClear = true;
    // The runs that stay the same frame after frame, and lie under nothing that changes, are
    // kept in a picture of the window that each frame copies in.
    bool keepSteadyBackdrop = true;
    // With the kept picture, the last frame is kept in a picture of the window too, and a frame
    // is drawn only where its runs changed since, the rest copied from that picture.
    bool keepLastFrame = true;

    bool operator==(const FrameSavings&) const = default;
};
} // namespace Engine
