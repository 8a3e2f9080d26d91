/*
 * Checks mixing in two steps: voices, or frames from a ring, are added into a float accumulator,
 * which is then converted to 16-bit output. Voice cases run from a table that gives the expected
 * samples as well as each voice's state afterwards. The ring test is one sequence in which each
 * step depends on the fill left by the one before.
 */
#include "Engine/Platform/Audio/Mixer.h"
#include "Engine/Platform/Audio/FrameRing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Positions count stereo frames, not array elements, so {7, 8, 9, 10} ends at position 2.
struct VoiceCase
{
    std::vector<int16_t> frames; // interleaved stereo
    bool loop;
    uint32_t start;
    float gain;
    bool stillPlaying;
    uint32_t endPosition;
};

struct MixCase
{
    std::string name;
    std::vector<VoiceCase> voices;
    std::vector<int16_t> expected;
};

// In the wrapping case 3 frames started at 1 fill 7 output frames, ending at (1 + 7) % 3 = 2. A
// looping voice whose last frame fills the buffer exactly is expected to rest at its length, 1,
// rather than at 0.
std::vector<MixCase> MixCases()
{
    std::vector<MixCase> cases = {
        {"gain scales",
         {{{1000, -1000, 200, 300}, false, 0, 0.5f, false, 2}},
         {500, -500, 100, 150}},
        {"voices add",
         {{{100, 200}, true, 0, 1.0f, true, 1}, {{10, 20}, true, 0, 2.0f, true, 1}},
         {120, 240}},
        {"clips to the int16 range",
         {{{30000, -30000}, false, 0, 1.0f, false, 1}, {{30000, -30000}, false, 0, 1.0f, false, 1}},
         {32767, -32768}},
        {"a loop wraps to its start",
         {{{1, 1, 2, 2, 3, 3}, true, 1, 1.0f, true, 2}},
         {2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1, 2, 2}},
        {"a one-shot ends mid-buffer",
         {{{7, 8, 9, 10}, false, 0, 1.0f, false, 2}},
         {7, 8, 9, 10, 0, 0, 0, 0}},
        {"a voice at its end adds nothing", {{{5, 5}, false, 1, 1.0f, false, 1}}, {0, 0}},
    };
    MixCase many{"many voices", {}, {6400, -6400}};
    for (int i = 0; i < 64; ++i)
    {
        many.voices.push_back({{100, -100}, true, 0, 1.0f, true, 1});
    }
    cases.push_back(many);
    return cases;
}

TEST(MixerTest, MixesVoicesIntoPcm16)
{
    for (const MixCase& c : MixCases())
    {
        SCOPED_TRACE(c.name);
        // All voices of a case share this sum, so 30000 + 30000 may pass the int16 range until
        // ToPcm16 clips it.
        std::vector<float> acc(c.expected.size(), 0.0f);
        for (const VoiceCase& v : c.voices)
        {
            Mixer::Voice voice{v.frames.data(), static_cast<uint32_t>(v.frames.size() / 2), v.start,
                               v.loop};
            EXPECT_EQ(Mixer::MixVoice(voice, v.gain, acc), v.stillPlaying);
            EXPECT_EQ(voice.position, v.endPosition);
        }
        // Filled with -1 so that a silent sample left unwritten would show up as a mismatch.
        std::vector<int16_t> out(c.expected.size(), -1);
        Mixer::ToPcm16(acc, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(MixerTest, RingKeepsFrameOrderAcrossItsWrap)
{
    FrameRing ring(4);
    const int16_t first[] = {1, 1, 2, 2, 3, 3};
    const int16_t second[] = {4, 4, 5, 5, 6, 6};
    EXPECT_EQ(ring.Write(first, 3), 3u);

    // Room for 2 of the 3 stored frames, so one stays in the ring and the next write has to cross
    // its end.
    std::vector<float> acc(4, 0.0f);
    EXPECT_EQ(ring.MixInto(1.0f, acc), 2u);
    EXPECT_EQ(acc, (std::vector<float>{1, 1, 2, 2}));

    EXPECT_EQ(ring.Write(second, 3), 3u); // wraps; full now
    EXPECT_EQ(ring.Free(), 0u);
    EXPECT_EQ(ring.Write(second, 1), 0u);

    acc.assign(10, 0.0f);
    EXPECT_EQ(ring.MixInto(1.0f, acc), 4u); // more room than frames: the rest stays silent
    EXPECT_EQ(acc, (std::vector<float>{3, 3, 4, 4, 5, 5, 6, 6, 0, 0}));
    EXPECT_EQ(ring.Available(), 0u);
}

} // namespace
