#include "Engine/Render/RendererOpenGL.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Engine
{
namespace
{

// A colour's bytes need no GL context. A channel outside 0..1 (a fade overshooting, a tint
// product) stays at the nearest end rather than wrapping round; no number at all is 0.
TEST(ColorToBytes, ChannelsAreHeldToZeroToOneAndNaNIsZero)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float channel;
        uint8_t byte;
    };
    const Case cases[] = {
        {0.0f, 0},
        {0.5f, 127},
        {1.0f, 255},
        {-0.0f, 0},
        {-0.01f, 0},
        {-3.0f, 0},
        {-kInf, 0},
        {1.01f, 255},
        {1.5f, 255},
        {2.0f, 255},
        {300.0f, 255},
        {kInf, 255},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    RendererOpenGL renderer;
    for (const Case& c : cases)
    {
        for (int channel = 0; channel < 4; ++channel)
        {
            // The other channels hold a middle value, so that a mix-up of channels shows.
            float values[4] = {0.25f, 0.25f, 0.25f, 0.25f};
            values[channel] = c.channel;
            uint8_t bytes[4] = {1, 1, 1, 1};
            renderer.ColorToBytes(bytes, {values[0], values[1], values[2], values[3]});
            const std::string where =
                std::to_string(c.channel) + " in channel " + std::to_string(channel);
            for (int i = 0; i < 4; ++i)
            {
                EXPECT_EQ(bytes[i], i == channel ? c.byte : 63) << where << ", byte " << i;
            }
        }
    }
}

} // namespace
} // namespace Engine
