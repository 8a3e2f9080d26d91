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
    context.calls.genRenderbuffers = NoRenderbuffers;
    context.calls.blitFramebuffer = c.blit ? NoBlit : nullptr;
    EXPECT_EQ(BackdropPicture::ForContext(context) != nullptr, c.kept) << c.what;
}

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

} // namespace
} // namespace Engine
