/*
 * Runs the data check of the daily bonus cycle against small made-up settings and against the
 * shipped ones. Both tests go through PutData, which writes the settings and the shipped layout
 * into the fixture's folder. DataCheck::CheckDailyBonusCycle then reads that folder and gives a
 * verdict and a message. The layout is the real one in both tests, so the cases that name a
 * missing rect depend on which cells it has.
 */
#include "ContentBuilder.h"
#include "DataCheck.h"

#include "support/FileSystemTest.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace Content
{
namespace
{

class DailyBonusCycleCheckTest : public Engine::Testing::FileSystemTest
{
protected:
    // A data folder with the shipped layout and these cycle settings.
    void PutData(const std::string& settings)
    {
        Put("data/gameplay.desc", ContentBuilder::ScrambleNarrow(settings));
        // Source files and the case table hold plain text, so both files are scrambled here into
        // the form the check reads.
        Put("data/layouts/dailybonus.desc",
            ContentBuilder::ScrambleNarrow(
                Engine::Testing::ReadSourceFile("content/layouts/dailybonus.desc")));
    }
};

struct CycleCase
{
    const char* name;
    const char* settings;
    // Part of the message; empty when the check passes.
    const char* error;
};

// Days count from 1 in messages and rect names: types { 2, 0 } fail on the second entry, hence
// "day 2". Eight valid days fail only at rect_bonus8.
const CycleCase kCases[] = {
    {"every day grants, the big day has its second place",
     "DailyBonusSequenceType={ 2, 1, 4, 2, 5, 6, 2 }\nDailyBonusSequenceNum={ 20, 1, 1, 40, 1, 1, "
     "100 }\nDailyBonusBigRewardDay={ 7 }\nDailyBonusBigRewardType={ 1 }\n"
     "DailyBonusBigRewardNum={ 2 }\n",
     ""},
    {"no cycle at all", "", ""},
    {"a day of nothing", "DailyBonusSequenceType={ 2, 0 }\nDailyBonusSequenceNum={ 20, 5 }\n",
     "day 2 of the daily bonus cycle grants nothing"},
    {"the other kind of nothing", "DailyBonusSequenceType={ 3 }\nDailyBonusSequenceNum={ 20 }\n",
     "day 1 of"},
    {"a kind outside the table", "DailyBonusSequenceType={ 9 }\nDailyBonusSequenceNum={ 20 }\n",
     "day 1 of"},
    {"an amount of 0", "DailyBonusSequenceType={ 1, 2 }\nDailyBonusSequenceNum={ 1, 0 }\n",
     "day 2 of"},
    {"fewer amounts than days", "DailyBonusSequenceType={ 1, 2 }\nDailyBonusSequenceNum={ 1 }\n",
     "day 2 of"},
    {"a day past the layout's cells",
     "DailyBonusSequenceType={ 1, 1, 1, 1, 1, 1, 1, 1 }\n"
     "DailyBonusSequenceNum={ 1, 1, 1, 1, 1, 1, 1, 1 }\n",
     "rect_bonus8"},
    {"a big day without its second place",
     "DailyBonusSequenceType={ 1, 1 }\nDailyBonusSequenceNum={ 1, 1 }\n"
     "DailyBonusBigRewardDay={ 2 }\nDailyBonusBigRewardType={ 1 }\nDailyBonusBigRewardNum={ 2 }\n",
     "rect_bonus2_big"},
    {"a big reward of nothing",
     "DailyBonusSequenceType={ 1, 1, 1, 1, 1, 1, 1 }\nDailyBonusSequenceNum={ 1, 1, 1, 1, 1, 1, "
     "1 }\nDailyBonusBigRewardDay={ 7 }\nDailyBonusBigRewardType={ 0 }\n"
     "DailyBonusBigRewardNum={ 50 }\n",
     "big reward of day 7"},
};

TEST_F(DailyBonusCycleCheckTest, EveryDayGrantsSomethingAndHasItsPlace)
{
    for (const CycleCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // All cases share one folder, so the settings must be written anew before each check.
        PutData(c.settings);
        std::string error;
        const bool expectPass = *c.error == '\0';
        EXPECT_EQ(DataCheck::CheckDailyBonusCycle(Root / "data", error), expectPass) << error;
        // An empty expected text is found at position 0 of whatever string is there, so for
        // passing cases only the verdict above decides.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(DailyBonusCycleCheckTest, TheShippedCycleAndLayoutPass)
{
    PutData(Engine::Testing::ReadSourceFile("content/gameplay.desc"));
    std::string error;
    EXPECT_TRUE(DataCheck::CheckDailyBonusCycle(Root / "data", error)) << error;
}

} // namespace
} // namespace Content
