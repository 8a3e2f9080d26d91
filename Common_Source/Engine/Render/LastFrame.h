#pragma once
// The last frame kept in a picture of the window, and where the next frame is drawn: only where
// its runs changed since the frame compared before it (FrameDamage) and where the picture does
// not hold that frame's pixels (the picture is copied in everywhere else). The picture takes back
// what it does not hold once a frame changed less than that: all of it while that is at most a
// band of the window, else one band of its rows a frame, so that no frame pays for more than a
// band's copy; while the frames change as much as before it takes nothing, since the next frame
// draws those pixels again. Knows nothing of GL.

#include "Engine/Render/FrameDamage.h"
#include "Engine/Render/PixelBox.h"

#include <vector>

namespace Engine
{

class LastFrame
{
public:
    // The picture takes a band of the window's rows a frame at the most.
    static constexpr int kTakeBands = 4;
    // It takes back what it does not hold once a frame's changes are at most this share of that.
    static constexpr double kCalmShare = 0.5;

    struct Plan
    {
        // Where the frame is drawn, the picture copied in around it; at most
        // FrameDamage::kMostBoxes boxes that share no pixel. The whole window when the frame is
        // to be drawn everywhere.
        std::vector<PixelBox> within;
        // What the picture takes from the window once the frame is drawn.
        std::vector<PixelBox> takeBack;
    };

    // The plan for the frame: everywhere unless `withinAllowed`.
    Plan Choose(const FrameDamage::Frame& frame, bool withinAllowed);
    // The picture lost: it holds nothing of the frames compared.
    void Forget();

private:
    FrameDamage damage_;
    // Where the picture differs from the last frame compared.
    std::vector<PixelBox> stale_;
    bool staleEverywhere_ = true;
    int nextBand_ = 0;
};

} // namespace Engine
