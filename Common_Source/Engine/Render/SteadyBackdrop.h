#pragma once
// The runs of a frame that have stayed the same for many frames, and that nothing changing lies
// under, are kept drawn in a picture of the window; a frame copies the picture in and draws only
// the other runs. Every pixel still sees its draws in the order they were made: a kept run only
// goes before runs it shares no pixel with. Decides which runs the picture holds and when it must
// be drawn again; knows nothing of GL.

#include "Engine/Render/DrawBatcher.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine
{

class SteadyBackdrop
{
public:
    // Frames a run stays the same before the picture takes it: a run that changes now and then
    // (a counter, an idle sway) stays out rather than have the picture drawn again each time.
    static constexpr int kSteadyFrames = 30;
    // The picture is worth its copy once its runs' boxes add up to this many windows.
    static constexpr double kWorthWindows = 1.5;

    // Everything besides the runs that decides their pixels.
    struct Setting
    {
        int width = 0;
        int height = 0;
        std::array<float, 48> matrices{};
        std::array<float, 4> clear{};

        bool operator==(const Setting&) const = default;
    };

    struct Frame
    {
        // The first runs of the frame, drawn over the frame's clear; the matrices only scale
        // and move them.
        std::span<const DrawBatcher::Run> runs;
        Setting setting;
        // The program the picture may hold runs of: the default one, whose only values are the
        // matrices and whether a texture is bound.
        int program = 0;
        // A number that changes whenever the texture's texels or parameters do.
        std::function<uint64_t(std::optional<int> texture)> textureStamp;
    };

    enum class Plan
    {
        // No picture: every run is drawn.
        DrawAll,
        // Draw the marked runs into the picture, then copy it in.
        Draw,
        // The picture holds the marked runs as they are: copy it in.
        Copy,
    };

    // The same corner but for its depth, which only orders a frame's draws.
    static bool SameCorner(const Vertex& a, const Vertex& b);

    // Marks the runs the picture holds (kept[i] != 0) and says what to do with it.
    Plan Choose(const Frame& frame, std::vector<uint8_t>& kept);
    // The picture is lost (a failed draw, a new context): the next steady frame draws it again.
    void Forget();
    // Forgets the picture and starts every run's count again.
    void Restart();

private:
    struct KeptRun
    {
        DrawState state;
        DrawPrimitive primitive = DrawPrimitive::Triangles;
        std::vector<Vertex> vertices;
        uint64_t stamp = 0;
    };

    // Whether the picture may hold the run at all: drawn by the default program over the colour
    // alone, without the depth buffer or the destination's alpha.
    static bool MayHold(const DrawBatcher::Run& run, int program);
    static uint64_t Fingerprint(const DrawBatcher::Run& run, uint64_t stamp,
                                const Setting& setting);
    // Same state, corners (their depth aside, which only orders the frame's draws) and texels.
    static bool Same(const KeptRun& kept, const DrawBatcher::Run& run, uint64_t stamp);
    // Whether the run meets none of the earlier runs left out of the picture.
    static bool PassesLeftOut(std::span<const DrawBatcher::Run> runs, size_t index,
                              const std::vector<uint8_t>& kept);
    // Counts how many frames in a row each run has come the same.
    void Age(const Frame& frame);
    bool MatchKept(const Frame& frame, std::vector<uint8_t>& kept) const;
    bool ChooseSteady(const Frame& frame, std::vector<uint8_t>& kept);

    std::vector<uint64_t> stamps_;
    std::vector<int> ages_;
    std::unordered_map<uint64_t, int> lastAges_;
    std::unordered_map<uint64_t, int> nextAges_;
    std::vector<KeptRun> keptRuns_;
    Setting keptSetting_;
};

} // namespace Engine
