/*
 * Holds BackdropPicture to three decisions: whether a driver gets a kept picture at all, how the
 * picture's rows are split into bands, and when a copy may take the place of drawing. ForContext
 * is asked with a Context filled in by hand, so a renderer name, a flag and two entry points stand
 * in for a GL driver. The band tests share kTakeBands: BandRows must cover the height in that many
 * bands, and Continue holds the copy back until that many are taken.
 */
#include "Engine/Render/BackdropPicture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Engine
{
namespace
{

struct ContextCase
{
    const char* what;
    // GL_RENDERER as the driver names itself.
    const char* renderer;
    bool framebufferObjects;
    bool blit;
    bool kept;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the namespace of
// ContextCase; without it a failure shows the case as raw bytes.
void PrintTo(const ContextCase& c, std::ostream* out)
{
    *out << c.what;
}

class BackdropPictureContextTest : public ::testing::TestWithParam<ContextCase>
{
};

// A stand-in for an entry point: never called, only looked for.
void GLAPIENTRY NoBlit(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum)
{
}

void GLAPIENTRY NoRenderbuffers(GLsizei, GLuint*)
{
}

TEST_P(BackdropPictureContextTest, ThePictureIsKeptOnlyWhereItWasMeasuredToPay)
{
    const ContextCase& c = GetParam();
    BackdropPicture::Context context;
    context.renderer = c.renderer;
    context.framebufferObjects = c.framebufferObjects;
    // Set in every case, so that a false blit leaves blitFramebuffer as the one entry point
    // missing.
    context.calls.genRenderbuffers = NoRenderbuffers;
    context.calls.blitFramebuffer = c.blit ? NoBlit : nullptr;
    EXPECT_EQ(BackdropPicture::ForContext(context) != nullptr, c.kept) << c.what;
}

// The AMD name holds LLVM and must still be refused, so a match on that text alone fails here. The
// last two cases each take one ability away from an accepted llvmpipe: either loss is enough for
// null.
INSTANTIATE_TEST_SUITE_P(
    Drivers, BackdropPictureContextTest,
    ::testing::Values(
        ContextCase{"Mesa's llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true, true, true},
        ContextCase{"Mesa's softpipe", "softpipe", true, true, true},
        ContextCase{"an Intel card on Mesa", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true, true,
                    false},
        ContextCase{"an AMD card on Mesa, whose name holds LLVM",
                    "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)",
                    true, true, false},
        ContextCase{"another driver", "NVIDIA GeForce GTX 1060/PCIe/SSE2", true, true, false},
        ContextCase{"no renderer named", "", true, true, false},
        ContextCase{"llvmpipe without framebuffer objects", "llvmpipe (LLVM 15.0.6, 256 bits)",
                    false, true, false},
        ContextCase{"llvmpipe without framebuffer copies", "llvmpipe (LLVM 15.0.6, 256 bits)", true,
                    false, false}),
    [](const ::testing::TestParamInfo<ContextCase>& info)
    { return "Driver" + std::to_string(info.index); });

TEST(BackdropPictureBands, TheBandsTakeEveryRowOnceInOrder)
{
    for (const int height : {1, 3, 4, 5, 720, 864, 1081})
    {
        // Carries the end of the band before, so a gap or an overlap fails at that band. A band
        // may be empty (y1 equal to y0), as some must be when there are fewer rows than bands.
        int next = 0;
        for (int band = 0; band < BackdropPicture::kTakeBands; ++band)
        {
            const BackdropPicture::Rows rows = BackdropPicture::BandRows(height, band);
            EXPECT_EQ(rows.y0, next) << height << " rows, band " << band;
            EXPECT_GE(rows.y1, rows.y0) << height << " rows, band " << band;
            next = rows.y1;
        }
        EXPECT_EQ(next, height) << height << " rows";
    }
}

TEST(BackdropPictureBands, APictureIsCopiedInOnlyOnceEveryBandIsTaken)
{
    using Plan = SteadyBackdrop::Plan;
    struct Case
    {
        Plan steady;
        int bandsTaken;
        Plan expected;
    };
    const int whole = BackdropPicture::kTakeBands;
    // One band short of whole still turns Copy into Draw. Draw and DrawAll come back unchanged
    // whatever the count, so finished bands never turn a drawn frame into a copied one.
    const Case cases[] = {
        {Plan::Copy, 0, Plan::Draw},         {Plan::Copy, 1, Plan::Draw},
        {Plan::Copy, whole - 1, Plan::Draw}, {Plan::Copy, whole, Plan::Copy},
        {Plan::Draw, 0, Plan::Draw},         {Plan::Draw, whole, Plan::Draw},
        {Plan::DrawAll, 1, Plan::DrawAll},   {Plan::DrawAll, whole, Plan::DrawAll},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(BackdropPicture::Continue(c.steady, c.bandsTaken), c.expected)
            << static_cast<int>(c.steady) << " with " << c.bandsTaken << " bands taken";
    }
}

} // namespace
} // namespace Engine
