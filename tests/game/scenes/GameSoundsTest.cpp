/*
 * Plays game sounds against a recording backend and compares the file names it logs, in order,
 * with the expected ones. The fixture installs the recorder over its own log and zeroes the
 * remembered match choice before and after each test, because that choice is static and would
 * otherwise carry over. Random picks are made predictable by seeding the game generator just
 * before the call, and time is moved on by hand where the same file has to start twice.
 */
#include "game/scenes/GameSounds.h"

#include "Engine/Platform/Random.h"
#include "support/RecordingSoundImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class GameSoundsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RecordingSoundImpl::Install(log);
        GameSounds::PreviousMatchSound = 0;
    }
    void TearDown() override
    {
        RecordingSoundImpl::Remove();
        GameSounds::PreviousMatchSound = 0;
    }

    // Lets the repeat guard pass, so the same sound may start again.
    static void NextFrame() { SoundHost::Update(100.0f); }

    // A seed whose first draw has the given remainder mod 3.
    static uint32_t SeedGiving(int remainder)
    {
        // The search has no upper bound and ends at the first seed that fits. Remainders outside 0
        // to 2 would keep it running forever.
        for (uint32_t seed = 1;; ++seed)
        {
            Engine::GameSrand(seed);
            if (Engine::GameRand() % 3 == remainder)
            {
                // Trying the seed used up its first draw, so it is planted again and the caller's
                // next draw is the one just examined.
                Engine::GameSrand(seed);
                return seed;
            }
        }
    }

    RecordingSoundImpl::Log log;
};

TEST_F(GameSoundsTest, PlaysTableEntriesByIndex)
{
    struct Case
    {
        void (*play)(int);
        int index;
        std::string name;
    };
    const std::vector<Case> cases = {
        {GameSounds::PlayUiSound, 0, "click.ogg"},
        {GameSounds::PlayUiSound, 23, "alch_no_reaction.ogg"},
        {GameSounds::PlayMatch3Sound, 3, "action_add_lightning.ogg"},
        {GameSounds::PlayMatch3Sound, 12, "m3_level_failed.ogg"},
        {GameSounds::PlayAlchemySound, 4, "alch_level_failed.ogg"},
        {GameSounds::PlayMapSound, 2, "map_interscene_fx2.ogg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.playedNames.clear();
        c.play(c.index);
        EXPECT_EQ(log.playedNames, std::vector<std::string>{c.name});
    }
    log.playedNames.clear();
    GameSounds::PlayMatch3Sound(13); // the empty entry
    EXPECT_TRUE(log.playedNames.empty());
    // The empty entry must not leave a sample cached under an empty name either.
    EXPECT_FALSE(SoundHost::Samples.contains(""));
}

TEST_F(GameSoundsTest, NameBuildersAndTheComboCap)
{
    GameSounds::PlayCombo(3);
    NextFrame();
    GameSounds::PlayCombo(15);
    NextFrame();
    // 40 is held to 15, so this asks for the same file as the call before. Without the frame in
    // between, the repeat guard could swallow it.
    GameSounds::PlayCombo(40);
    NextFrame();
    GameSounds::PlayCombo(0);
    GameSounds::PlayTutorialVoice("deactivate");
    GameSounds::PlayMapVoice("bird");
    EXPECT_EQ(log.playedNames, (std::vector<std::string>{
                                   "chip_select3.ogg", "chip_select15.ogg", "chip_select15.ogg",
                                   "chip_select0.ogg", "tutorial_deactivate.ogg", "map_bird.ogg"}));
}

TEST_F(GameSoundsTest, MatchSoundNeverRepeatsItsPreviousChoice)
{
    // The previous choice starts at 0, so a first draw of 0 moves on to the second sound.
    SeedGiving(0);
    // The draw of 0 equals the stored 0, so the choice becomes 1, and choice 1 plays file number
    // 2. The true flag adds the jingle named after the first argument.
    GameSounds::PlayRandomOfThree("3", true);
    EXPECT_EQ(log.playedNames,
              (std::vector<std::string>{"chip_match2.ogg", "chip_match_jingle3.ogg"}));

    Engine::GameSrand(12345);
    // Carries the file chosen above into the loop, so the first random call is checked against it
    // as well.
    std::string last = "chip_match2.ogg";
    for (int i = 0; i < 200; ++i)
    {
        NextFrame();
        log.playedNames.clear();
        GameSounds::PlayRandomOfThree("a", false);
        ASSERT_EQ(log.playedNames.size(), 1u);
        EXPECT_NE(log.playedNames[0], last) << "call " << i;
        last = log.playedNames[0];
    }
}

TEST_F(GameSoundsTest, SoundOffStartsNothingButTheChoiceAdvances)
{
    SoundHost::SoundEnabled = false;
    SeedGiving(1);
    GameSounds::PlayRandomOfThree("1", true);
    GameSounds::PlayUiSound(0);
    GameSounds::PlayCombo(2);
    GameSounds::PlayTutorialVoice("active_tutorial");
    EXPECT_TRUE(log.playedNames.empty());
    // The draw of 1 differs from the stored 0 and is taken as it is, although nothing was heard.
    EXPECT_EQ(GameSounds::PreviousMatchSound, 1);

    // Back on: a draw of 1 now repeats the choice made while off, so the third sound plays.
    SoundHost::SoundEnabled = true;
    SeedGiving(1);
    GameSounds::PlayRandomOfThree("1", false);
    EXPECT_EQ(log.playedNames, std::vector<std::string>{"chip_match3.ogg"});
}

} // namespace
