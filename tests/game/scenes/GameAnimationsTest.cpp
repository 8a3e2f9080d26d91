/*
 * Plays animations from a small skeleton and checks the registry that GameAnimations keeps of them
 * by name. Play takes an instance from AnimationCache and files it under a key made of the
 * instance name and the animation name; Find, Rename, Stop and Queue then work through that key.
 * The registry does not own the instances, so an entry can go while its animation keeps playing.
 * The files must be written and the cache filled before anything is played. Durations are given
 * and reported in milliseconds, while the skeleton data and Advance use seconds.
 */
#include "game/scenes/GameAnimations.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/Skeletal/Skeleton.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/values/CellSize.h"
#include "support/FileSystemTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::AnimationCache;
using Engine::SpineAnimation;

// A skeleton without pictures whose animations last 1 s ("activate"), 2 s and 0.5 s.
const char* const kSkeleton = R"({
"skeleton": { "spine": "3.6.53" },
"bones": [ { "name": "root" }, { "name": "body", "parent": "root" } ],
"animations": {
  "activate": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } },
  "active": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 2, "angle": 90 } ] } } },
  "activate_tutorial": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 9 } ] } } },
  "next_tutorial_notext": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 9 } ] } } },
  "deactivate": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 9 } ] } } },
  "active_tutorial": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 9 } ] } } },
  "wave": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 9 } ] } } }
}
})";

class GameAnimationsTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        Engine::Graphics::ScreenWidth = 1024.0f;
        Engine::Graphics::ScreenHeight = 768.0f;
        for (const char* name :
             {"chip", "scene_levelgoal", "character_air", "stage3_decals", "stage31_decals"})
        {
            // The same skeleton is stored under five names, so the tests can vary the names while
            // the lengths stay the same.
            Put(std::string("data/") + name + ".json", kSkeleton);
        }
        // The file system is initialised after the files are written and before the cache reads
        // them.
        Engine::FileSystem::Init();
        AnimationCache::CreateAll(
            1.0f, {"chip", "scene_levelgoal", "character_air", "stage3_decals", "stage31_decals"},
            {}, 1.0f, 1.0f);
    }
    void TearDown() override
    {
        // The registry holds plain pointers to instances of the cache, so it is emptied before the
        // cache deletes them.
        GameAnimations::Clear();
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        FileSystemTest::TearDown();
    }

    // Returns the registered names alone, so a test can compare the whole registry and notice
    // unexpected entries too.
    static std::vector<std::string> Keys()
    {
        std::vector<std::string> keys;
        for (const auto& [key, instance] : GameAnimations::Registry)
        {
            keys.push_back(key);
        }
        return keys;
    }
};

TEST_F(GameAnimationsTest, PlayRegistersUnderTheInstanceNameAndGivesTheLength)
{
    // Starts at a value that no animation has, so the check below proves that Play wrote the
    // length.
    float length = -1.0f;
    SpineAnimation* goal =
        GameAnimations::Play(0.0f, "scene_levelgoal", "activate", false, &length);
    ASSERT_NE(goal, nullptr);
    // The key uses the name of the instance, scene_levelgoal_h, and not the shorter name that was
    // asked for.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"scene_levelgoal_h_activate"}));
    EXPECT_FLOAT_EQ(length, 1000.0f);
    std::string skeleton, animation;
    GameAnimations::LevelGoalSceneAnimation(skeleton, animation);
    EXPECT_EQ(skeleton, "scene_levelgoal_v");
    EXPECT_EQ(animation, "activate");

    // Fitted to a duration, the length is that duration.
    GameAnimations::Play(500.0f, "chip", "active", true, &length);
    EXPECT_FLOAT_EQ(length, 500.0f);

    // An unknown animation hands the instance back unregistered, with no length.
    SpineAnimation* silent = GameAnimations::Play(0.0f, "chip", "missing", false, &length);
    EXPECT_NE(silent, nullptr);
    EXPECT_FLOAT_EQ(length, 0.0f);
    EXPECT_EQ(GameAnimations::Find("chip", "missing"), nullptr);
    // An unknown skeleton gives null, unlike an unknown animation, which still returns an
    // instance. Neither adds a key, so the two successful plays account for the 2 entries.
    EXPECT_EQ(GameAnimations::Play(0.0f, "nobody", "activate", false, &length), nullptr);
    EXPECT_EQ(Keys().size(), 2u);
}

TEST_F(GameAnimationsTest, SecondPlayReplacesTheEntry)
{
    SpineAnimation* first = GameAnimations::Play(0.0f, "chip", "active", true);
    SpineAnimation* second = GameAnimations::Play(0.0f, "chip", "active", true);
    // The second call takes another instance instead of restarting the first, and the shared key
    // then leads to the newer one.
    ASSERT_NE(first, second);
    EXPECT_EQ(GameAnimations::Find("chip", "active"), second);
    EXPECT_EQ(Keys().size(), 1u);
}

TEST_F(GameAnimationsTest, FindRenameAndStopByNames)
{
    SpineAnimation* chip = GameAnimations::Play(0.0f, "chip", "active", true);
    // "_active" is the key that an empty skeleton name would form. With the entry planted, a null
    // result shows that Find refuses the empty name and did not merely miss the key.
    GameAnimations::Registry["_active"] = chip;
    EXPECT_EQ(GameAnimations::Find("", "active"), nullptr);
    GameAnimations::Registry.erase("_active");

    GameAnimations::Rename("chip", "active", "idle");
    EXPECT_EQ(GameAnimations::Find("chip", "active"), nullptr);
    EXPECT_EQ(GameAnimations::Find("chip", "idle"), chip);
    // Renaming an absent entry must not create one under the new name, so chip_idle stays the sole
    // key.
    GameAnimations::Rename("chip", "absent", "other");
    EXPECT_EQ(Keys(), (std::vector<std::string>{"chip_idle"}));

    GameAnimations::Stop("chip", "idle");
    EXPECT_TRUE(Keys().empty());
    // The entry goes; the instance keeps playing.
    EXPECT_TRUE(chip->playing);
}

TEST_F(GameAnimationsTest, StopAllContainingRemovesEveryKeyHoldingTheText)
{
    GameAnimations::Play(0.0f, "stage3_decals", "active", true);
    GameAnimations::Play(0.0f, "stage31_decals", "active", true);
    GameAnimations::Play(0.0f, "chip", "activate", false);

    // Every key contains the empty text, so a plain search would clear the registry. All three
    // entries have to survive.
    GameAnimations::StopAllContaining("");
    EXPECT_EQ(Keys().size(), 3u);
    // A plain substring: "stage3" is a part of "stage31" too.
    GameAnimations::StopAllContaining("stage3");
    EXPECT_EQ(Keys(), (std::vector<std::string>{"chip_activate"}));
    // Matches inside "chip_activate", so the text may lie anywhere in the key and need not be a
    // whole name.
    GameAnimations::StopAllContaining("tiv");
    EXPECT_TRUE(Keys().empty());
}

TEST_F(GameAnimationsTest, QueueAndLengthOfTheLevelGoal)
{
    float length = 0.0f;
    GameAnimations::Play(0.0f, "chip", "activate", false, &length);
    // Queue needs both a registered entry for the first two names and an animation of the third
    // name in the skeleton. Each of the two failures below lacks one of them.
    EXPECT_TRUE(GameAnimations::Queue("chip", "activate", "active"));
    EXPECT_FALSE(GameAnimations::Queue("chip", "activate", "missing"));
    EXPECT_FALSE(GameAnimations::Queue("chip", "absent", "active"));
    // The 2 s of "active" are reported as 2000, and an unknown animation gives 0 instead of
    // failing.
    EXPECT_FLOAT_EQ(GameAnimations::Length("chip", "active"), 2000.0f);
    EXPECT_FLOAT_EQ(GameAnimations::Length("chip", "missing"), 0.0f);
}

TEST_F(GameAnimationsTest, TutorialCharacterRegistersOnceAndLeavesWhenDeactivated)
{
    SpineAnimation* character = GameAnimations::PlayTutorialCharacter(true, false, true, "wave");
    ASSERT_NE(character, nullptr);
    // The tutorial character has one fixed key that does not change with its animation. This is
    // how later calls find the same instance.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"tutorial_tutorial"}));
    EXPECT_EQ(character->GetCurrentAnimationName(), "activate_tutorial");

    // A second call only changes the animation of the same instance.
    EXPECT_EQ(GameAnimations::PlayTutorialCharacter(false, false, false, "missing"), character);
    // "missing" is not in the skeleton, and the character shows next_tutorial_notext.
    EXPECT_EQ(character->GetCurrentAnimationName(), "next_tutorial_notext");
    EXPECT_EQ(Keys().size(), 1u);

    // Starts the deactivation without removing the entry yet, so the character can still be found
    // while it plays.
    GameAnimations::PlayTutorialCharacter(false, true, true, "");
    EXPECT_EQ(GameAnimations::FindTutorialCharacter(), character);
    // "deactivate" lasts 0.5 s, so a step of 0.6 s passes its end, and reaching the end is what
    // removes the entry.
    character->Advance(0.6f);
    EXPECT_EQ(GameAnimations::FindTutorialCharacter(), nullptr);
}

TEST_F(GameAnimationsTest, BoardSkeletonsAreScaledToTheCell)
{
    // The list file is read descrambled.
    std::string list = "Animations={ board_chip }\nAtlases={ }\n";
    // Scrambles the text in place, so it must be done before the file is written.
    Engine::ScrambleBytes(list);
    Put("data/list.ani", list);
    Put("data/board_chip.json", R"({ "bones": [ { "name": "root" },
        { "name": "body", "parent": "root", "x": 256 } ] })");
    Engine::FileSystem::Init();
    const float savedCell = CellSize;
    // The cell size is a global that is read while the list loads, so it is set before LoadAni. It
    // is restored straight afterwards, ahead of the assertions, which could leave the test early.
    CellSize = 128.0f;
    GameAnimations::LoadAni("list.ani");
    CellSize = savedCell;
    SpineAnimation* chip = AnimationCache::Acquire("board_chip");
    ASSERT_NE(chip, nullptr);
    ASSERT_TRUE(chip->HasSkeleton());
    // The bone is placed at 256 in the file and comes out at 128 for a cell of 128, half its size.
    // The scale was fixed at loading, as CellSize has its old value again by now.
    EXPECT_FLOAT_EQ(chip->GetSkeleton()->FindBone("body")->x, 128.0f);
}

} // namespace
