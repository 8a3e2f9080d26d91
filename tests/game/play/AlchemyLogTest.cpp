/*
 * Checks which reaction keys the alchemy log accepts, what it writes to the player's file and
 * reads back, and which elements count as discovered. A key goes from LogReaction into LoggedKeys
 * and on to the file in one call; Load takes the way back from a file that PutLog has placed. The
 * log is global and is reset around each test, and the reactions are loaded beforehand because
 * discovery needs a key's result as well as its ingredients.
 */
#include "game/play/AlchemyTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace AlchemyTesting;

class AlchemyLogTest : public AlchemyDataTest
{
protected:
    void SetUp() override
    {
        AlchemyDataTest::SetUp();
        LoadAll();
    }

    // The saved log as the game reads it.
    std::string Saved() const { return Scrambled(Get("user/alchemylog.txt")); }

    bool SavedExists() const { return std::filesystem::exists(Root / "user/alchemylog.txt"); }

    // Scrambles the text as the game would, then starts the file system again with the new file in
    // place.
    void PutLog(const std::string& text)
    {
        Put("user/alchemylog.txt", Scrambled(text));
        Engine::FileSystem::Init();
    }
};

TEST_F(AlchemyLogTest, SavesEachNewKeyAtOnceInItsTwoLines)
{
    EXPECT_EQ(AlchemyLog::Text(), "Reactions={ }\nAllowDuplicateReactions=0\n");
    EXPECT_TRUE(AlchemyLog::LogReaction(1002));
    EXPECT_EQ(Saved(), "Reactions={ 1002 }\nAllowDuplicateReactions=0\n");
    EXPECT_TRUE(AlchemyLog::LogReaction(3005));
    // The whole list is written again with the new key at its end, in the order of logging.
    EXPECT_EQ(Saved(), "Reactions={ 1002, 3005 }\nAllowDuplicateReactions=0\n");
}

TEST_F(AlchemyLogTest, ARepeatIsLoggedOnlyWhenDuplicatesAreAllowed)
{
    ASSERT_TRUE(AlchemyLog::LogReaction(1002));
    // With the file gone, its absence after the next call proves that nothing was saved.
    std::filesystem::remove(Root / "user/alchemylog.txt");
    EXPECT_FALSE(AlchemyLog::LogReaction(1002));
    EXPECT_FALSE(SavedExists()) << "a refused repeat saves nothing";
    EXPECT_EQ(AlchemyLog::LoggedKeys, std::vector<int32_t>{1002});

    AlchemyLog::AllowDuplicateReactions = true;
    EXPECT_TRUE(AlchemyLog::LogReaction(1002));
    EXPECT_EQ(Saved(), "Reactions={ 1002, 1002 }\nAllowDuplicateReactions=1\n");
}

TEST_F(AlchemyLogTest, AKeyDiscoversItsIngredientsAndAVisibleResult)
{
    for (int32_t element : {Fire, Water, Steam, Earth})
    {
        EXPECT_FALSE(AlchemyLog::IsElementDiscovered(element)) << "empty log: " << element;
    }
    ASSERT_TRUE(AlchemyLog::LogReaction(1002));
    struct Case
    {
        int32_t element;
        bool discovered;
    };
    // Key 1002 names ids 1 and 2, Fire and Water, and their reaction makes Steam. Earth and Mud
    // have no part in it.
    for (const Case& c : {Case{Fire, true}, Case{Water, true}, Case{Steam, true},
                          Case{Earth, false}, Case{Mud, false}})
    {
        EXPECT_EQ(AlchemyLog::IsElementDiscovered(c.element), c.discovered) << c.element;
    }
    // The hidden reaction's ingredients count, its result does not.
    ASSERT_TRUE(AlchemyLog::LogReaction(AlchemyData::ReactionKey(Earth, Fire)));
    EXPECT_TRUE(AlchemyLog::IsElementDiscovered(Earth));
    EXPECT_FALSE(AlchemyLog::IsElementDiscovered(Lava));
}

TEST_F(AlchemyLogTest, ReadsWhatTheFileHolds)
{
    struct Case
    {
        const char* what;
        const char* text;
        std::vector<int32_t> keys;
        bool duplicates;
    };
    const Case cases[] = {
        {"both keys", "Reactions={ 1002, 3005 }\nAllowDuplicateReactions=1\n", {1002, 3005}, true},
        {"only the flag", "AllowDuplicateReactions=1\n", {}, true},
        {"an empty list", "Reactions={ }\nAllowDuplicateReactions=0\n", {}, false},
        {"garbled", "\x01\x02 Reactions", {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears the keys and the flag of the previous case, so that a value missing from the text
        // shows its default.
        AlchemyLog::Reset();
        PutLog(c.text);
        AlchemyLog::Load();
        EXPECT_EQ(AlchemyLog::LoggedKeys, c.keys);
        EXPECT_EQ(AlchemyLog::AllowDuplicateReactions, c.duplicates);
    }
}

TEST_F(AlchemyLogTest, AMissingFileLeavesTheLogEmptyUntilTheNextKey)
{
    AlchemyLog::Load();
    EXPECT_TRUE(AlchemyLog::LoggedKeys.empty());
    EXPECT_FALSE(AlchemyLog::AllowDuplicateReactions);
    EXPECT_FALSE(SavedExists());
    // The first key logged creates the file, flag line included.
    ASSERT_TRUE(AlchemyLog::LogReaction(5006));
    EXPECT_EQ(Saved(), "Reactions={ 5006 }\nAllowDuplicateReactions=0\n");
}

TEST_F(AlchemyLogTest, JunkKeysAreKeptAndDiscoverNothingTheyDoNotName)
{
    PutLog("Reactions={ abc, -5, 99999999, 0, 2147483647, 1002 }\n");
    AlchemyLog::Load();
    // All six entries stay, the unreadable one too: "abc" becomes 0, as the saved text below
    // shows.
    ASSERT_EQ(AlchemyLog::LoggedKeys.size(), 6u);
    EXPECT_FALSE(AlchemyLog::IsElementDiscovered(Earth));
    EXPECT_TRUE(AlchemyLog::IsElementDiscovered(Steam));
    // Saved again as read: a key that names nothing known still belongs to the player.
    ASSERT_TRUE(AlchemyLog::LogReaction(3004));
    // The file read had no flag line, so the default 0 is written.
    EXPECT_EQ(Saved(), "Reactions={ 0, -5, 99999999, 0, 2147483647, 1002, 3004 }\n"
                       "AllowDuplicateReactions=0\n");
}

} // namespace
