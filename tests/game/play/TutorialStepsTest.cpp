// The tutorial steps as the level files write them: which kind each word list makes, with which
// fields, and what every kind answers the board, the alchemy field and the game scene; and what
// the two granting kinds give when they start.

#include "game/profile/ProfileTestSupport.h"
#include "game/profile/RecordingAnalyticsListener.h"

#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/play/tutorials/AddActionTutorial.h"
#include "game/play/tutorials/AddDiamondsTutorial.h"
#include "game/play/tutorials/AlchemyLogTutorial.h"
#include "game/play/tutorials/AlchemyTutorial.h"
#include "game/play/tutorials/ApplyActionTutorial.h"
#include "game/play/tutorials/MovesTimeTutorial.h"
#include "game/play/tutorials/TextTutorial.h"
#include "game/play/tutorials/TileChainTutorial.h"
#include "game/play/tutorials/TileForActionTutorial.h"
#include "game/play/tutorials/TouchActionTutorial.h"
#include "game/profile/Analytics.h"
#include "game/profile/BoosterHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using ::testing::ElementsAre;

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    Engine::DescNode::ParseStringList(text, words);
    return words;
}

std::string Cells(const std::vector<BoardPoint>& cells)
{
    std::string text;
    for (const BoardPoint& p : cells)
    {
        text += "(" + std::to_string(p.row) + "," + std::to_string(p.column) + ")";
    }
    return text;
}

// The 19 answers of a step, the cell and action ones asked for a cell or an action of the step
// ("own") and for one that is not ("other").
struct Answers
{
    bool blocksField;
    bool ownCellLocked;
    bool otherCellLocked;
    int32_t chainLength;
    bool tileForAction;
    bool closesOnTouch;
    bool locksPause;
    bool locksLog;
    bool locksOwnAction;
    bool locksOtherAction;
    bool locksApply;
    bool locksCancel;
    bool ownIsStepAction;
    bool otherIsStepAction;
    bool movesTime;
    bool addAction;
    bool applyAction;
    int32_t element;
    int32_t elementIndex;
    bool alchemy;

    bool operator==(const Answers&) const = default;
};

Answers Ask(const Tutorial& step, BoardPoint own, int32_t action)
{
    return {step.BlocksField(),
            step.IsCellLocked(own),
            step.IsCellLocked({0, 6}),
            step.GetChainLength(),
            step.IsTileForActionStep(),
            step.ClosesOnTouch(),
            step.LocksPauseButton(),
            step.LocksAlchemyLogButton(),
            step.LocksActionButton(action),
            step.LocksActionButton(action + 1),
            step.LocksApplyButton(),
            step.LocksCancelButton(),
            step.IsStepAction(action),
            step.IsStepAction(action + 1),
            step.IsMovesTimeStep(),
            step.IsAddActionStep(),
            step.IsApplyActionStep(),
            step.GetElement(),
            step.GetElementIndex(),
            step.IsAlchemyStep()};
}

std::string Kind(const Tutorial& step)
{
    const std::type_info& type = typeid(step);
    const struct
    {
        const std::type_info& type;
        const char* name;
    } kinds[] = {
        {typeid(TextTutorial), "text"},
        {typeid(MovesTimeTutorial), "movestime"},
        {typeid(TileChainTutorial), "tilechain"},
        {typeid(TouchActionTutorial), "touchaction"},
        {typeid(AddActionTutorial), "addaction"},
        {typeid(ApplyActionTutorial), "applyaction"},
        {typeid(TileForActionTutorial), "tileforaction"},
        {typeid(AddDiamondsTutorial), "adddiamonds"},
        {typeid(AlchemyTutorial), "alchemy"},
        {typeid(AlchemyLogTutorial), "alchemylog"},
    };
    for (const auto& kind : kinds)
    {
        if (kind.type == type)
        {
            return kind.name;
        }
    }
    return "?";
}

// The fields of every kind that has some, as one text.
std::string Fields(const Tutorial& step)
{
    if (const auto* chain = dynamic_cast<const TileChainTutorial*>(&step))
    {
        return "chain " + Cells(chain->chainCells) + " bonus " + Cells(chain->bonusCells);
    }
    if (const auto* touch = dynamic_cast<const TouchActionTutorial*>(&step))
    {
        return "action " + std::to_string(touch->action);
    }
    if (const auto* add = dynamic_cast<const AddActionTutorial*>(&step))
    {
        return "action " + std::to_string(add->action) + " count " + std::to_string(add->count);
    }
    if (const auto* apply = dynamic_cast<const ApplyActionTutorial*>(&step))
    {
        return "cells " + Cells(apply->cells);
    }
    if (const auto* tile = dynamic_cast<const TileForActionTutorial*>(&step))
    {
        return "cells " + Cells(tile->cells);
    }
    if (const auto* diamonds = dynamic_cast<const AddDiamondsTutorial*>(&step))
    {
        return "amount " + std::to_string(diamonds->amount);
    }
    if (const auto* alchemy = dynamic_cast<const AlchemyTutorial*>(&step))
    {
        return "element " + std::to_string(alchemy->element) + " index " +
               std::to_string(alchemy->index);
    }
    return "";
}

//                        blocks own  other len tfa  close pause log  ownA othA apply cancel
//                        isOwn isOth moves add  applyS elem idx alch
constexpr Answers kText{false, false, false, 0,     false, true,  false, true, true, true,
                        true,  true,  false, false, false, false, false, 0,    -1,   false};
constexpr Answers kMovesTime{false, false, false, 0,     false, true,  false, true, true, true,
                             true,  true,  false, false, true,  false, false, 0,    -1,   false};
constexpr Answers kCells{true, false, true,  0,     false, false, true,  true, true, true,
                         true, true,  false, false, false, false, false, 0,    -1,   false};
constexpr Answers kButtons{false, false, false, 0,     false, false, true,  true, true, true,
                           true,  true,  false, false, false, false, false, 0,    -1,   false};

Answers With(Answers answers, void (*change)(Answers&))
{
    change(answers);
    return answers;
}

// A touch-action step, asked about its own action: every cell locked, its button free.
const Answers kTouch = With(kCells,
                            [](Answers& a)
                            {
                                a.ownCellLocked = true;
                                a.locksOwnAction = false;
                                a.ownIsStepAction = true;
                            });
// An apply-action step: its cells and the apply button free.
const Answers kApply = With(kCells,
                            [](Answers& a)
                            {
                                a.locksApply = false;
                                a.applyAction = true;
                            });
const Answers kAddAction = With(kButtons, [](Answers& a) { a.addAction = true; });

// Tutorial steps hold where nothing else is said: a touch-action step locks every cell; a
// "CenterOffset" of one number gives no offsets
// (TutorialsTest.TheCentreMovesByTheOffsetOfTheScreensOrientation); with "FadeField" off the
// field's dimming only fades out (AlchemyPlayTest.WithoutFadeFieldEachStepsDarkeningOnlyFadesOut);
// without a picture of the field the field's region joins the dimmed quads
// (GameSceneActionsTest.TheOverlayDimsEverythingButWhatTheStepPointsAt).
TEST(TutorialSteps, EveryWordListMakesItsKindWithItsFieldsAndAnswers)
{
    struct Case
    {
        const char* words;
        const char* kind;
        std::string fields;
        bool firstLaunchOnly;
        bool showText;
        // A cell and an action of the step, for the answers that depend on them.
        BoardPoint own;
        int32_t action;
        Answers answers;
    };
    const std::vector<Case> cases = {
        {"text", "text", "", false, true, {0, 0}, 4, kText},
        {"movestime", "movestime", "", false, true, {0, 0}, 4, kMovesTime},
        // Exactly the chain through its three cells; every other cell is locked.
        {"tilechain, 2, 3, 2, 4, 2, 5",
         "tilechain",
         "chain (2,3)(2,4)(2,5) bonus ",
         false,
         true,
         {2, 4},
         4,
         With(kCells, [](Answers& a) { a.chainLength = 3; })},
        {"tilechain, 2, 3, 2, 4, 2, 5, bonuscells, 2, 5",
         "tilechain",
         "chain (2,3)(2,4)(2,5) bonus (2,5)",
         false,
         true,
         {2, 5},
         4,
         With(kCells, [](Answers& a) { a.chainLength = 3; })},
        // A last word without its partner is dropped.
        {"tilechain, 2, 3, 2",
         "tilechain",
         "chain (2,3) bonus ",
         false,
         true,
         {2, 3},
         4,
         With(kCells, [](Answers& a) { a.chainLength = 1; })},
        {"touchaction, 5", "touchaction", "action 5", false, true, {3, 3}, 5, kTouch},
        {"touchaction", "touchaction", "action 0", false, true, {3, 3}, 0, kTouch},
        {"addaction, 6, 0", "addaction", "action 6 count 0", false, true, {0, 0}, 6, kAddAction},
        // Without cells every cell is locked; the bonus pairs of a cell step are dropped.
        {"applyaction",
         "applyaction",
         "cells ",
         false,
         true,
         {2, 4},
         4,
         With(kApply, [](Answers& a) { a.ownCellLocked = true; })},
        {"applyaction, 2, 4, bonuscells, 1, 1",
         "applyaction",
         "cells (2,4)",
         false,
         true,
         {2, 4},
         4,
         kApply},
        {"tileforaction, 4, 4, bonuscells, 1, 1",
         "tileforaction",
         "cells (4,4)",
         false,
         true,
         {4, 4},
         4,
         With(kCells, [](Answers& a) { a.tileForAction = true; })},
        {"adddiamonds, 20", "adddiamonds", "amount 20", false, true, {0, 0}, 4, kButtons},
        // No element of that name is known: element 0; the spot counts from 1.
        {"alchemy, fire, 2",
         "alchemy",
         "element 0 index 1",
         false,
         true,
         {0, 0},
         4,
         With(kButtons,
              [](Answers& a)
              {
                  a.blocksField = true;
                  a.elementIndex = 1;
                  a.alchemy = true;
              })},
        {"alchemy",
         "alchemy",
         "element 0 index -1",
         false,
         true,
         {0, 0},
         4,
         With(kButtons,
              [](Answers& a)
              {
                  a.blocksField = true;
                  a.alchemy = true;
              })},
        {"alchemylog",
         "alchemylog",
         "",
         false,
         true,
         {0, 0},
         4,
         With(kButtons,
              [](Answers& a)
              {
                  a.blocksField = true;
                  a.locksLog = false;
              })},
        // The trailing flags: "notext" before "firstlaunch"; numbers that are not read as 0.
        {"text, notext, firstlaunch", "text", "", true, false, {0, 0}, 4, kText},
        {"text, firstlaunchonly", "text", "", true, true, {0, 0}, 4, kText},
        {"movestime, firstlaunch, notext", "movestime", "", false, false, {0, 0}, 4, kMovesTime},
        {"addaction, five, 2x",
         "addaction",
         "action 0 count 2",
         false,
         true,
         {0, 0},
         0,
         kAddAction},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<Tutorial> step = Tutorials::MakeStep(Words(c.words));
        ASSERT_NE(step, nullptr) << c.words;
        EXPECT_EQ(Kind(*step), c.kind) << c.words;
        EXPECT_EQ(Fields(*step), c.fields) << c.words;
        EXPECT_EQ(step->firstLaunchOnly, c.firstLaunchOnly) << c.words;
        EXPECT_EQ(step->showText, c.showText) << c.words;
        EXPECT_TRUE(Ask(*step, c.own, c.action) == c.answers) << c.words;
    }
}

TEST(TutorialSteps, UnknownOrMiscasedTypeWordsMakeNoStep)
{
    for (const char* words :
         {"Text", "tileChain, 1, 1", "tutorial", "firstlaunch", "notext", "bonuscells, 1, 1", ""})
    {
        EXPECT_EQ(Tutorials::MakeStep(Words(words)), nullptr) << words;
    }
}

TEST(TutorialSteps, BonusCellsReplaceTheListOnlyWhenTheStepNamesSome)
{
    const std::vector<BoardPoint> before{{6, 6}};
    std::vector<BoardPoint> cells = before;
    Tutorials::MakeStep(Words("tilechain, 2, 3, 2, 4, 2, 5"))->GetBonusCells(cells);
    EXPECT_EQ(cells, before);
    Tutorials::MakeStep(Words("text"))->GetBonusCells(cells);
    EXPECT_EQ(cells, before);
    Tutorials::MakeStep(Words("tilechain, 2, 3, 2, 4, 2, 5, bonuscells, 2, 5, 2, 3"))
        ->GetBonusCells(cells);
    EXPECT_EQ(Cells(cells), "(2,5)(2,3)");
}

class TutorialStartsTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        Analytics::Listeners().push_back(&analytics);
        CurrentLevelId = {4, 0};
    }
    void TearDown() override
    {
        Analytics::Listeners().clear();
        CurrentLevelId = LevelId{};
        ProfileTest::TearDown();
    }

    StatsTesting::RecordingAnalyticsListener analytics;
};

TEST_F(TutorialStartsTest, AnAddActionStepGrantsOnlyACountAboveZero)
{
    BoosterSlot& lightning = *BoosterHost::Find(4);
    lightning.RefillTimer.Time = ProfileTesting::kNow - 60;
    Tutorials::MakeStep(Words("addaction, 4, 2"))->OnStart();
    EXPECT_EQ(lightning.Count, 2);
    EXPECT_TRUE(lightning.Received);
    EXPECT_FALSE(lightning.RefillTimer.IsRunning()) << "the refill stops";
    EXPECT_THAT(analytics.calls, ElementsAre("BoosterGained 4 2 2 (4,0)"));

    analytics.calls.clear();
    for (const char* words : {"addaction, 6, 0", "addaction, 6, -3"})
    {
        Tutorials::MakeStep(Words(words))->OnStart();
        EXPECT_EQ(BoosterHost::Find(6)->Count, 0) << words;
        EXPECT_FALSE(BoosterHost::Find(6)->Received) << words;
    }
    EXPECT_TRUE(analytics.calls.empty());
}

TEST_F(TutorialStartsTest, AnAddDiamondsStepReportsEvenAnAmountOfZero)
{
    CurrentLevelId = LevelId{};
    for (const char* words : {"adddiamonds, 20", "adddiamonds, 0"})
    {
        Tutorials::MakeStep(Words(words))->OnStart();
    }
    // Without a current level the last open one is named; no pack is loaded here.
    EXPECT_THAT(analytics.calls,
                ElementsAre("ResourceGained 0 20 2 (-1,0)", "ResourceGained 0 0 2 (-1,0)"));
}

} // namespace
