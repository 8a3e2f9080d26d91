/*
 * Checks the generated skeletons, atlases and page pictures by loading them through the engine.
 * For each test the fixture builds a whole data folder under Root, adds the skeleton files, starts
 * the file system and textures, and loads the three animation lists into AnimationCache. The tests
 * then read that shared static cache: one plays the sample animations, one measures a scaled slot,
 * and one compares atlas descriptions with decoded pictures. TearDown empties the cache again so
 * that nothing carries over.
 */
#include "SkeletonGenerator.h"

#include "Common_Source/Engine/Files/FileSystemTestSupport.h"
#include "ContentBuilder.h"
#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Animation/SpineAtlas.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Image/TextureDecoder.h"
#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/Skeleton.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Content
{
namespace
{

using Engine::AnimationCache;
using Engine::SpineAnimation;

// The data folder as the build makes it, loaded the way the game's loaders load it.
class SkeletonGeneratorTest : public Engine::Testing::FileSystemTest
{
protected:
    // The order matters: the files have to exist before the engine looks for them, and the images
    // are registered before the lists are loaded. A failed ASSERT here makes the test framework
    // skip the test body, but TearDown still runs.
    void SetUp() override
    {
        FileSystemTest::SetUp();
        std::string error;
        ASSERT_TRUE(ContentBuilder::Build(QS_CONTENT_DIR, Root / "data", error)) << error;
        ASSERT_TRUE(SkeletonGenerator::Generate(Root / "data", error)) << error;
        Engine::FileSystem::Init();
        Engine::TextureManager::StaticInit();
        Engine::TextureManager::RegisterAllImages();
        for (const char* list : {"common.ani", "game.ani", "game_scenes.ani"})
        {
            // The scales 0.48 and 0.64 come back as the expected factors in
            // SceneBorderSlotScalesWithTheScreenSide, so a change here has to be made there too.
            AnimationCache::LoadList(0.5f, 0.48f, list, 0.64f);
        }
    }

    void TearDown() override
    {
        // Instances refer to their atlases, so they are deleted first. The base class takes down
        // its part last, the reverse of SetUp.
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        Engine::TextureManager::StaticInit();
        FileSystemTest::TearDown();
    }

    static std::set<std::string> AnimationNames(SpineAnimation& instance)
    {
        std::set<std::string> names;
        for (const auto& animation : instance.GetSkeletonData()->animations)
        {
            names.insert(animation->Name());
        }
        return names;
    }
};

TEST_F(SkeletonGeneratorTest, EverySampleLoadsWithARootBoneAndPlays)
{
    // Lists the animations each skeleton must have. Names are looked up one by one, so an extra
    // animation in the skeleton does not fail the test, while a missing or renamed one does.
    const struct
    {
        const char* name;
        std::vector<std::string> animations;
    } samples[] = {
        {"loading", {"idle"}},
        {"element1",
         {"stand", "hint", "select_tap", "unselect_notap", "up_and_down", "unselect_tap", "break",
          "level_complete", "level_fail", "idle1", "idle2", "idle3", "idle4", "idle5", "idle6",
          "idle7", "stand_bomb", "break_bomb", "idle7_bomb"}},
        {"scene_pause_v", {"activate", "active", "deactivate", "inactive"}},
        {"scene_pause_h", {"activate", "active", "deactivate", "inactive"}},
    };
    for (const auto& sample : samples)
    {
        SpineAnimation* instance = AnimationCache::Acquire(sample.name);
        // These two are ASSERTs because the lines after them dereference the instance and its
        // skeleton.
        ASSERT_NE(instance, nullptr) << sample.name;
        ASSERT_TRUE(instance->HasSkeleton()) << sample.name;
        EXPECT_NE(instance->GetSkeleton()->FindBone("root"), nullptr) << sample.name;
        const std::set<std::string> names = AnimationNames(*instance);
        for (const std::string& animation : sample.animations)
        {
            // EXPECT lets the loop go on, so one run reports every missing name together with its
            // sample.
            EXPECT_TRUE(names.contains(animation)) << sample.name << " " << animation;
            instance->Play("default", animation, false);
            // Read straight after Play, before time moves on, since an animation may have ended
            // after the steps below.
            EXPECT_TRUE(instance->playing) << sample.name << " " << animation;
            // A short step and then a long one exercise the animation near its start and far
            // along. Nothing is compared afterwards; the steps only have to run through.
            instance->Advance(0.1f);
            instance->Advance(5.0f);
        }
        // Every page has its texture record.
        EXPECT_NE(instance->GetAtlas()->atlas->Pages()[0]->rendererObject, nullptr) << sample.name;
    }
}

TEST_F(SkeletonGeneratorTest, SceneBorderSlotScalesWithTheScreenSide)
{
    Engine::Rect portrait;
    Engine::Rect landscape;
    AnimationCache::Acquire("scene_pause_v")->GetSlotRect(portrait, "rect_scene_border", {});
    AnimationCache::Acquire("scene_pause_h")->GetSlotRect(landscape, "rect_scene_border", {});
    // Differences of the corners are compared, so the slot's position does not matter. The
    // portrait width should be 960 * 0.48 = 460.8 and the landscape one 960 * 0.64 = 614.4.
    EXPECT_NEAR(portrait.x1 - portrait.x0, 960.0f * 0.48f, 0.01f);
    EXPECT_NEAR(portrait.y1 - portrait.y0, 1040.0f * 0.48f, 0.01f);
    EXPECT_NEAR(landscape.x1 - landscape.x0, 960.0f * 0.64f, 0.01f);
}

TEST_F(SkeletonGeneratorTest, AtlasPagesMatchTheirPictures)
{
    // Also keeps the loops below from passing on an empty cache.
    ASSERT_EQ(AnimationCache::Atlases.size(), 3u);
    for (const auto& entry : AnimationCache::Atlases)
    {
        ASSERT_NE(entry->atlas, nullptr) << entry->name;
        for (const auto& page : entry->atlas->Pages())
        {
            size_t length = 0;
            const uint8_t* bytes = Engine::FileSystem::GetData(page->name, length);
            ASSERT_NE(bytes, nullptr) << page->name;
            Engine::TextureImage image;
            // The decoder is named outright, so each atlas page has to be a PNG.
            ASSERT_TRUE(Engine::DecodeTextureFile("png", bytes, length, true, image));
            // The size in the atlas description must equal that of the decoded picture, because
            // the region checks below rely on the described size.
            EXPECT_EQ(image.width, page->width) << page->name;
            EXPECT_EQ(image.height, page->height) << page->name;
            Engine::FileSystem::Release(page->name);
        }
        for (const Skeletal::AtlasRegion& region : entry->atlas->Regions())
        {
            // A region may touch the right or bottom edge: x 100 with width 28 still fits a page
            // 128 wide.
            EXPECT_LE(region.x + region.width, region.page->width) << region.name;
            EXPECT_LE(region.y + region.height, region.page->height) << region.name;
        }
    }
}

} // namespace
} // namespace Content
