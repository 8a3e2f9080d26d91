// Where the design draws every picture of every frame: the runs of a cleared, whole-window frame
// that have come the same for 30 frames (state, corners, the texture's stamp, matrices, window
// size, clear colour), of the default program without depth or the destination's alpha, and that
// meet none of the earlier runs left out, are kept in a picture of the window, taken a band of
// rows a frame so that no frame pays a whole copy, and copied in; the other runs follow. It is
// made again as soon as one of its runs changes, not at all when its runs' boxes add up to less
// than one and a half windows, never over the map's water, and only on Mesa's software
// rasterisers with framebuffer copies, where it was measured to pay (a level at rest at 0.58 of
// the frame without it). Its copies are used once behind the loading screen (the level loader's
// free step), since a software renderer compiles their code at their first use.
#include "Engine/Render/SteadyBackdrop.h"

#include "Common_Source/Engine/Render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <ostream>
#include <vector>

namespace Engine
{
namespace
{

using Plan = SteadyBackdrop::Plan;

constexpr int kProgram = 0;
constexpr float kSide = 100.0f;

struct Quad
{
    int texture;
    Rect box;
    // The corners' depth, which only orders a frame's draws.
    float z = 0.0f;
    DrawState state = {};
    bool mesh = false;
};

DrawState Blended(int texture)
{
    return Testing::AlphaBlended(kProgram, texture);
}

// A 100 x 100 window, cleared to black, drawn by one frame of quads after another.
class SteadyBackdropTest : public ::testing::Test
{
protected:
    static SteadyBackdrop::Setting Window()
    {
        SteadyBackdrop::Setting setting;
        setting.width = static_cast<int>(kSide);
        setting.height = static_cast<int>(kSide);
        setting.matrices[0] = setting.matrices[5] = setting.matrices[10] = 1.0f;
        setting.clear = {0.0f, 0.0f, 0.0f, 1.0f};
        return setting;
    }

    // The plan for the frame and which quads the picture holds, by their texture.
    Plan Frame(const std::vector<Quad>& quads)
    {
        for (const Quad& quad : quads)
        {
            if (quad.mesh)
            {
                batcher_.AddMesh(quad.state, MeshDraw{1, 2, 6, kProgram, {}});
                continue;
            }
            std::vector<Vertex> corners;
            for (const auto& [x, y] :
                 std::array<std::array<float, 2>, 6>{{{quad.box.x0, quad.box.y0},
                                                      {quad.box.x1, quad.box.y0},
                                                      {quad.box.x0, quad.box.y1},
                                                      {quad.box.x1, quad.box.y0},
                                                      {quad.box.x1, quad.box.y1},
                                                      {quad.box.x0, quad.box.y1}}})
            {
                Vertex v;
                v.x = x;
                v.y = y;
                v.z = quad.z;
                v.color[0] = v.color[1] = v.color[2] = v.color[3] = 255;
                corners.push_back(v);
            }
            const DrawState state =
                !quad.state.shader.has_value() ? Blended(quad.texture) : quad.state;
            DrawTraits traits;
            traits.mayPass = true;
            batcher_.Add(state, DrawPrimitive::Triangles, corners.data(),
                         static_cast<int>(corners.size()), traits);
        }
        SteadyBackdrop::Frame frame;
        frame.runs = batcher_.Runs();
        frame.setting = setting_;
        frame.program = kProgram;
        frame.textureStamp = [this](std::optional<int> texture)
        { return stamps_[texture.value_or(-1)]; };
        std::vector<uint8_t> kept;
        const Plan plan = backdrop_.Choose(frame, kept);
        held_.clear();
        for (size_t i = 0; i < kept.size(); ++i)
        {
            if (kept[i] != 0)
            {
                held_.push_back(frame.runs[i].state.texture.value_or(-1));
            }
        }
        batcher_.Clear();
        return plan;
    }

    // Frames until the steady quads have been the same for long enough.
    Plan FramesUntilSteady(const std::function<std::vector<Quad>(int)>& scene, int& frame)
    {
        Plan plan = Plan::DrawAll;
        for (int i = 1; i <= SteadyBackdrop::kSteadyFrames; ++i)
        {
            plan = Frame(scene(frame++));
            if (i < SteadyBackdrop::kSteadyFrames)
            {
                EXPECT_EQ(plan, Plan::DrawAll) << "frame " << i << " of the count";
            }
        }
        return plan;
    }

    static constexpr Rect kWhole{0.0f, 0.0f, kSide, kSide};
    SteadyBackdrop backdrop_;
    DrawBatcher batcher_;
    SteadyBackdrop::Setting setting_ = Window();
    std::map<int, uint64_t> stamps_;
    std::vector<int> held_;
};

// A background and a board under a chip that moves every frame, a panel beside the chip and a
// glow over it; the panel's depth changes with the number of draws before it.
std::vector<Quad> Board(int frame)
{
    const float x = 30.0f + static_cast<float>(frame % 7);
    return {
        {1, {0.0f, 0.0f, kSide, kSide}},
        {2, {0.0f, 0.0f, kSide, kSide}},
        {3, {x, 30.0f, x + 10.0f, 40.0f}},
        {4, {80.0f, 0.0f, 100.0f, 20.0f}, static_cast<float>(frame % 3) * 0.1f},
        {5, {20.0f, 20.0f, 60.0f, 60.0f}},
    };
}

TEST_F(SteadyBackdropTest, KeepsWhatStaysTheSameAndLiesUnderNothingThatChanges)
{
    int frame = 0;
    EXPECT_EQ(FramesUntilSteady(Board, frame), Plan::Draw);
    // The chip changes; the glow lies over it.
    EXPECT_EQ(held_, (std::vector<int>{1, 2, 4}));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Frame(Board(frame++)), Plan::Copy);
        EXPECT_EQ(held_, (std::vector<int>{1, 2, 4}));
    }
}

TEST_F(SteadyBackdropTest, DrawsThePictureAgainOnceAKeptRunChanges)
{
    int frame = 0;
    ASSERT_EQ(FramesUntilSteady(Board, frame), Plan::Draw);
    ASSERT_EQ(Frame(Board(frame++)), Plan::Copy);
    // The panel moves: the picture is drawn again at once without it, then copied.
    std::vector<Quad> moved = Board(frame++);
    moved[3].box.x0 -= 1.0f;
    EXPECT_EQ(Frame(moved), Plan::Draw);
    EXPECT_EQ(held_, (std::vector<int>{1, 2}));
    moved = Board(frame++);
    moved[3].box.x0 -= 1.0f;
    EXPECT_EQ(Frame(moved), Plan::Copy);
    EXPECT_EQ(held_, (std::vector<int>{1, 2}));
}

// A picture made again holds what it showed when it was made again: when that changes in turn
// (the board's texels under it), it is not copied as it was but made again once more.
TEST_F(SteadyBackdropTest, APictureMadeAgainIsMadeAgainWhenWhatItShowsChanges)
{
    float panelShift = 0.0f;
    const auto scene = [&](int f)
    {
        std::vector<Quad> quads = Board(f);
        quads[3].box.x0 -= panelShift;
        return quads;
    };
    int frame = 0;
    ASSERT_EQ(FramesUntilSteady(scene, frame), Plan::Draw);
    ASSERT_EQ(Frame(scene(frame++)), Plan::Copy);
    panelShift = 1.0f;
    ASSERT_EQ(Frame(scene(frame++)), Plan::Draw);
    ASSERT_EQ(held_, (std::vector<int>{1, 2}));
    ASSERT_EQ(Frame(scene(frame++)), Plan::Copy);
    // The board drawn into: too little is left steady to be worth a picture.
    stamps_[2] = 7;
    EXPECT_EQ(Frame(scene(frame++)), Plan::DrawAll);
    EXPECT_TRUE(held_.empty());
    // Steady again, with the panel where it now stays.
    Plan plan = Plan::DrawAll;
    for (int i = 1; i < SteadyBackdrop::kSteadyFrames && plan == Plan::DrawAll; ++i)
    {
        plan = Frame(scene(frame++));
    }
    EXPECT_EQ(plan, Plan::Draw);
    EXPECT_EQ(held_, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Frame(scene(frame++)), Plan::Copy);
}

TEST_F(SteadyBackdropTest, NewTexelsMatricesOrClearMakeTheRunsNew)
{
    struct Change
    {
        const char* what;
        std::function<void(SteadyBackdrop::Setting&, std::map<int, uint64_t>&)> make;
    };
    using Stamps = std::map<int, uint64_t>;
    const std::vector<Change> changes = {
        {"the board's texels", [](SteadyBackdrop::Setting&, Stamps& stamps) { stamps[2] = 7; }},
        {"the matrices",
         [](SteadyBackdrop::Setting& setting, Stamps&) { setting.matrices[12] = 0.5f; }},
        {"the clear", [](SteadyBackdrop::Setting& setting, Stamps&) { setting.clear[0] = 0.25f; }},
        {"the window", [](SteadyBackdrop::Setting& setting, Stamps&) { setting.width = 120; }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        backdrop_.Restart();
        stamps_.clear();
        setting_ = Window();
        int frame = 0;
        ASSERT_EQ(FramesUntilSteady(Board, frame), Plan::Draw);
        change.make(setting_, stamps_);
        // Too little stays to be worth a picture, so every run is drawn until it is steady again.
        EXPECT_EQ(Frame(Board(frame++)), Plan::DrawAll);
        EXPECT_TRUE(held_.empty());
    }
}

TEST_F(SteadyBackdropTest, RunsThePictureCannotHoldAreDrawnEveryFrame)
{
    struct Case
    {
        const char* what;
        Quad quad;
    };
    const auto with = [](std::function<void(DrawState&)> change)
    {
        DrawState state = Blended(9);
        change(state);
        return state;
    };
    const Rect corner{0.0f, 80.0f, 20.0f, 100.0f};
    const std::vector<Case> cases = {
        {"another program", {9, corner, 0.0f, with([](DrawState& s) { s.shader = 1; })}},
        {"the depth test",
         {9, corner, 0.0f, with([](DrawState& s) { s.depthTest = DrawState::Switch::On; })}},
        {"depth written",
         {9, corner, 0.0f, with([](DrawState& s) { s.depthWrite = DrawState::Switch::On; })}},
        {"the destination's alpha",
         {9, corner, 0.0f,
          with([](DrawState& s) { s.blendSource = BlendFactor::DestinationAlpha; })}},
        {"alpha alone written",
         {9, corner, 0.0f, with([](DrawState& s) { s.colorMask = ColorMask::AlphaOnly; })}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        backdrop_.Restart();
        const auto scene = [&](int frame)
        {
            std::vector<Quad> quads = Board(frame);
            quads.push_back(c.quad);
            return quads;
        };
        int frame = 0;
        EXPECT_EQ(FramesUntilSteady(scene, frame), Plan::Draw);
        EXPECT_EQ(held_, (std::vector<int>{1, 2, 4}));
    }
}

TEST_F(SteadyBackdropTest, NothingPassesAMeshAndTooLittleIsNotKept)
{
    int frame = 0;
    // The water's mesh first: what lies over it can go before nothing.
    DrawState water = Blended(8);
    water.shader = 1;
    const auto overWater = [&](int f)
    {
        std::vector<Quad> quads = Board(f);
        quads.insert(quads.begin(), Quad{8, kWhole, 0.0f, water, true});
        return quads;
    };
    EXPECT_EQ(FramesUntilSteady(overWater, frame), Plan::DrawAll);
    EXPECT_TRUE(held_.empty());
    // One window's worth does not pay for its copy.
    backdrop_.Restart();
    const auto background = [](int) { return std::vector<Quad>{{1, kWhole}}; };
    EXPECT_EQ(FramesUntilSteady(background, frame), Plan::DrawAll);
    EXPECT_EQ(Frame(background(frame)), Plan::DrawAll);
}

} // namespace
} // namespace Engine
