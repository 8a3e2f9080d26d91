// Entering the map and coming back to it from a dialog: the stages, the scroll, the decoration
// wait, the alchemy fade, the auto-open flag and the first sequence step; and the per-frame
// counters of the update.

#include "game/map/MapSceneTestSupport.h"

#include "game/map/MapWater.h"

#include <gtest/gtest.h>

namespace
{

class MapEnterTest : public MapTesting::MapSceneTest
{
protected:
    void SetUp() override
    {
        MapSceneTest::SetUp();
        Engine::Graphics::ScreenWidth = 768.0f;
        Engine::Graphics::ScreenHeight = 1024.0f;
        Engine::FrameDeltaMs = 50.0f;
        GameplaySettings::MapAutoOpenNextLevel = {LevelId{1, 0}};
    }
    void TearDown() override
    {
        TheMapScene().Leave(false);
        TheMapScene().CameFromAlchemy = false;
        TheMapScene().AlchemyFadeTimer = -1.0f;
        MapWater::SwarmFrame = 0;
        MapWater::SwarmClock = 0.0f;
        MapSceneTest::TearDown();
    }
};

TEST_F(MapEnterTest, EnterBuildsTheStagesAndStartsTheSequence)
{
    MapScene& map = TheMapScene();
    map.CameFromAlchemy = true;
    map.PlayerAvatar.From = {1, 0};
    map.PlayerAvatar.To = {2, 0};
    map.Scroll = 123.0f;
    map.Enter();
    ASSERT_EQ(map.Stages.size(), 3u);
    EXPECT_EQ(map.View.x1, 768.0f);
    EXPECT_EQ(map.View.y1, 1024.0f);
    EXPECT_EQ(map.Scroller.Factor, 1024.0f / 200.0f);
    EXPECT_EQ(map.Scroller.Cap, 1024.0f / 150.0f);
    // The scroll starts at 0 and centres the avatar, which stands at (0, 0) until it is built.
    EXPECT_EQ(map.Scroll, 512.0f);
    EXPECT_EQ(map.DecorationWait, 100.0f);
    EXPECT_EQ(map.AlchemyFadeTimer, 1000.0f);
    EXPECT_TRUE(map.AutoOpen) << "level 1 is listed to open the next level by itself";
    EXPECT_EQ(map.SequenceState, 0);
    EXPECT_EQ(map.SequenceTimer, 100.0f);
    EXPECT_NE(map.SettingsButton, nullptr) << "Show made the controls";

    // Back from a dialog: Show alone keeps the scroll.
    map.Scroll = 300.0f;
    map.Show();
    EXPECT_EQ(map.Scroll, 300.0f);
}

TEST_F(MapEnterTest, TheUpdateCountsTheTimersDownAndStepsTheSwarmTwentyTimesASecond)
{
    MapScene& map = TheMapScene();
    map.Enter();
    EXPECT_FALSE(map.AutoOpen);
    for (int frame = 1; frame <= 31; ++frame)
    {
        map.Update();
    }
    // 31 frames of 50 ms: one swarm step each (1 frame per 50 ms), round past 29.
    EXPECT_EQ(MapWater::SwarmFrame, 1);
    EXPECT_EQ(map.DecorationWait, 100.0f - 31 * 50.0f) << "it goes below zero";
    // Without decorations or a reveal the sequence reaches its last state after 29 frames and
    // stays, its timer only counting down.
    EXPECT_EQ(map.SequenceState, 7);
    EXPECT_EQ(map.SequenceTimer, -1.0f - 2 * 50.0f);
}

// The swarm steps twenty times a second: the frame on which its first step comes after Enter,
// for frame lengths on both sides of a step.
TEST_F(MapEnterTest, TheSwarmStepsOnTheFrameItsTwentiethOfASecondIsFull)
{
    struct Case
    {
        std::vector<float> frames;
        int steppedOn; // 0: not within the frames
    };
    const Case cases[] = {
        {{16, 16, 16, 16}, 4}, {{17, 17, 17}, 3}, {{49, 2}, 2}, {{47, 2}, 0}, {{50}, 1},
    };
    MapScene& map = TheMapScene();
    map.Enter();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frames.size());
        MapWater::SwarmFrame = 0;
        MapWater::SwarmClock = 0.0f;
        int steppedOn = 0;
        for (size_t i = 0; i < c.frames.size() && steppedOn == 0; ++i)
        {
            Engine::FrameDeltaMs = c.frames[i];
            map.Update();
            if (MapWater::SwarmFrame != 0)
            {
                steppedOn = static_cast<int>(i) + 1;
            }
        }
        EXPECT_EQ(steppedOn, c.steppedOn);
        EXPECT_EQ(MapWater::SwarmFrame, c.steppedOn != 0 ? 1 : 0);
    }
}

} // namespace
