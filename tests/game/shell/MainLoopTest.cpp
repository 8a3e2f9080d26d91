/*
 * Drives the static parts of MainLoop without a real event loop: messages go straight into
 * WindowProc, RunMessageLoop takes a scripted source, and frame time comes from a test clock.
 * Results are read from the calls a recording scene collects and from MainLoop's own static
 * fields. Those fields, the scene pointers and the clock are shared by the whole process, so the
 * fixtures set them before a test or clear them after it. The last tests cover the exit, the
 * global objects, the cursor size and the user folder.
 */
#include "game/shell/MainLoop.h"

#include "Common_Source/Engine/Animation/AnimationTestSupport.h"
#include "Engine/Platform/Clock.h"

#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/PlatformFileReader.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Services/Facebook.h"
#include "game/play/AutoTest.h"
#include "game/profile/Buildings.h"
#include "game/profile/GameFacebook.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/GlobalObjects.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace Msg = Engine::Msg;

// Turns each input call into one line of text, so a single comparison checks the kind, the
// position and the order of all calls.
class RecordingScene : public BaseScene
{
public:
    RecordingScene() : BaseScene(14) {}
    void OnTouchDown(float x, float y) override { Record("down", x, y); }
    void OnTouchMove(float x, float y) override { Record("move", x, y); }
    void OnTouchUp(float x, float y) override { Record("up", x, y); }
    void OnTouchCancel() override { calls.push_back("cancel"); }
    bool OnBack() override
    {
        calls.push_back("back");
        return false;
    }
    void OnKeyDown(int key) override { calls.push_back("key " + std::to_string(key)); }

    std::vector<std::string> calls;

private:
    void Record(const char* what, float x, float y)
    {
        // The cast drops any fraction, so the expected texts hold whole numbers such as "down
        // 10,20".
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)));
    }
};

class MainLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SceneManager::CurrentScene = &scene;
        MainLoop::LeftButtonHeld = false;
        MainLoop::TrackLeaveArmed = true;
        MainLoop::QuitRequested = false;
        // Makes the next AdvanceFrameClock count as a first frame, whatever earlier tests did to
        // the clock.
        MainLoop::ClockStarted = false;
        MainLoop::LastFrameMs = 0;
        // At zero the daily check is due on the very next Update.
        MainLoop::DailyCheckCountdown = 0;
    }
    void TearDown() override
    {
        // The scene is a member of the fixture and dies with it, so the global pointer must not
        // outlive the test.
        SceneManager::CurrentScene = nullptr;
        Engine::TestClock::Set(std::nullopt);
    }

    void Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0)
    {
        // The call is direct and bypasses the message queue, so the scene has its calls by the
        // time Send returns.
        MainLoop::WindowProc(window, message, wParam, lParam);
    }

    RecordingScene scene;
    Engine::Window window;
};

// The frame's game time is the wall clock's delta, clamped, in automatic play as in a player's
// game: a timed level of automatic play runs out of time as it does on a player's screen.
TEST_F(MainLoopTest, FrameClockClampsDeltasInPlayAndInAutomaticPlay)
{
    struct Step
    {
        // How far the test clock moves before the frame; a negative value turns it back.
        int64_t advanceMs;
        // The whole milliseconds before the upper clamp: a gap of 70 stays 70 here, while a clock
        // going backwards gives 10000.
        uint32_t delta;
        // The time the game runs on, never above 66 in these steps: both the 70 ms gap and the
        // backward step end up there.
        float deltaMs;
    };
    // First frame, same millisecond, a 70 ms gap, a clock going backwards, a normal step.
    const Step steps[] = {
        {0, 1, 1.0f}, {0, 1, 1.0f}, {70, 70, 66.0f}, {-30, 10000, 66.0f}, {45, 45, 45.0f}};
    for (const bool automatic : {false, true})
    {
        SCOPED_TRACE(automatic ? "automatic play" : "a player's game");
        SetAutoTestsEnabled(automatic);
        // The second round must begin with a first frame too, or its first delta would be measured
        // from the end of the round before.
        MainLoop::ClockStarted = false;
        MainLoop::LastFrameMs = 0;
        Engine::TestClock::Set(Engine::UnixTime{1700000000, 250000});
        for (const Step& step : steps)
        {
            // The clock stands at 0, 0, 70, 40 and 85 ms after the start. The last delta is 45
            // because it counts from 40: the backward step also becomes the new reference. Counted
            // from 70 it would be 15.
            Engine::TestClock::AdvanceMs(step.advanceMs);
            MainLoop::AdvanceFrameClock();
            EXPECT_EQ(MainLoop::FrameDelta, step.delta) << step.advanceMs;
            EXPECT_FLOAT_EQ(Engine::FrameDeltaMs, step.deltaMs) << step.advanceMs;
        }
    }
    SetAutoTestsEnabled(false);
}

TEST_F(MainLoopTest, TakesOneMessagePerPassAndRunsTheFrameOnlyWhenNoneWaits)
{
    // Hands out its messages from the front and reports none once the list is empty, which is the
    // moment the loop runs a frame.
    class Scripted : public Engine::MessageSource
    {
    public:
        bool Peek(Engine::Message& m) override
        {
            if (waiting.empty())
            {
                return false;
            }
            m = waiting.front();
            waiting.erase(waiting.begin());
            return true;
        }
        std::vector<Engine::Message> waiting;
    } source;
    source.waiting = {{Msg::KeyDown, 'A', 0}, {Msg::KeyDown, 'B', 0}, {Msg::KeyDown, 'C', 0}};
    std::string order;
    MainLoop::RunMessageLoop(
        source, [&](const Engine::Message& m) { order += static_cast<char>(m.wParam); },
        [&]
        {
            order += 'f';
            // Ends the loop after one frame. The Quit message does not reach the handler, which
            // would have added one more character to the order.
            source.waiting.push_back({Msg::Quit, 0, 0});
        });
    EXPECT_EQ(order, "ABCf");
    EXPECT_TRUE(MainLoop::QuitRequested);
}

TEST_F(MainLoopTest, WheelNotchIsPlayedAsPressDragAndCancel)
{
    // The drag starts at a fixed point outside the window, not at the pointer's 300,400. One notch
    // of 120 moves y from -100 to 20, and the cancel at the end keeps the gesture from counting as
    // a click.
    Send(Msg::MouseWheel, Engine::MakeWheelWParam(120), Engine::MakePointLParam(300, 400));
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"down -100,-100", "move -100,20", "cancel"}));
    EXPECT_FALSE(MainLoop::LeftButtonHeld);
}

TEST_F(MainLoopTest, PointerLeavingCancelsAndStopsMovesUntilTheNextPress)
{
    Send(Msg::LeftButtonDown, 0, Engine::MakePointLParam(10, 20));
    Send(Msg::MouseMove, 0, Engine::MakePointLParam(11, 21));
    // The first move uses up the armed state, and the leave message below arms it again for the
    // next time the pointer comes in.
    EXPECT_FALSE(MainLoop::TrackLeaveArmed);
    Send(Msg::MouseLeave);
    EXPECT_TRUE(MainLoop::TrackLeaveArmed);
    // Dropped: the leave ended the press, and moves reach the scene only while the button is held.
    // The move after the button goes up is dropped for the same reason.
    Send(Msg::MouseMove, 0, Engine::MakePointLParam(12, 22));
    Send(Msg::LeftButtonDown, 0, Engine::MakePointLParam(13, 23));
    // The negative y checks that coordinates are unpacked from lParam as signed values.
    Send(Msg::MouseMove, 0, Engine::MakePointLParam(14, -24));
    Send(Msg::LeftButtonUp, 0, Engine::MakePointLParam(15, 25));
    Send(Msg::MouseMove, 0, Engine::MakePointLParam(16, 26));
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"down 10,20", "move 11,21", "cancel",
                                                     "down 13,23", "move 14,-24", "up 15,25"}));
}

TEST_F(MainLoopTest, RightButtonCancelsAndEscapeIsBack)
{
    Send(Msg::LeftButtonDown, 0, Engine::MakePointLParam(1, 2));
    Send(Msg::RightButtonDown, 0, Engine::MakePointLParam(3, 4));
    // The right button has ended the press, so this move leaves no call.
    Send(Msg::MouseMove, 0, Engine::MakePointLParam(5, 6));
    // Escape arrives as "back" alone, without a key call, while 'P' arrives as its code, 80. The
    // two messages after them reach the scene not at all.
    Send(Msg::KeyDown, Engine::VKey::Escape);
    Send(Msg::KeyDown, 'P');
    Send(Msg::SysCommand, Engine::SysCmd::ScreenSave);
    Send(Msg::Activate, 1);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"down 1,2", "cancel", "back", "key 80"}));
}

TEST_F(MainLoopTest, InputWithoutSceneIsSkipped)
{
    SceneManager::CurrentScene = nullptr;
    Send(Msg::LeftButtonDown, 0, Engine::MakePointLParam(1, 2));
    Send(Msg::MouseWheel, Engine::MakeWheelWParam(-120));
    Send(Msg::KeyDown, Engine::VKey::Escape);
    EXPECT_TRUE(scene.calls.empty());
    // The button state is kept even with no scene to tell, as only the calls to the scene are
    // skipped.
    EXPECT_TRUE(MainLoop::LeftButtonHeld);
}

TEST_F(MainLoopTest, CloseAsksTheLoopToQuit)
{
    Engine::MessageQueue& queue = Engine::TheMessageQueue();
    Engine::Message m;
    // The queue is shared by the process, so leftovers are taken out first; otherwise the message
    // checked below might not come from Close.
    while (queue.Peek(m))
    {
    }
    Send(Msg::Close);
    ASSERT_TRUE(queue.Peek(m));
    EXPECT_EQ(m.message, Msg::Quit);
}

TEST_F(MainLoopTest, DailyCheckRunsOnTheFirstFrameThenEveryHalfHourOfFrameTime)
{
    Engine::TestClock::Set(Engine::UnixTime{1700000000, 0});
    MainLoop::Update();
    // Half an hour is 30 * 60 * 1000 = 1800000 ms. The frame that runs the check sets the full
    // time, and the next one takes off its own 50 ms, which is short enough not to be clamped.
    EXPECT_FLOAT_EQ(MainLoop::DailyCheckCountdown, 1800000.0f);
    Engine::TestClock::AdvanceMs(50);
    MainLoop::Update();
    EXPECT_FLOAT_EQ(MainLoop::DailyCheckCountdown, 1800000.0f - 50.0f);
}

// The frame advances every playing skeleton by the frame's time, after the scene's update.
class MainLoopSkeletonTest : public Engine::Testing::AnimationTest
{
protected:
    void TearDown() override
    {
        // The clock and the scene pointer are global and are given back before the base fixture
        // takes its own things down.
        Engine::TestClock::Set(std::nullopt);
        SceneManager::CurrentScene = nullptr;
        AnimationTest::TearDown();
    }
};

TEST_F(MainLoopSkeletonTest, TheFrameAdvancesThePlayingSkeletons)
{
    SceneManager::CurrentScene = nullptr;
    MainLoop::ClockStarted = false;
    Engine::TestClock::Set(Engine::UnixTime{1700000000, 0});
    Engine::SpineAnimation* hero = Make();
    ASSERT_NE(hero, nullptr);
    hero->Play("", "two", false);
    MainLoop::Update();
    // Read after the first Update, so that frame's own small delta stays out of the difference.
    // The 40 ms that follow are below the clamp and show up as 0.04, since track time is in
    // seconds.
    const float start = hero->GetTrackTime();
    Engine::TestClock::AdvanceMs(40);
    MainLoop::Update();
    EXPECT_NEAR(hero->GetTrackTime() - start, 0.04f, 1e-4f);
}

// The exit empties the skeleton cache and the texture records: nothing it keeps may still hold an
// instance or a record of them. A second window in the process (the GL test programs make one a
// suite) would otherwise start on the HUD skeleton and pictures the first one's exit freed.
TEST_F(MainLoopSkeletonTest, TheExitLeavesNoHoldOnTheSkeletonsAndPicturesItFrees)
{
    Engine::SpineAnimation* hud = Make();
    ASSERT_NE(hud, nullptr);
    RecordingScene scene;
    // From here on each place that can hold a skeleton, a control, a scene or a picture gets one,
    // so every null or empty check after the exit has something to prove. The scene is its own
    // parent only to make that pointer non-null.
    scene.LayoutAnimation = hud;
    scene.Parent = &scene;
    scene.Controls.emplace_back();
    SceneManager::CurrentScene = SceneManager::PendingScene = &scene;
    ResourceBar::DiamondsMount = ResourceBar::LivesMount = hud;
    GameTextures::BackgroundTextures = {Engine::TextureManager::GetTexture("page1.png")};
    GameTextures::TileLockedTexture = Engine::TextureManager::GetTexture("page2.png");

    // Frees the instance behind hud, so the checks below compare pointers and must not look
    // through them.
    MainLoop::Shutdown();

    EXPECT_TRUE(Engine::AnimationCache::Instances.empty());
    EXPECT_TRUE(Engine::TextureManager::Textures().empty());
    EXPECT_EQ(scene.LayoutAnimation, nullptr);
    EXPECT_TRUE(scene.Controls.empty());
    EXPECT_EQ(scene.Parent, nullptr);
    EXPECT_EQ(SceneManager::CurrentScene, nullptr);
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
    EXPECT_EQ(ResourceBar::DiamondsMount, nullptr);
    EXPECT_EQ(ResourceBar::LivesMount, nullptr);
    EXPECT_TRUE(GameTextures::BackgroundTextures.empty());
    EXPECT_EQ(GameTextures::TileLockedTexture, nullptr);
}

// The exit releases the building registry with the profile's other registries, and the social
// adapter exists from the global construction on, so a provider can attach to it.
TEST(GlobalObjects, TheSocialAdapterIsBuiltWithTheGlobalsAndBuildingsGoAtExit)
{
    ConstructGlobalObjects();
    EXPECT_EQ(Engine::Facebook::Instance(), &TheGameFacebook());

    // The smallest building that can be created: it takes over the base constructors and fills in
    // saving and loading with empty bodies.
    struct Plain : Building
    {
        using Building::Building;
        void Save(Engine::DescWriter&) const override {}
        void Load(const Engine::DescNode&) override {}
    };
    Buildings::Descriptions.push_back(std::make_unique<BuildingDescription>());
    // The object is made from a raw pointer to a description that the other list owns, so the
    // description has to be added first.
    Buildings::Objects.push_back(std::make_unique<Plain>(Buildings::Descriptions.back().get()));
    MainLoop::Shutdown();
    EXPECT_TRUE(Buildings::Objects.empty());
    EXPECT_TRUE(Buildings::Descriptions.empty());
}

// The program hands the platform the file system's reader for the files it reads itself: a
// regular file is read whole, a folder is not read.
TEST(GlobalObjects, ThePlatformReadsItsOwnFilesWithTheFileSystemsReader)
{
    ConstructGlobalObjects();
    Engine::Testing::TempFolder folder("qs-platform-reader");
    ASSERT_TRUE(folder.Made());
    const std::filesystem::path ini = folder.Path() / "Quillstream.ini";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // file is read.
    std::ofstream(ini) << "[Window]\nWidth=640\n";
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(Engine::ReadPlatformFile(ini.string(), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[Window]\nWidth=640\n");
    EXPECT_FALSE(Engine::ReadPlatformFile(folder.Path().string(), bytes));
    // A path that does not exist is reported as a failed read too.
    EXPECT_FALSE(Engine::ReadPlatformFile((folder.Path() / "none.ini").string(), bytes));
}

TEST(CursorSize, FollowsHalfTheCellSize)
{
    // The pairs sit on both sides of each border. The result is the smallest of 32, 48, 64, 96 and
    // 128 that is not below half the cell: 64 halves to 32 and gives 32, while 66 halves to 33 and
    // gives 48. Above that the size stays at 128, even for a cell of 400.
    const std::pair<int, int> cases[] = {{0, 32},   {64, 32},  {66, 48},  {96, 48},   {98, 64},
                                         {128, 64}, {130, 96}, {192, 96}, {194, 128}, {400, 128}};
    for (auto [cell, size] : cases)
    {
        EXPECT_EQ(MainLoop::CursorSizeForCell(cell), size) << cell;
    }
}

TEST(UserPath, IsMakerFolderThenNarrowedBaseName)
{
    std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "userpath-test";
    // Clears what an earlier run may have left, so the directory check below proves that the call
    // itself creates the folders.
    std::filesystem::remove_all(root);
    std::string path = MainLoop::UserPathUnder(root.string(), u"my.game");
    EXPECT_EQ(path, (root / "Brimlow" / "my.game").string());
    EXPECT_TRUE(std::filesystem::is_directory(path));
    std::string wide = MainLoop::UserPathUnder(root.string(), u"Spi\u00e9l");
    // A character outside ASCII becomes a single question mark, and the letters around it stay as
    // they are.
    EXPECT_EQ(wide, (root / "Brimlow" / "Spi?l").string());
    std::filesystem::remove_all(root);
}
} // namespace
