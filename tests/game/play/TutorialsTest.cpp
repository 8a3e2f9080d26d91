// The tutorial manager against a recording character: a definition read into steps, where a run
// begins for a new and a completed tutorial, the character's transitions with and without text,
// the completed list recorded once and carried by "settings.txt", and the text's centre on
// screens of both orientations.

#include "game/profile/ProfileTestSupport.h"

#include "Engine/Render/Graphics.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/profile/BoosterHost.h"
#include "game/values/CellSize.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Gives a level as "number,kind", so {1, 101} becomes "1,101" and a failed comparison prints
// something readable.
std::string Text(const LevelId& level)
{
    return std::to_string(level.number) + "," + std::to_string(level.kind);
}

// Keeps the order and any duplicates of the list, because the tests below check both.
std::vector<std::string> Texts(const std::vector<LevelId>& levels)
{
    std::vector<std::string> out;
    for (const LevelId& level : levels)
    {
        out.push_back(Text(level));
    }
    return out;
}

// The manager, the character hook, the screen size and the cell size are all static state, so the
// fixture saves what it replaces and puts it back after each test. A test drives the manager
// through its static calls and then looks at its state or at the lines gathered in shown.
class TutorialsTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        saved = Tutorials::PlayCharacter;
        // Replaces the character with a recorder that turns each call into one line. Activate is
        // looked at first, then deactivate, and a call with neither flag is written as "next". A
        // call without text gets " notext" before the animation name, as in "next notext
        // level001_tutorial2".
        Tutorials::PlayCharacter =
            [this](bool activate, bool deactivate, bool withText, const std::string& animation)
        {
            shown.push_back(std::string(activate     ? "activate"
                                        : deactivate ? "deactivate"
                                                     : "next") +
                            (withText ? "" : " notext") + " " + animation);
        };
        savedWidth = Engine::Graphics::ScreenWidth;
        savedHeight = Engine::Graphics::ScreenHeight;
        savedCell = CellSize;
    }
    // The recorder captures this fixture, so the hook must be restored before the fixture is
    // destroyed; otherwise a later call would write into a dead object.
    void TearDown() override
    {
        Tutorials::PlayCharacter = saved;
        Engine::Graphics::ScreenWidth = savedWidth;
        Engine::Graphics::ScreenHeight = savedHeight;
        CellSize = savedCell;
        ProfileTest::TearDown();
    }

    // Feeds the text straight to the parser without a file. Each call replaces the earlier steps
    // and settings, so one test can define several tutorials in turn.
    static void Define(const std::string& keys) { Tutorials::Parse(Engine::DescNode(keys)); }
    static size_t StepCount() { return Tutorials::Steps().size(); }

    Tutorials::CharacterPlayer saved;
    // One line for each call of the character hook, in call order.
    std::vector<std::string> shown;
    float savedWidth = 0.0f;
    float savedHeight = 0.0f;
    float savedCell = 0.0f;
};

// Of the four keys given, Tutorial2 holds a word that is not recognised because of its capital
// letter, and Tutorial5 lies behind the missing Tutorial4. Tutorial1 and Tutorial3 remain.
TEST_F(TutorialsTest, ADefinitionIsReadUpToItsFirstMissingStep)
{
    Define("Tutorial1=text\nTutorial2=Text\nTutorial3={ movestime, firstlaunch }\nTutorial5=text\n"
           "FadeField=0\n");
    // The skipped word does not end the reading; the gap at 4 does.
    ASSERT_EQ(StepCount(), 2u);
    // Index 1 is the step from the key Tutorial3: a skipped word leaves no hole in the list, so
    // step indices and key numbers can differ.
    EXPECT_TRUE(Tutorials::Steps()[1]->IsMovesTimeStep());
    EXPECT_TRUE(Tutorials::Steps()[1]->firstLaunchOnly);
    EXPECT_FALSE(Tutorials::FadeField());
    EXPECT_FALSE(Tutorials::HasCurrentStep()) << "nothing runs before the start";

    // The keys are read in order from 1, so an empty Tutorial1 hides the valid Tutorial2 behind
    // it.
    Define("Tutorial1=\nTutorial2=text\n");
    EXPECT_EQ(StepCount(), 0u) << "an empty first step ends the definition";
    EXPECT_TRUE(Tutorials::FadeField()) << "a new definition starts from the defaults";
}

// Each row defines a tutorial for level {7, 0}, optionally marks that level as completed, starts
// it and checks where the run begins. In the "seen" row steps 0 and 1 are first-launch steps and
// are passed over, so the run begins at index 2 while all three steps stay in the list.
TEST_F(TutorialsTest, ACompletedTutorialSkipsOnlyItsLeadingFirstLaunchSteps)
{
    struct Case
    {
        const char* what;
        const char* definition;
        bool completed;
        // The expected index of the step that runs first, or -1 when the start leaves nothing
        // running.
        int32_t first;
        // The number of steps still held after the start. It is 0 for a completed tutorial made
        // only of first-launch steps, because the reset also drops the parsed steps.
        size_t steps;
    };
    const Case cases[] = {
        {"new",
         "Tutorial1={ text, firstlaunch }\nTutorial2={ text, firstlaunch }\nTutorial3=text\n",
         false, 0, 3},
        {"seen",
         "Tutorial1={ text, firstlaunch }\nTutorial2={ text, firstlaunch }\nTutorial3=text\n", true,
         2, 3},
        // A first-launch step after an ordinary one still runs.
        {"seen, later first-launch step", "Tutorial1=text\nTutorial2={ text, firstlaunch }\n", true,
         0, 2},
        // Nothing left to show: the manager resets.
        {"seen, all first-launch",
         "Tutorial1={ text, firstlaunch }\nTutorial2={ movestime, "
         "firstlaunch }\n",
         true, -1, 0},
        {"no steps", "CenterOffset={ 1, 1 }\n", false, -1, 0},
    };
    for (const Case& c : cases)
    {
        // Empties the completed list, so that a row marked as seen does not affect the rows after
        // it.
        Tutorials::InitStatics();
        if (c.completed)
        {
            // The list is made of number and kind pairs; this one names the level started below
            // and must be in place before the start looks for it.
            Tutorials::ReadCompleted(Engine::DescNode(std::string("Complete={ 7, 0 }")));
        }
        Define(c.definition);
        Tutorials::Start({7, 0});
        EXPECT_EQ(Tutorials::CurrentStepIndex(), c.first) << c.what;
        // Right after a start the first shown step is the current one, also when leading steps
        // were skipped.
        EXPECT_EQ(Tutorials::FirstShownStep(), c.first) << c.what;
        EXPECT_EQ(StepCount(), c.steps) << c.what;
        // A start that ends in a reset also forgets the level, which then reads as number -1.
        EXPECT_EQ(Tutorials::RunningLevel().number, c.first >= 0 ? 7 : -1) << c.what;
    }
}

// The transition depends on where the run stands when the text is shown: the first shown step
// activates the character, a later one changes it, and a run past its last step deactivates it.
// Hence each NextStep comes before the ShowText that belongs to the new step.
TEST_F(TutorialsTest, TheCharacterOpensChangesAndLeavesWithAndWithoutText)
{
    Tutorials::ShowText("before");
    EXPECT_THAT(shown, IsEmpty()) << "no steps: no character";

    Define(
        "Tutorial1=text\nTutorial2={ tilechain, 1, 1, 1, 2, 1, 3, notext }\nTutorial3=movestime\n");
    // Traced through: step 0 gives "activate", step 1 carries the word notext and gives "next
    // notext", step 2 gives "next", and after the third NextStep no step is left, which gives
    // "deactivate notext".
    Tutorials::Start({1, 0});
    Tutorials::ShowText("level001_tutorial1");
    Tutorials::NextStep();
    Tutorials::ShowText("level001_tutorial2");
    Tutorials::NextStep();
    Tutorials::ShowText("level001_tutorial3");
    Tutorials::NextStep();
    Tutorials::ShowText("level001_tutorial4");
    EXPECT_THAT(shown,
                ElementsAre("activate level001_tutorial1", "next notext level001_tutorial2",
                            "next level001_tutorial3", "deactivate notext level001_tutorial4"));
}

// Covers the moment of recording, a repeated finish, a run without a level, and which of the two
// resets clears the list.
TEST_F(TutorialsTest, AFinishedTutorialIsRecordedOnceAndNeverForNoLevel)
{
    Define("Tutorial1=text\nTutorial2=text\n");
    Tutorials::Start({3, 0});
    Tutorials::NextStep();
    EXPECT_THAT(Tutorials::Completed(), IsEmpty()) << "one step is still to come";
    Tutorials::NextStep();
    EXPECT_FALSE(Tutorials::HasCurrentStep());
    // A further call after the end must not record the level a second time.
    Tutorials::NextStep();
    EXPECT_THAT(Texts(Tutorials::Completed()), ElementsAre("3,0"));

    // Played again and finished again: still once.
    Define("Tutorial1=text\n");
    Tutorials::Start({3, 0});
    Tutorials::NextStep();
    EXPECT_THAT(Texts(Tutorials::Completed()), ElementsAre("3,0"));

    // The continue dialog's run names no level.
    Define("Tutorial1=text\n");
    // The level number -1 marks a run that belongs to no level, so finishing it leaves the list as
    // it was.
    Tutorials::Start({-1, 0});
    Tutorials::NextStep();
    EXPECT_THAT(Texts(Tutorials::Completed()), ElementsAre("3,0"));

    // A reset keeps the list; a fresh start of the program empties it.
    Tutorials::Reset();
    EXPECT_EQ(Tutorials::Completed().size(), 1u);
    Tutorials::InitStatics();
    EXPECT_THAT(Tutorials::Completed(), IsEmpty());
}

// The steps here have a visible effect when they start: each adds to a booster's count, so the
// counts tell which steps ran and how often.
TEST_F(TutorialsTest, StartRunsTheFirstShownStepsStartAndNextStepTheNext)
{
    Define("Tutorial1={ addaction, 4, 1, firstlaunch }\nTutorial2={ addaction, 5, 2 }\n");
    Tutorials::Start({4, 0});
    EXPECT_EQ(BoosterHost::Find(4)->Count, 1);
    EXPECT_EQ(BoosterHost::Find(5)->Count, 0);
    Tutorials::NextStep();
    EXPECT_EQ(BoosterHost::Find(5)->Count, 2);
    // Passes the last step and so records level {4, 0} as completed. Without this call the second
    // run would begin at the first-launch step and give booster 4 again.
    Tutorials::NextStep();

    // Seen before: the first-launch gift is not given again.
    Define("Tutorial1={ addaction, 4, 1, firstlaunch }\nTutorial2={ addaction, 5, 2 }\n");
    Tutorials::Start({4, 0});
    EXPECT_EQ(BoosterHost::Find(4)->Count, 1);
    // The second run begins directly at the step for booster 5, which adds 2 to the 2 it already
    // had.
    EXPECT_EQ(BoosterHost::Find(5)->Count, 4);
}

// The step under test is followed by a plain one, so an advance shows as index 1 instead of ending
// the run and reading as -1.
TEST_F(TutorialsTest, OnlyTouchAndApplyActionStepsAdvanceOnAnAppliedAction)
{
    const struct
    {
        const char* step;
        bool advances;
    } cases[] = {
        {"touchaction, 4", true},
        {"applyaction, 3, 3", true},
        {"tileforaction, 3, 3", false},
        {"addaction, 4, 1", false},
        {"text", false},
        {"movestime", false},
    };
    for (const auto& c : cases)
    {
        Define(std::string("Tutorial1={ ") + c.step + " }\nTutorial2=text\n");
        Tutorials::Start({9, 0});
        Tutorials::NextStepIfActionStep();
        EXPECT_EQ(Tutorials::CurrentStepIndex(), c.advances ? 1 : 0) << c.step;
    }
    Tutorials::Reset();
    // With no step running the call has no effect; the index stays at -1.
    Tutorials::NextStepIfActionStep();
    EXPECT_EQ(Tutorials::CurrentStepIndex(), -1);
}

// Both locks are on by default. A running step opens only what it needs: the log step opens the
// log but not apply, and the apply step does the reverse.
TEST_F(TutorialsTest, WithoutACurrentStepTheLogAndApplyAreLockedAndNoSpotIsAsked)
{
    EXPECT_TRUE(Tutorials::CurrentLocksAlchemyLog());
    EXPECT_TRUE(Tutorials::CurrentLocksApply());
    Define(
        "Tutorial1=alchemylog\nTutorial2={ alchemy, water, 3 }\nTutorial3={ applyaction, 1, 1 }\n");
    EXPECT_EQ(Tutorials::FindAlchemyStepIndex(0), -1) << "not started";
    Tutorials::Start({2, 1});
    EXPECT_FALSE(Tutorials::CurrentLocksAlchemyLog());
    EXPECT_TRUE(Tutorials::CurrentLocksApply());
    // No element is known by name here, so the alchemy step asks for element 0; the first step
    // that asks for element 0 answers, and the log step before it has no spot.
    EXPECT_EQ(Tutorials::FindAlchemyStepIndex(0), -1);
    EXPECT_EQ(Tutorials::FindAlchemyStepIndex(12), -1);
    // Two calls pass the alchemy step at index 1 and reach the apply step at index 2.
    Tutorials::NextStep();
    Tutorials::NextStep();
    EXPECT_TRUE(Tutorials::CurrentLocksAlchemyLog());
    EXPECT_FALSE(Tutorials::CurrentLocksApply());
    // Ends the run, after which both locks are on again.
    Tutorials::NextStep();
    EXPECT_TRUE(Tutorials::CurrentLocksAlchemyLog());
    EXPECT_TRUE(Tutorials::CurrentLocksApply());
}

// Offsets are counted in cells. With cells of 100 and a centre of {500, 400}, the pair 1, -2 gives
// {600, 200}, and the landscape pair 0, 3 gives {500, 700}. The first pair serves portrait and the
// second landscape, but only when exactly four numbers are given.
TEST_F(TutorialsTest, TheCentreMovesByTheOffsetOfTheScreensOrientation)
{
    CellSize = 100.0f;
    struct Case
    {
        const char* offset;
        float width;
        float height;
        Engine::Point centre;
    };
    const Case cases[] = {
        {"CenterOffset={ 1, -2 }\n", 768, 1024, {600, 200}},
        {"CenterOffset={ 1, -2 }\n", 1024, 768, {600, 200}},
        {"CenterOffset={ 1, -2, 0, 3 }\n", 768, 1024, {600, 200}},
        {"CenterOffset={ 1, -2, 0, 3 }\n", 1024, 768, {500, 700}},
        // Three or five numbers: one pair for both.
        {"CenterOffset={ 1, -2, 4 }\n", 1024, 768, {600, 200}},
        {"CenterOffset={ 1, -2, 0, 3, 5 }\n", 1024, 768, {600, 200}},
        // One number forms no pair: no offsets.
        {"CenterOffset={ 2 }\n", 1024, 768, {500, 400}},
        {"", 768, 1024, {500, 400}},
    };
    for (const Case& c : cases)
    {
        // The orientation comes from comparing these two values, so they are set anew for each
        // row.
        Engine::Graphics::ScreenWidth = c.width;
        Engine::Graphics::ScreenHeight = c.height;
        Define(std::string("Tutorial1=text\n") + c.offset);
        Tutorials::SetCenter({500, 400});
        EXPECT_FLOAT_EQ(Tutorials::GetCenter().x, c.centre.x) << c.offset << c.width;
        EXPECT_FLOAT_EQ(Tutorials::GetCenter().y, c.centre.y) << c.offset << c.width;
    }
}

// Text keys are numbered from 1 while step indices start at 0, so index 0 asks for
// "levelfail_tutorial1".
TEST_F(TutorialsTest, TheLevelFailTutorialComesFromItsFileAndIsMarkedShownOnce)
{
    PutScrambledData("_levelfail.lvl", "Tutorial1=text\nTutorial2=text\n");
    Tutorials::LoadFromFile(Tutorials::LevelFailTutorialSuffix);
    ASSERT_EQ(StepCount(), 2u);
    // The run names no level and is not finished in this test, so the entry "1,101" found below
    // comes from ShowLevelFailTutorial, which is called twice and records it once.
    Tutorials::Start({-1, 0});
    EXPECT_EQ(Tutorials::LevelFailTextKey(), "levelfail_tutorial1");
    Tutorials::ShowLevelFailTutorial();
    Tutorials::NextStep();
    EXPECT_EQ(Tutorials::LevelFailTextKey(), "levelfail_tutorial2");
    Tutorials::ShowLevelFailTutorial();
    EXPECT_THAT(shown, ElementsAre("activate levelfail_tutorial1", "next levelfail_tutorial2"));
    EXPECT_THAT(Texts(Tutorials::Completed()), ElementsAre("1,101"));
    // The start booster key takes its number from the same current step, here index 1.
    EXPECT_EQ(Tutorials::StartBoosterTextKey(), "startbooster_tutorial2");

    // Loading a file that does not exist also drops the steps of the tutorial loaded before.
    Tutorials::LoadFromFile("missing.lvl");
    EXPECT_EQ(StepCount(), 0u);
}

// Checks the written form first, then reads several forms of the block back. Repeated pairs are
// kept as they stand, and a last number without a partner, such as the 7 in { 2, 0, 7 }, is
// dropped.
TEST_F(TutorialsTest, TheCompletedListGoesThroughTheSettingsFileAsWritten)
{
    Tutorials::ReadCompleted(Engine::DescNode(std::string("Complete={ 5, 0, 1, 101 }")));
    ASSERT_TRUE(Settings::Write("settings.txt"));
    EXPECT_THAT(SavedText(), HasSubstr("<Tutorials>\n{\n   Complete={ 5, 0, 1, 101 }\n}\n"));

    struct Case
    {
        const char* block;
        std::vector<std::string> completed;
    };
    const Case cases[] = {
        {"<Tutorials>\n{\n Complete={ 5, 0, 1, 101 }\n}\n", {"5,0", "1,101"}},
        {"<Tutorials>\n{\n Complete={ 2, 0, 2, 0, 1, 102 }\n}\n", {"2,0", "2,0", "1,102"}},
        {"<Tutorials>\n{\n Complete={ 2, 0, 7 }\n}\n", {"2,0"}},
        {"<Tutorials>\n{\n}\n", {}},
        // Read at start-up, when the list is still empty.
        {"FullScreen=0\n", {}},
    };
    for (const Case& c : cases)
    {
        Tutorials::InitStatics();
        // Puts a level in the list beforehand, so that an empty block expecting no levels proves
        // that reading clears the old content.
        if (std::string(c.block).starts_with("<Tutorials>"))
        {
            // The block replaces whatever the list held.
            Tutorials::ReadCompleted(Engine::DescNode(std::string("Complete={ 9, 0 }")));
        }
        PutSave("settings.txt", c.block);
        Settings::Read("settings.txt");
        EXPECT_EQ(Texts(Tutorials::Completed()), c.completed) << c.block;
    }
}

} // namespace
