/*
 * These tests set the static lists of starts and payments in RfmData directly, run one operation
 * on them and check the lists or the text of "rfm.txt". They cover merging close starts, dropping
 * old entries, the written format, loading over a start already in memory, and counting playing
 * days. Day counting depends on the local time zone, which belongs to the whole process, so the
 * fixture remembers TZ before each test and puts it back afterwards.
 */
#include "game/profile/StatsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{

using StatsTesting::kNow;

class RfmDataTest : public StatsTesting::StatsTest
{
protected:
    void SetUp() override
    {
        StatsTest::SetUp();
        const char* tz = std::getenv("TZ");
        // The value is copied because a later setenv may invalidate the pointer from getenv. An
        // unset TZ is kept apart from an empty one, so that TearDown can remove the variable
        // again.
        savedTz = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
    }

    void TearDown() override
    {
        if (savedTz)
        {
            setenv("TZ", savedTz->c_str(), 1);
        }
        else
        {
            unsetenv("TZ");
        }
        // The C library holds its own reading of the zone. Without this call, later time
        // conversions could go on using the zone of the last test.
        tzset();
        StatsTest::TearDown();
    }

    static void SetZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

    std::optional<std::string> savedTz;
};

TEST_F(RfmDataTest, NormalizingCollapsesQuickRestartsAndRepeatedPayments)
{
    const int64_t t = kNow - 1000;
    // In time order the offsets are 0, 30, 59, 60, 100, 200, 250 and 300. Those at 30 and 59 are
    // less than 60 s after 0 and go, while 60 is just far enough and stays.
    RfmData::Activations = {t + 100, t + 59, t, t + 30, t + 60, t + 200, t + 250, t + 300};
    // The two equal payments of 4.99 at t become one. The 1.99 at the same time stays and sorts
    // before it by value.
    RfmData::Payments = {{t + 5, 0.99f, 0}, {t, 4.99f, 0}, {t, 1.99f, 0}, {t, 4.99f, 0}};
    RfmData::Normalize();
    // t + 100 is compared with t + 60, the last one kept; t + 250 with t + 200.
    EXPECT_EQ(RfmData::Activations, (std::vector<int64_t>{t, t + 60, t + 200, t + 300}));
    ASSERT_EQ(RfmData::Payments.size(), 3u);
    EXPECT_EQ(RfmData::Payments[0].Value, 1.99f);
    EXPECT_EQ(RfmData::Payments[1].Value, 4.99f);
    EXPECT_EQ(RfmData::Payments[2].Time, t + 5);

    // The start at 100 is measured from 0, the last one kept, and not from the dropped one at 50.
    // Otherwise a chain of quick restarts would shrink to its first start.
    RfmData::Activations = {t, t + 50, t + 100};
    RfmData::Normalize();
    EXPECT_EQ(RfmData::Activations, (std::vector<int64_t>{t, t + 100}));
}

TEST_F(RfmDataTest, PruningKeeps180Days)
{
    const int64_t limit = RfmData::KeepSeconds;
    // A start exactly at the limit goes, while a payment of the same age below stays. Times ahead
    // of the clock are kept in both lists.
    RfmData::Activations = {kNow - limit - 5, kNow - limit, kNow - limit + 1, kNow + 500};
    RfmData::Payments = {{kNow - limit - 1, 1, 0}, {kNow - limit, 2, 0}, {kNow + 9, 3, 0}};
    RfmData::PruneOld();
    EXPECT_EQ(RfmData::Activations, (std::vector<int64_t>{kNow - limit + 1, kNow + 500}));
    ASSERT_EQ(RfmData::Payments.size(), 2u);
    EXPECT_EQ(RfmData::Payments[0].Value, 2.0f);
    EXPECT_EQ(RfmData::Payments[1].Value, 3.0f);
}

TEST_F(RfmDataTest, SavesTheFourLines)
{
    RfmData::PlayingDay = 4;
    RfmData::Activations = {kNow - 7200, kNow};
    RfmData::Payments = {{kNow - 3600, 4.99f, 0}, {kNow - 60, 10.0f, 0}};
    RfmData::Save();
    EXPECT_EQ(SavedText("rfm.txt"), "PlayingDay=4\n"
                                    "Activations={ 1709287200, 1709294400 }\n"
                                    "PaymentTimes={ 1709290800, 1709294340 }\n"
                                    "PaymentValues={ 4.99, 10 }\n");
    // Clear empties the lists but leaves PlayingDay, so the next save still writes 4. Tests that
    // need a count of 0 set it themselves.
    RfmData::Clear();
    RfmData::Save();
    EXPECT_EQ(SavedText("rfm.txt"),
              "PlayingDay=4\nActivations={ }\nPaymentTimes={ }\nPaymentValues={ }\n");
}

TEST_F(RfmDataTest, LoadAppendsToThePresentStart)
{
    PutScrambled("user/rfm.txt", "PlayingDay=2\n"
                                 "Activations={ 1709287200, 1709294380 }\n"
                                 "PaymentTimes={ 1709290800, 1709290900, 1709291000 }\n"
                                 "PaymentValues={ 4.99 }\n");
    RfmData::AddActivation(kNow);
    RfmData::Load();
    // The start 20 s before this one is the same start.
    EXPECT_EQ(RfmData::Activations, (std::vector<int64_t>{1709287200, 1709294380}));
    // Three times came with one value. The payments without a value are kept and count as 0.
    ASSERT_EQ(RfmData::PaymentCount(), 3u);
    EXPECT_EQ(RfmData::Payments[0].Value, 4.99f);
    EXPECT_EQ(RfmData::Payments[1].Value, 0.0f);
    EXPECT_EQ(RfmData::Payments[2].Value, 0.0f);
    EXPECT_TRUE(RfmData::HasPaid());
    EXPECT_EQ(RfmData::PlayingDay, 2);
    // The test never calls Save, so Load itself has written the file back, with the missing values
    // filled in.
    EXPECT_NE(SavedText("rfm.txt").find("PaymentValues={ 4.99, 0, 0 }"), std::string::npos);
}

TEST_F(RfmDataTest, MissingOrGarbledFileStartsFresh)
{
    for (const char* text : {"", "PlayingDay=\nActivations={ x, , 12 }\n", "\x7f\x01{{{"})
    {
        SCOPED_TRACE(text);
        RfmData::Clear();
        RfmData::PlayingDay = 0;
        if (*text != 0)
        {
            // An empty text skips this step, so that pass loads with no file put in place.
            PutScrambled("user/rfm.txt", text);
        }
        RfmData::AddActivation(kNow);
        RfmData::Load();
        // Garbled times read as 0 and are far too old to keep.
        EXPECT_EQ(RfmData::Activations, std::vector<int64_t>{kNow});
        EXPECT_EQ(RfmData::PlayingDay, 0);
        EXPECT_FALSE(RfmData::HasPaid());
        EXPECT_FALSE(Get("user/rfm.txt").empty());
    }
}

struct DayCase
{
    const char* zone;
    int64_t last;
    int64_t now;
    // PlayingDay after one load and one exit, starting from 0. A change of day is counted at both,
    // which gives 2.
    int32_t expected;
};

TEST_F(RfmDataTest, PlayingDaysCountAtLoadAndAtExit)
{
    // 2024-03-02 10:00, 2024-03-03 10:00 and 2024-04-03 10:00 UTC.
    const int64_t march2 = 1709373600;
    const int64_t march3 = march2 + 86400;
    // March has 31 days, so this falls on the 3rd again, and the case expects no new day although
    // a month has passed.
    const int64_t april3 = march3 + 31 * 86400;
    const DayCase cases[] = {
        {"UTC0", march2, march3, 2},
        // Only the day of the month is compared.
        {"UTC0", march3, april3, 0},
        // 23:30 and 00:30 UTC: two days in UTC, one evening in New York.
        {"UTC0", march3 + 48600, march3 + 52200, 2},
        {"EST5", march3 + 48600, march3 + 52200, 0},
    };
    for (const DayCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.now));
        SetZone(c.zone);
        Engine::TestClock::Set(Engine::UnixTime{c.now, 0});
        RfmData::Clear();
        RfmData::PlayingDay = 0;
        PutScrambled("user/rfm.txt", "Activations={ " + std::to_string(c.last) + " }\n");
        RfmData::AddActivation(c.now);
        RfmData::Load();
        RfmData::CountPlayingDay();
        RfmData::Save();
        EXPECT_EQ(RfmData::PlayingDay, c.expected);
    }
}

} // namespace
