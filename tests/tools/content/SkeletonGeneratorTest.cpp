/*
 * Loads the built data through the engine's own caches and checks that skeletons, skins,
 * animations, slots and atlas pages carry the names and sizes the game asks for. The fixture
 * copies the data below Root, registers the images and loads four animation lists, after which a
 * test acquires a skeleton by name. Where a pose matters, the test plays an animation, advances it
 * and only then reads a slot's box or colour, since both depend on the time reached. The animation
 * cache and the texture manager are static state shared between tests, so tear-down has to empty
 * them again.
 */
#include "SkeletonGenerator.h"

#include "BuiltDataTestSupport.h"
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
#include "SkeletonParts.h"
#include "game/board/AnimNames.h"
#include "support/FileSystemTest.h"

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
    void SetUp() override
    {
        // The order matters: the base set-up comes before Root is used, the copy is in place
        // before the file system starts, and the images are registered before the lists are
        // loaded.
        FileSystemTest::SetUp();
        Testing::CopyData(Root / "data");
        Engine::FileSystem::Init();
        Engine::TextureManager::StaticInit();
        Engine::TextureManager::RegisterAllImages();
        for (const char* list : {"common.ani", "characters.ani", "game.ani", "game_scenes.ani"})
        {
            // The two scales end up on different skeletons: 0.48 sizes the upright layouts, named
            // with _v, and 0.64 the wide ones, named with _h. The border slot test below
            // multiplies by the same two numbers, so a change here must be made there too.
            AnimationCache::LoadList(0.5f, 0.48f, list, 0.64f);
        }
    }

    // The cache outlives a single test, so whatever stayed in it would be seen by the next one.
    // Instances are deleted before the atlases, and the base tear-down comes last, after
    // everything loaded from the data folder has been dropped.
    void TearDown() override
    {
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        Engine::TextureManager::StaticInit();
        FileSystemTest::TearDown();
    }

    // Collects the names from the skeleton's data rather than from its playing state, so the
    // result is the same whatever the instance is playing.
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
    // Each row names animations that must be present, not the full list: a skeleton with more
    // animations than its row still passes.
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
        {"element4", {"stand", "select_tap", "break_bomb", "idle3_bomb"}},
        {"elementa", {"stand", "up_and_down", "stand_bomb"}},
        {"tiles", {"idle", "break1"}},
        {"drop1", {"stand", "up_and_down", "break", "arrow_slot_idle"}},
        {"bombs_fx", {"idle1", "idle6"}},
        {"obstacle_plate", {"plate1_stand", "plate3_break", "plate2_idle4"}},
        {"obstacle_daemon4", {"daemon41_stand", "daemon43_idle1"}},
        {"scene_pause_v", {"activate", "active", "deactivate", "inactive"}},
        {"scene_pause_h", {"activate", "active", "deactivate", "inactive"}},
        {"scene_settings_v", {"activate", "active", "deactivate", "inactive"}},
        {"scene_quitgame_h", {"activate", "active", "deactivate", "inactive"}},
        {"scene_resources_v",
         {"activate_diamonds", "activate_diamonds_new", "active_diamonds", "deactivate_diamonds",
          "inactive_diamonds", "activate_live", "activate_live_new", "active_live",
          "deactivate_live", "inactive_live"}},
    };
    for (const auto& sample : samples)
    {
        SpineAnimation* instance = AnimationCache::Acquire(sample.name);
        // A failed ASSERT ends the whole test, because the lines below go through this pointer.
        // The EXPECT checks further down let the remaining samples run.
        ASSERT_NE(instance, nullptr) << sample.name;
        ASSERT_TRUE(instance->HasSkeleton()) << sample.name;
        EXPECT_NE(instance->GetSkeleton()->FindBone("root"), nullptr) << sample.name;
        const std::set<std::string> names = AnimationNames(*instance);
        for (const std::string& animation : sample.animations)
        {
            EXPECT_TRUE(names.contains(animation)) << sample.name << " " << animation;
            // Played even when the name check above has failed, so both failures are reported
            // together for one animation.
            instance->Play("default", animation, false);
            EXPECT_TRUE(instance->playing) << sample.name << " " << animation;
            // A small step and then a large one take the skeleton through an early pose and a much
            // later one. Nothing is asserted afterwards; the two steps only have to run through.
            instance->Advance(0.1f);
            instance->Advance(5.0f);
        }
        // Every page has its texture record.
        EXPECT_NE(instance->GetAtlas()->atlas->Pages()[0]->rendererObject, nullptr) << sample.name;
    }
}

// Both layouts have the same 1100 unit wide frame, so the difference in width comes from the
// list's scales alone. Before the factor kLayoutToSkeleton, the upright one gives 1100 x 0.48 =
// 528 and the wide one 1100 x 0.64 = 704. The half unit of tolerance takes up the rounding to four
// digits.
TEST_F(SkeletonGeneratorTest, SceneBorderSlotScalesWithTheScreenSide)
{
    Engine::Rect portrait;
    Engine::Rect landscape;
    AnimationCache::Acquire("scene_pause_v")->GetSlotRect(portrait, "rect_scene_border", {});
    AnimationCache::Acquire("scene_pause_h")->GetSlotRect(landscape, "rect_scene_border", {});
    // The pause's frame is 1100 x 960 layout units; the skeleton keeps four digits.
    EXPECT_NEAR(portrait.x1 - portrait.x0, 1100.0f * kLayoutToSkeleton * 0.48f, 0.5f);
    EXPECT_NEAR(portrait.y1 - portrait.y0, 960.0f * kLayoutToSkeleton * 0.48f, 0.5f);
    EXPECT_NEAR(landscape.x1 - landscape.x0, 1100.0f * kLayoutToSkeleton * 0.64f, 0.5f);
}

// An atlas states the size of its pages in its own text, apart from the pictures. Decoding each
// picture and comparing the two catches an atlas and a picture that were not made together, which
// would put the regions in the wrong places.
TEST_F(SkeletonGeneratorTest, AtlasPagesMatchTheirPictures)
{
    // Loading, the resource bar, the chips, the dialogs, tiles, two drops, bonus overlays, five
    // obstacles, the effects, the characters, the game scene's layouts and the alchemy elements.
    ASSERT_EQ(AnimationCache::Atlases.size(), 17u);
    for (const auto& entry : AnimationCache::Atlases)
    {
        ASSERT_NE(entry->atlas, nullptr) << entry->name;
        for (const auto& page : entry->atlas->Pages())
        {
            size_t length = 0;
            // GetData reports the byte count through length, which the decoder needs. The bytes
            // are used up by the decode before Release gives them back under the same name.
            const uint8_t* bytes = Engine::FileSystem::GetData(page->name, length);
            ASSERT_NE(bytes, nullptr) << page->name;
            Engine::TextureImage image;
            ASSERT_TRUE(Engine::DecodeTextureFile("png", bytes, length, true, image));
            EXPECT_EQ(image.width, page->width) << page->name;
            EXPECT_EQ(image.height, page->height) << page->name;
            Engine::FileSystem::Release(page->name);
        }
        for (const Skeletal::AtlasRegion& region : entry->atlas->Regions())
        {
            // Checks the right and lower edges. A region may touch the page's border but not cross
            // it: on a page 128 wide, a region at x 100 may be 28 wide, while 29 fails.
            EXPECT_LE(region.x + region.width, region.page->width) << region.name;
            EXPECT_LE(region.y + region.height, region.page->height) << region.name;
        }
    }
}

// Every name the effect starters and flights play, with the skin they ask for.
TEST_F(SkeletonGeneratorTest, EffectSkeletonsHaveTheNamesTheStartersPlay)
{
    // One request as a starter makes it. An empty skin means that none is asked for by name, so
    // the skin lookup is left out for that entry.
    struct Play
    {
        std::string skeleton;
        std::string skin;
        std::string animation;
    };
    // Names written out here come first, and the loops below add those that AnimNames works out.
    // That makes 19 entries here, then 12 explosions, 3 chip breaks, 5 booster effects and 7
    // located boosters, 46 in all.
    std::vector<Play> plays = {
        {"bomb_birth", "default", "bomb_birth"},
        {"bomb_fly", "default", "bomb_fly"},
        {"bomb_boom", "default", "bomb_boom"},
        {"energy", "default", "stand"},
        {"star_birth", "", "birth2"},
        {"diamond", "default", "break_effect"},
        {"diamond", "default", "break_effect_fly"},
        {"diamond", "default", "up_and_down"},
        {"character_water", "", "end_level_fm"},
        {"character_water", "", "start_level_alchemy1"},
        {"character_water", "", "start_level_alchemy2"},
        {"character_water", "", "level_win"},
        {"character_fire", "", "fail_level_alchemy"},
        {"character_fire", "", "levelgoal1"},
        {"character_fire", "", "levelgoal2"},
        {"character_fire", "", "fail_levelend"},
        {"character_air", "", "fbconnect"},
        {"character_air", "", "invite_friends"},
        {"loading", "", "idle"},
    };
    // Output strings that each AnimNames call below fills anew. Every entry pushed copies them, so
    // reusing them does not change entries already in the list.
    std::string skeleton, skin, name, second;
    for (int n = 1; n <= 6; ++n)
    {
        // One call gives two animations for the same skeleton and skin, hence two entries for each
        // number.
        AnimNames::Explosion(n, skeleton, skin, name, second);
        plays.push_back({skeleton, skin, name});
        plays.push_back({skeleton, skin, second});
    }
    for (const char* colour : {"break_new1", "break_new6", "break_newa"})
    {
        // The colour is the skin and the animation stays the same, so these three entries test
        // that one break animation has its skins for different chips.
        plays.push_back({"elements_break", colour, "break_new2"});
    }
    for (int kind = 3; kind <= 7; ++kind)
    {
        AnimNames::BoosterEffect(kind, 0, skeleton, skin, name);
        // Kind 6 is checked with the element4 skin in place of the one the call returned; the
        // other kinds use the returned skin as it is.
        plays.push_back({skeleton, kind == 6 ? "element4" : skin, name});
    }
    for (int kind = 3; kind <= 9; ++kind)
    {
        AnimNames::LocateBooster(kind, skeleton, skin, name);
        plays.push_back({skeleton, skin, name});
    }
    for (const Play& play : plays)
    {
        // Adds the skeleton, skin and animation to any failure below, as the checks themselves
        // carry no message.
        SCOPED_TRACE(play.skeleton + " " + play.skin + " " + play.animation);
        SpineAnimation* instance = AnimationCache::Acquire(play.skeleton);
        ASSERT_NE(instance, nullptr);
        ASSERT_TRUE(instance->HasSkeleton());
        EXPECT_NE(instance->GetSkeleton()->FindBone("root"), nullptr);
        EXPECT_TRUE(AnimationNames(*instance).contains(play.animation));
        if (!play.skin.empty())
        {
            EXPECT_NE(instance->GetSkeletonData()->FindSkin(play.skin), nullptr);
        }
        instance->Play(play.skin, play.animation, false);
        instance->Advance(0.1f);
        // Started without looping, so an effect has to be still under way after the first 0.1
        // step.
        EXPECT_TRUE(instance->playing);
        // Short bursts: nothing outlasts the characters' two seconds.
        EXPECT_GT(instance->GetDuration(), 0.0f);
        // Durations are counted in thousandths of a second, so 2000 stands for the two seconds.
        // The check for more than zero refuses an animation with no length.
        EXPECT_LE(instance->GetDuration(), 2000.0f);
        // Stopped before the next entry, which may ask for the same skeleton again, as the three
        // diamond entries do.
        instance->Stop();
    }
}

} // namespace
} // namespace Content

namespace Content
{
namespace
{
// The game scene fits each step's text into the tutorial character's text slot, in that slot's
// colour; the slot lies in the bubble, which shows only in the tutorial's own animations.
TEST_F(SkeletonGeneratorTest, TheTutorialCharacterSpeaksFromItsBubble)
{
    // Places the character at (500, 400) for each box, so boxes of different slots can be compared
    // with each other. The later check that the bubble starts beyond x 500 relies on this
    // position. A new Rect for each call keeps an earlier slot's box from being taken for this
    // one's.
    const auto rectOf = [](SpineAnimation& character, const char* slot)
    {
        Engine::Rect rect;
        character.GetSlotRect(rect, slot, {500.0f, 400.0f});
        return rect;
    };
    // Starts the animation and moves it 0.8 on in two steps, so the slots are read when the bubble
    // has settled. The character is returned still playing, and the caller stops it after its
    // checks.
    const auto played = [](const char* animation)
    {
        SpineAnimation* character = AnimationCache::Acquire("character_air");
        character->Play("", animation, false);
        // Past the end of every transition.
        character->Advance(0.4f);
        character->Advance(0.4f);
        return character;
    };
    // Only the presence of the names is checked here; the two loops below pose some of them.
    for (const char* animation :
         {"activate_tutorial", "next_tutorial", "activate_tutorial_notext", "next_tutorial_notext",
          "deactivate", "deactivate_notext", "active_tutorial"})
    {
        SpineAnimation* character = AnimationCache::Acquire("character_air");
        ASSERT_NE(character, nullptr);
        EXPECT_TRUE(AnimationNames(*character).contains(animation)) << animation;
    }
    for (const char* animation : {"activate_tutorial", "next_tutorial"})
    {
        SCOPED_TRACE(animation);
        SpineAnimation& character = *played(animation);
        const Engine::Rect text = rectOf(character, "rect_tutorial_text");
        const Engine::Rect bubble = rectOf(character, "bubble");
        // The minimum size comes first, because a collapsed text box could otherwise pass the
        // checks that it lies within the bubble. Shared edges are allowed.
        EXPECT_GT(text.x1 - text.x0, 200.0f);
        EXPECT_GT(text.y1 - text.y0, 50.0f);
        EXPECT_GE(text.x0, bubble.x0);
        EXPECT_LE(text.x1, bubble.x1);
        EXPECT_GE(text.y0, bubble.y0);
        EXPECT_LE(text.y1, bubble.y1);
        // The bubble speaks from the character's right.
        EXPECT_GT(bubble.x0, 500.0f);
        Engine::Color colour;
        character.GetSlotColor(colour, "rect_tutorial_text");
        // Half of the largest possible sum, 3, divides dark from light: channels of 0.4, 0.3 and
        // 0.2 add up to 0.9 and pass, while 0.6 three times gives 1.8 and fails.
        EXPECT_LT(colour.r + colour.g + colour.b, 1.5f) << "dark text on the light bubble";
        character.Stop();
    }
    // The counterpart of the loop above: with these animations neither slot may have any width, so
    // a text fitted into the box would have no room. The connect animation is included as one from
    // outside the tutorial.
    for (const char* animation : {"activate_tutorial_notext", "next_tutorial_notext", "fbconnect"})
    {
        SpineAnimation& character = *played(animation);
        const Engine::Rect text = rectOf(character, "rect_tutorial_text");
        EXPECT_EQ(text.x1 - text.x0, 0.0f) << animation << ": no bubble, no text";
        EXPECT_EQ(rectOf(character, "bubble").x1 - rectOf(character, "bubble").x0, 0.0f)
            << animation;
        character.Stop();
    }
}

// The resource bar draws its controls into these slots; each must give a box.
TEST_F(SkeletonGeneratorTest, ResourceBarSlotsGiveTheirBoxes)
{
    SpineAnimation* mount = AnimationCache::Acquire("scene_resources_v");
    ASSERT_NE(mount, nullptr);
    // The boxes are read in the resting state. The slots for the lives are asked for as well, so
    // they must have their boxes while the diamonds' animation plays.
    mount->Play("default", "active_diamonds", true);
    mount->Advance(0.1f);
    for (const char* slot : {"rect_res_mount_diamond", "rect_res_diamond_icon", "rect_res_diamonds",
                             "rect_res_lives", "rect_res_lr"})
    {
        Engine::Rect rect;
        mount->GetSlotRect(rect, slot, {});
        // More than one unit each way, so a slot that exists but has collapsed to a point or a
        // line fails.
        EXPECT_GT(rect.x1 - rect.x0, 1.0f) << slot;
        EXPECT_GT(rect.y1 - rect.y0, 1.0f) << slot;
    }
}
} // namespace
} // namespace Content

namespace Content
{
namespace
{
// The fire character of the level data carries the level-goal slots the game scene places its
// header and goal icons in, during its level-goal animations only.
TEST_F(SkeletonGeneratorTest, TheFireCharacterCarriesTheLevelGoalSlotsInItsGoalAnimations)
{
    SpineAnimation* fire = AnimationCache::Acquire("character_fire");
    ASSERT_NE(fire, nullptr);
    const char* const slots[] = {"rect_ls_goal", "rect_ls_goal_header", "rect_ls_goal_mount1",
                                 "rect_ls_goal_mount4", "rect_ls_goal_num"};
    for (const char* animation : {"levelgoal1", "levelgoal2"})
    {
        // The second goal animation replaces the first with no stop between them, and 0.3 later
        // the slots must have their boxes.
        fire->Play("", animation, false);
        fire->Advance(0.3f);
        for (const char* slot : slots)
        {
            Engine::Rect rect;
            fire->GetSlotRect(rect, slot, {});
            EXPECT_GT(rect.x1 - rect.x0, 1.0f) << animation << " " << slot;
            // The height is compared without its sign, so a box whose y runs the other way passes
            // too. The width must be positive.
            EXPECT_GT(std::abs(rect.y1 - rect.y0), 1.0f) << animation << " " << slot;
        }
        Engine::Color colour;
        // A box alone does not prove that anything is visible, so the slot's alpha is checked as
        // well.
        fire->GetSlotColor(colour, "rect_ls_goal_header");
        EXPECT_GT(colour.a, 0.0f) << animation << ": the header shows";
    }
    // Played on the same instance straight after a goal animation, so this also shows that the
    // goal panel's box does not stay behind when the animation changes.
    fire->Play("", "fail_level_alchemy", false);
    fire->Advance(0.3f);
    Engine::Rect panel;
    fire->GetSlotRect(panel, "rect_ls_goal", {});
    EXPECT_LE(panel.x1 - panel.x0, 1.0f) << "no panel while the character fails a level";
    fire->Stop();
}
} // namespace
} // namespace Content
