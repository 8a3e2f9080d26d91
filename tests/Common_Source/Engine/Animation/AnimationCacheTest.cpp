#include "Common_Source/Engine/Animation/AnimationTestSupport.h"

#include "Engine/Animation/SpineAtlas.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/Skeletal/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace Engine::Testing
{
namespace
{

using AnimationCacheTest = AnimationTest;

// The skeleton scale shows in the setup position of the bone at x 100.
std::map<std::string, float> InstanceScales()
{
    std::map<std::string, float> scales;
    for (const auto& instance : AnimationCache::Instances)
    {
        scales[instance->name] = instance->GetSkeleton()->FindBone("body")->x / 100.0f;
    }
    return scales;
}

TEST_F(AnimationCacheTest, ScaleRuleByName)
{
    const struct
    {
        const char* name;
        std::map<std::string, float> expected;
    } cases[] = {
        {"chip", {{"chip", 0.5f}}},
        {"scene_levelgoal", {{"scene_levelgoal_v", 2.0f}, {"scene_levelgoal_h", 3.0f}}},
        {"scene_pause_v", {{"scene_pause_v", 2.0f}}},
        {"scene_pause_h", {{"scene_pause_h", 3.0f}}},
        {"comics_page1", {{"comics_page1", 2.0f}}},
        {"stage1_decals", {{"stage1_decals", 2.0f}}},
        {"map_characters", {{"map_characters", 2.0f}}},
        {"stage1_clouds", {{"stage1_clouds", 2.0f}}},
        // Only a suffix that first occurs at the end counts as an orientation.
        {"scene_vip_v", {{"scene_vip_v_v", 2.0f}, {"scene_vip_v_h", 3.0f}}},
    };
    for (const auto& c : cases)
    {
        PutSkeleton(c.name);
        FileSystem::Init();
        AnimationCache::CreateAll(0.5f, {c.name}, {"test"}, 2.0f, 3.0f);
        EXPECT_EQ(InstanceScales(), c.expected) << c.name;
        // A second list naming it again adds nothing.
        AnimationCache::CreateAll(0.5f, {c.name}, {"test"}, 2.0f, 3.0f);
        EXPECT_EQ(AnimationCache::Instances.size(), c.expected.size()) << c.name;
        AnimationCache::DeleteAll();
    }
}

// A new window size takes every instance to the scale its name's rule gives at that size, as a
// list loaded then would make it.
TEST_F(AnimationCacheTest, RescaleTakesEachInstanceToItsRulesScale)
{
    const char* names[] = {"chip",          "scene_levelgoal", "scene_pause_v", "comics_page1",
                           "stage1_decals", "map_characters",  "stage1_clouds"};
    for (const char* name : names)
    {
        PutSkeleton(name);
    }
    FileSystem::Init();
    for (const char* name : names)
    {
        AnimationCache::CreateAll(0.5f, {name}, {"test"}, 2.0f, 3.0f);
    }
    AnimationCache::Rescale(0.25f, 1.5f, 4.0f);
    EXPECT_EQ(InstanceScales(), (std::map<std::string, float>{{"chip", 0.25f},
                                                              {"scene_levelgoal_v", 1.5f},
                                                              {"scene_levelgoal_h", 4.0f},
                                                              {"scene_pause_v", 1.5f},
                                                              {"comics_page1", 1.5f},
                                                              {"stage1_decals", 1.5f},
                                                              {"map_characters", 1.5f},
                                                              {"stage1_clouds", 1.5f}}));
}

// An instance in use goes on at the new scale where it was: its animation, its time, its own
// scale and rotation, its listeners and its clones, posed as an instance made at that scale and
// played as long; no event of the time already played fires again.
TEST_F(AnimationCacheTest, AnInstanceInUseGoesOnAtTheNewScale)
{
    SpineAnimation* hero = Make("hero", 1.0f);
    SpineAnimation* clone = AnimationCache::Clone(*hero);
    std::vector<std::string> sounds;
    SpineAnimation::SoundHook = [&](const std::string& sound) { sounds.push_back(sound); };
    hero->Play("", "once", false);
    hero->SetScale(2.0f, 2.0f);
    hero->SetRootRotation(30.0f);
    clone->Play("", "two", true);
    int completions = 0;
    hero->AddListener([&](int) { ++completions; });
    hero->Advance(0.7f);
    clone->Advance(0.5f);
    ASSERT_EQ(sounds.size(), 1u);

    AnimationCache::Rescale(3.0f, 3.0f, 3.0f);
    EXPECT_EQ(hero->SkeletonScale(), 3.0f);
    EXPECT_EQ(clone->SkeletonScale(), 3.0f);
    EXPECT_EQ(hero->GetCurrentAnimationName(), "once");
    EXPECT_NEAR(hero->GetTrackTime(), 0.7f, 1e-6f);
    EXPECT_EQ(sounds.size(), 1u) << "an event played before fires again";

    // Made at the new scale and played as far.
    SpineAnimation::SoundHook = nullptr;
    SpineAnimation made(3.0f, "hero", "test");
    made.Play("", "once", false);
    made.SetScale(2.0f, 2.0f);
    made.SetRootRotation(30.0f);
    made.Advance(0.7f);
    Rect rect;
    Rect wanted;
    hero->GetSlotRect(rect, "a", {10.0f, 20.0f});
    made.GetSlotRect(wanted, "a", {10.0f, 20.0f});
    EXPECT_NEAR(rect.x0, wanted.x0, 1e-3f);
    EXPECT_NEAR(rect.y0, wanted.y0, 1e-3f);
    EXPECT_NEAR(rect.x1, wanted.x1, 1e-3f);
    EXPECT_NEAR(rect.y1, wanted.y1, 1e-3f);
    EXPECT_NEAR(clone->GetSkeleton()->FindBone("body")->x, 300.0f + 3.0f * 5.0f, 1e-3f);

    SpineAnimation::SoundHook = [&](const std::string& sound) { sounds.push_back(sound); };
    hero->Advance(0.4f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sounds.size(), 1u);
}

// The file behind an instance no longer the skeleton it was made from: it keeps its scale.
TEST_F(AnimationCacheTest, AnInstanceWhoseFileChangedKeepsItsScale)
{
    SpineAnimation* hero = Make("hero", 1.0f);
    PutSkeleton("hero", R"({ "bones": [ { "name": "root" } ] })");
    FileSystem::Init();
    AnimationCache::Rescale(3.0f, 3.0f, 3.0f);
    EXPECT_EQ(hero->SkeletonScale(), 1.0f);
    EXPECT_FLOAT_EQ(hero->GetSkeleton()->FindBone("body")->x, 100.0f);
}

TEST_F(AnimationCacheTest, SceneNamesTakeTheScreenOrientation)
{
    PutSkeleton("scene_levelgoal");
    FileSystem::Init();
    AnimationCache::CreateAll(1.0f, {"scene_levelgoal"}, {"test"}, 1.0f, 1.0f);
    Graphics::ScreenWidth = 768.0f;
    Graphics::ScreenHeight = 1024.0f;
    ASSERT_NE(AnimationCache::Acquire("scene_levelgoal"), nullptr);
    EXPECT_EQ(AnimationCache::Acquire("scene_levelgoal")->name, "scene_levelgoal_v");
    Graphics::ScreenWidth = 1024.0f;
    Graphics::ScreenHeight = 768.0f;
    EXPECT_EQ(AnimationCache::Acquire("scene_levelgoal")->name, "scene_levelgoal_h");
    EXPECT_EQ(AnimationCache::Acquire("scene_levelgoal_v")->name, "scene_levelgoal_v");
    EXPECT_EQ(AnimationCache::Acquire(""), nullptr);
    EXPECT_EQ(AnimationCache::Acquire("scene_other"), nullptr);
    EXPECT_EQ(AnimationCache::Acquire("hero"), nullptr);
}

TEST_F(AnimationCacheTest, AcquireClonesOnlyWhenEveryInstanceIsBusy)
{
    SpineAnimation* first = Make();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AnimationCache::Acquire("hero"), first);
    first->Play("", "two", true);

    SpineAnimation* clone = AnimationCache::Acquire("hero");
    ASSERT_NE(clone, first);
    EXPECT_EQ(clone->GetSkeletonData(), first->GetSkeletonData());
    EXPECT_EQ(AnimationCache::Instances.size(), 2u);
    clone->Play("", "two", true);
    SpineAnimation* third = AnimationCache::Acquire("hero");
    EXPECT_NE(third, clone);
    EXPECT_NE(third, first);
    third->Play("", "two", true);

    // The first stopped instance of the run is handed out, reset.
    clone->Stop();
    clone->SetScale(4.0f, 4.0f);
    EXPECT_EQ(AnimationCache::Acquire("hero"), clone);
    EXPECT_EQ(clone->rootScaleX, 1.0f);
    EXPECT_EQ(AnimationCache::Instances.size(), 3u);
}

// The next user of an instance, which may set no skin of its own, sees the skeleton's own look
// and not the skin that the last user chose.
TEST_F(AnimationCacheTest, AnInstanceIsHandedOutAgainInTheDefaultSkin)
{
    const auto widthOfA = [](const SpineAnimation& instance)
    {
        Rect rect;
        instance.GetSlotRect(rect, "a", {0.0f, 0.0f});
        return std::fabs(rect.x1 - rect.x0);
    };
    SpineAnimation* instance = Make();
    ASSERT_NE(instance, nullptr);
    const float own = widthOfA(*instance);
    instance->Play("other", "two", true);
    ASSERT_GT(widthOfA(*instance), own) << "the other skin's larger picture";
    instance->Stop();
    ASSERT_EQ(AnimationCache::Acquire("hero"), instance);
    EXPECT_FLOAT_EQ(widthOfA(*instance), own);
}

// A cached instance handed out as its last user left it made other effects show an element's
// picture. An effect keeps its instance marked while it waits and gives it back at its end; an
// instance handed out again starts in its default skin and setup pose
// (AnimationCacheTest.AnInstanceIsHandedOutAgainInTheDefaultSkin).
//
// Effects waiting to start hold instances that are not playing yet: the mark keeps two of them
// from sharing one instance until the effect gives it back.
TEST_F(AnimationCacheTest, MarkedInstancesAreNotHandedOutAgain)
{
    SpineAnimation* waiting = Make();
    waiting->reusable = false;
    SpineAnimation* second = AnimationCache::Acquire("hero");
    ASSERT_NE(second, waiting);
    second->reusable = false;
    SpineAnimation* third = AnimationCache::Acquire("hero");
    EXPECT_NE(third, waiting);
    EXPECT_NE(third, second);
    EXPECT_FALSE(waiting->playing);

    waiting->reusable = true;
    third->Play("", "two", true);
    EXPECT_EQ(AnimationCache::Acquire("hero"), waiting);
}

TEST_F(AnimationCacheTest, DurationOfTheFirstInstance)
{
    SpineAnimation* hero = Make();
    EXPECT_FLOAT_EQ(AnimationCache::GetDuration("hero", "two"), 2000.0f);
    hero->timeScale = 4.0f;
    EXPECT_FLOAT_EQ(AnimationCache::GetDuration("hero", "two"), 500.0f);
    EXPECT_EQ(AnimationCache::GetDuration("hero", "nope"), 0.0f);
    EXPECT_EQ(AnimationCache::GetDuration("villain", "two"), 0.0f);
}

TEST_F(AnimationCacheTest, UpdateAllAdvancesPlayingInstancesByTheirTimeScale)
{
    SpineAnimation* playing = Make();
    SpineAnimation* idle = AnimationCache::Clone(*playing);
    playing->Play("", "once", false);
    playing->timeScale = 2.0f;
    SpineAnimation* started = nullptr;
    // An instance made during the update waits for the next frame.
    playing->AddListener(
        [&](int)
        {
            started = AnimationCache::Acquire("hero");
            started->Play("", "once", false);
        });
    idle->GetState()->SetAnimation(0, "once", false);
    idle->reusable = false;

    FrameDeltaMs = 250.0f;
    AnimationCache::UpdateAll();
    EXPECT_NEAR(playing->GetSkeleton()->FindBone("body")->rotation, 45.0f, 1e-3f);
    EXPECT_EQ(idle->GetTrackTime(), 0.0f);

    FrameDeltaMs = 300.0f;
    AnimationCache::UpdateAll();
    ASSERT_NE(started, nullptr);
    EXPECT_NE(started, idle);
    EXPECT_EQ(started->GetTrackTime(), 0.0f);
    AnimationCache::UpdateAll();
    EXPECT_NEAR(started->GetTrackTime(), 0.3f, 1e-5f);
    FrameDeltaMs = 0.0f;
}

TEST_F(AnimationCacheTest, ListFilePairsAnimationsWithAtlasesLoadedOnce)
{
    PutSkeleton("scene_pause");
    PutSkeleton("plain");
    std::string list = "Animations={ hero,\n\tscene_pause plain }\nAtlases={ test, test }\n";
    ScrambleBytes(list);
    Put("data/game.ani", list);
    FileSystem::Init();
    AnimationCache::LoadList(1.0f, 2.0f, "game.ani", 3.0f);
    AnimationCache::LoadList(1.0f, 2.0f, "missing.ani", 3.0f);

    std::vector<std::string> names;
    for (const auto& instance : AnimationCache::Instances)
    {
        names.push_back(instance->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"hero", "plain", "scene_pause_h", "scene_pause_v"}));
    ASSERT_EQ(AnimationCache::Atlases.size(), 1u);
    const SpineAtlas* atlas = AnimationCache::FindAtlas("test");
    EXPECT_EQ(AnimationCache::Instances[0]->GetAtlas(), atlas);
    // The list has fewer atlases than animations: the last one goes without, and its regions
    // are not found.
    EXPECT_EQ(AnimationCache::Instances[1]->GetAtlas(), nullptr);
    EXPECT_FALSE(AnimationCache::Instances[1]->HasSkeleton());
    EXPECT_TRUE(AnimationCache::Instances[2]->HasSkeleton());
}

TEST_F(AnimationCacheTest, AtlasPagesAreTextureManagerRecords)
{
    FileSystem::Init();
    AnimationCache::CreateAll(1.0f, {"hero"}, {"test"}, 1.0f, 1.0f);
    SpineAtlas* atlas = AnimationCache::FindAtlas("test");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->atlas, nullptr);
    EXPECT_EQ(atlas->atlas->Pages()[0]->rendererObject, Page("page1.png"));
    EXPECT_EQ(atlas->atlas->Pages()[0]->width, 32);

    Rect uv;
    EXPECT_EQ(atlas->FindRegion("green", uv), Page("page1.png"));
    EXPECT_FLOAT_EQ(uv.x0, 10.0f / 32.0f);
    EXPECT_FLOAT_EQ(uv.x1, 20.0f / 32.0f);
    EXPECT_FLOAT_EQ(uv.y1, 10.0f / 32.0f);
    EXPECT_EQ(atlas->FindRegion("nothing", uv), nullptr);

    // Loaded pages are freed; records stay and nothing is freed twice.
    atlas->ReleaseTextures();
    EXPECT_EQ(scope.renderer.deleted, (std::vector<std::string>{"page1.png", "page2.png"}));
    EXPECT_EQ(Page("page1.png")->glId, -1);
    Page("page2.png")->glId = 9;
    AnimationCache::DeleteAll();
    AnimationCache::DeleteAtlases();
    EXPECT_EQ(scope.renderer.deleted,
              (std::vector<std::string>{"page1.png", "page2.png", "page2.png"}));
    EXPECT_TRUE(AnimationCache::Atlases.empty());
}

TEST_F(AnimationCacheTest, MissingOrBrokenAtlasGivesAnEntryWithoutRegions)
{
    Put("data/broken.atlas", "page.png\nsize: x\n");
    FileSystem::Init();
    AnimationCache::CreateAll(1.0f, {"hero", "hero"}, {"broken", "absent"}, 1.0f, 1.0f);
    ASSERT_EQ(AnimationCache::Atlases.size(), 2u);
    EXPECT_EQ(AnimationCache::FindAtlas("broken")->atlas, nullptr);
    EXPECT_EQ(AnimationCache::FindAtlas("absent")->atlas, nullptr);
    // Without its regions the skeleton does not load; the instance is inert.
    SpineAnimation* hero = AnimationCache::Acquire("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->HasSkeleton());
    hero->Play("", "once", false);
    hero->Draw(false, ColorWhite);
    EXPECT_TRUE(scope.renderer.draws.empty());
}

} // namespace
} // namespace Engine::Testing
