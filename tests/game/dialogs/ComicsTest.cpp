// The comics: reading "comics.desc" (defaults, other tags, the picture fallbacks, a second load
// appending), the pages' timing with set frame times, clicks, Escape, and where the comics lead
// (the map, or level 1 with its two funnel steps during the first launch).

#include "game/dialogs/DialogTestSupport.h"

#include "game/profile/RecordingAnalyticsListener.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "game/dialogs/Comics.h"
#include "game/dialogs/ComicsScene.h"
#include "game/profile/Analytics.h"
#include "game/profile/Settings.h"
#include "game/scenes/BaseLoader.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MapLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using DialogTesting::DialogTest;

// A page skeleton whose "story" lasts one second.
constexpr const char* kPageSkeleton = R"({
"skeleton": { "spine": "3.6.53" },
"bones": [ { "name": "root" } ],
"slots": [ { "name": "body", "bone": "root", "attachment": "rect" } ],
"skins": { "default": { "body": { "rect": { "width": 100, "height": 100 } } } },
"animations": { "story": { "bones": { "root": { "rotate": [
  { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } } }
})";

// Wraps the given lines as one page of the description. The body has to bring its own line breaks,
// since the closing brace follows it directly.
std::string PageBlock(const std::string& body)
{
    return "<Page>\n{\n" + body + "}\n";
}

// Pages and the page index are static state of Comics, while the scene is a shared object. The
// fixture therefore clears the first two on both sides of a test, and a test loads its pages with
// Pages before it calls Open.
class ComicsTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        Put("data/fixture.atlas", DialogTesting::kFixtureAtlas);
        Put("data/comics_fixture.json", kPageSkeleton);
        PutScrambledData(Comics::AnimationList,
                         "Animations={ comics_fixture }\nAtlases={ fixture }\n");
        // Runs after the files have been put in place, as it does in Pages; the atlas, the
        // skeleton and the animation list are written before it.
        Engine::FileSystem::Init();
        Engine::TextureManager::StaticInit();
        // The atlas page gets a non-zero GL name, so it counts as a texture without any image
        // being uploaded.
        Engine::TextureManager::GetOrCreate("fixture_page.png")->glId = 7;
        Comics::Pages.clear();
        Comics::PageIndex = 0;
        Analytics::Listeners().clear();
        Analytics::Listeners().push_back(&events);
        // First launch is off by default because it changes where the comics lead; the test that
        // needs it turns it on itself, and TearDown restores the value found here.
        savedFirstLaunch_ = Settings::FirstLaunch;
        Settings::FirstLaunch = false;
        Use(TheComicsScene());
    }

    void TearDown() override
    {
        Settings::FirstLaunch = savedFirstLaunch_;
        Analytics::Listeners().clear();
        Comics::Pages.clear();
        Comics::PageIndex = 0;
        // The comics leave a map or level loader in the shared loading scene, which must not reach
        // the next test.
        TheLoadingScene().Loader.reset();
        CurrentLevelId = LevelId{};
        // Animations go before the atlases whose regions they draw from.
        Engine::AnimationCache::DeleteAll();
        Engine::AnimationCache::DeleteAtlases();
        Engine::TextureManager::StaticInit();
        DialogTest::TearDown();
    }

    void Pages(const std::string& text)
    {
        PutScrambledData(Comics::PageList, text);
        Engine::FileSystem::Init();
        // LoadDesc appends to the list, so without this the pages of an earlier case would still
        // come first.
        Comics::Pages.clear();
        Comics::LoadDesc(Comics::PageList);
    }

    // Frames of the set length until the comics switch away; the number of frames, or -1.
    static int FramesUntilLeft(int limit)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            Frame();
            // Advances the animations by the same frame step, which is what lets a page without a
            // time of its own reach the end of its sequence.
            Engine::AnimationCache::UpdateAll();
            // Looks at the pending scene, not the current one: the frame that asks for the switch
            // is the one counted, and the loading scene need not be entered.
            if (SceneManager::PendingScene == &TheLoadingScene())
            {
                return frame;
            }
        }
        return -1;
    }

    void Open()
    {
        SceneManager::SwitchTo(&TheComicsScene());
        // Applies the switch at once instead of running frames, so none of the page's time has
        // passed when the counting starts.
        SceneManager::ApplyPending();
        ASSERT_EQ(SceneManager::CurrentScene, &TheComicsScene());
    }

    StatsTesting::RecordingAnalyticsListener events;

private:
    bool savedFirstLaunch_ = false;
};

TEST_F(ComicsTest, ReadsItsPagesWithDefaultsPictureFallbacksAndAppends)
{
    // These names are the only candidates for the pictures below. A page asking for "stem.png"
    // must find "stem.webp", one asking for "other.png" must find "other.pvr", and "missing.png"
    // ends as null without losing its page.
    for (const char* name : {"exact.png", "stem.webp", "other.pvr"})
    {
        Engine::TextureManager::GetOrCreate(name);
    }
    Pages(PageBlock("   Animation=comics_fixture\n   Sequence=story\n   Back=exact.png\n"
                    "   Looped=1\n   Time=250\n") +
          "<Other>\n{\n   Animation=ignored\n}\nLoose=1\n" + PageBlock("   Back=stem.png\n") +
          PageBlock("   Back=other.png\n") + PageBlock("   Back=missing.png\n"));
    // Five blocks and a loose value were read, but just the four Page blocks count.
    ASSERT_EQ(Comics::Pages.size(), 4u);
    const ComicsPage& full = Comics::Pages[0];
    EXPECT_EQ(full.Animation, "comics_fixture");
    EXPECT_EQ(full.Sequence, "story");
    EXPECT_EQ(full.Back, Engine::TextureManager::FindTexture("exact.png"));
    EXPECT_TRUE(full.Looped);
    EXPECT_EQ(full.Time, 250.0f);
    const ComicsPage& plain = Comics::Pages[1];
    EXPECT_TRUE(plain.Animation.empty());
    EXPECT_FALSE(plain.Looped);
    EXPECT_EQ(plain.Time, 0.0f);
    EXPECT_EQ(plain.Back, Engine::TextureManager::FindTexture("stem.webp"));
    EXPECT_EQ(Comics::Pages[2].Back, Engine::TextureManager::FindTexture("other.pvr"));
    EXPECT_EQ(Comics::Pages[3].Back, nullptr);

    Comics::LoadDesc(Comics::PageList);
    EXPECT_EQ(Comics::Pages.size(), 8u) << "a second load appends";
    Comics::LoadDesc("absent.desc");
    // A file that is not there adds nothing and leaves the 8 loaded pages alone.
    EXPECT_EQ(Comics::Pages.size(), 8u);
}

TEST_F(ComicsTest, EachPageLastsItsTimeOrItsAnimationAndTheLastOneLeaves)
{
    // At 100 ms a frame, 500 ms take 5 frames and the one-second animation takes 10. In the last
    // case the pages take 3 + 2 = 5 frames: the set 200 ms win over the animation, which would
    // have made it 13.
    Engine::FrameDeltaMs = 100.0f;
    const struct
    {
        std::string pages;
        int frames;
    } cases[] = {
        {"", 1},
        {PageBlock("   Time=500\n"), 5},
        // Time 0: the animation's second.
        {PageBlock("   Animation=comics_fixture\n   Sequence=story\n"), 10},
        // Time 0 without an animation: one frame.
        {PageBlock("   Animation=absent\n   Sequence=story\n"), 1},
        {PageBlock("   Time=300\n") + PageBlock("   Animation=comics_fixture\n"
                                                "   Sequence=story\n   Time=200\n"),
         5},
    };
    for (const auto& c : cases)
    {
        Pages(c.pages);
        Open();
        EXPECT_EQ(FramesUntilLeft(40), c.frames) << c.pages;
        EXPECT_NE(dynamic_cast<const MapLoader*>(TheLoadingScene().Loader.get()), nullptr);
        // The requested switch is dropped and the scene left by hand, so the loader never runs and
        // the next case can enter the comics afresh.
        SceneManager::PendingScene = nullptr;
        TheComicsScene().Leave(false);
        SceneManager::CurrentScene = nullptr;
    }
}

TEST_F(ComicsTest, ClicksSkipPagesAndEveryOpeningStartsAtTheFirst)
{
    // At 10 ms a frame a page of 5000 ms would last 500 frames, so leaving within the two frames
    // allowed below can come only from the clicks.
    Engine::FrameDeltaMs = 10.0f;
    Pages(PageBlock("   Time=5000\n") + PageBlock("   Time=5000\n"));
    // The first opening ends past the last page; the second one proves that entering sets the
    // index back to 0.
    for (int opening = 0; opening < 2; ++opening)
    {
        Open();
        EXPECT_EQ(Comics::PageIndex, 0u) << opening;
        TheComicsScene().OnTouchUp(10, 10);
        EXPECT_EQ(Comics::PageIndex, 1u);
        TheComicsScene().OnTouchUp(10, 10);
        // Clicks past the end do no harm before the switch.
        TheComicsScene().OnTouchUp(10, 10);
        EXPECT_EQ(FramesUntilLeft(2), 1) << "the last click leaves on the next frame";
        SceneManager::PendingScene = nullptr;
        TheComicsScene().Leave(false);
        SceneManager::CurrentScene = nullptr;
    }
    EXPECT_TRUE(events.calls.empty()) << "no funnel steps outside the first launch";
}

TEST_F(ComicsTest, EscapeDuringTheFirstLaunchLeadsIntoLevelOneWithItsFunnelSteps)
{
    Settings::FirstLaunch = true;
    // Game time is kept in milliseconds and reported in seconds, so 42000 appears as 42 in both
    // funnel steps.
    Settings::TotalGameTime = 42000;
    Pages(PageBlock("   Time=5000\n"));
    Open();
    EXPECT_TRUE(TheComicsScene().OnBack());
    // Escape asks for the switch at once, with no frame in between, although the page still has
    // its full 5000 ms.
    EXPECT_EQ(SceneManager::PendingScene, &TheLoadingScene());
    EXPECT_NE(dynamic_cast<const LevelLoader*>(TheLoadingScene().Loader.get()), nullptr);
    EXPECT_EQ(CurrentLevelId, (LevelId{1, 0}));
    SceneManager::PendingScene = nullptr;
    TheComicsScene().Leave(false);
    // Compared after Leave, so the list holds what was reported from entering the comics up to
    // leaving them, in order.
    EXPECT_EQ(events.calls, (std::vector<std::string>{"FTUEStep 0 42", "FTUEStep 1 42"}));
}

} // namespace
