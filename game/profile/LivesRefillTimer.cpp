/*
 * Gives lives back by moving the timer's start forward one period per life, so a single Refill can
 * cover a long absence. Tick samples the clock and calls Refill once a period is over; Refill
 * stops the timer at the maximum and saves. The remaining times are worked out from the same start
 * time.
 */
#include "game/profile/LivesRefillTimer.h"

#include "Engine/Core/Saturating.h"
#include "game/profile/Analytics.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>

namespace
{

int32_t& Lives()
{
    return Settings::Money[Settings::LivesPurse];
}
} // namespace

void LivesRefillTimer::Tick()
{
    GameTimer::Tick();
    if (IsRunning() && ElapsedSeconds() >= GameplaySettings::LivesRefillTime)
    {
        Refill();
    }
}

void LivesRefillTimer::Refill()
{
    // With a period of 1800 and 4000 seconds elapsed, two lives are given if two are missing, and
    // 400 seconds count towards the next.
    const int32_t period = GameplaySettings::LivesRefillTime;
    // A period of 0 or less would grant lives forever; only the cap stops it.
    while (Lives() < GameplaySettings::LivesMaxValue && ElapsedSeconds() >= period)
    {
        ++Lives();
        Engine::SaturatingIncrement(TheStatistics().MoneyEarned[Settings::LivesPurse]);
        Analytics::OnResourceGained(Settings::LivesPurse, 1, static_cast<int>(GainReason::Timer),
                                    GetCurrentLevelId());
        // The part of a period already run carries over.
        Time += period;
    }
    // A stopped timer makes Tick do nothing more than sample the clock until it is started again.
    if (Lives() >= GameplaySettings::LivesMaxValue)
    {
        Stop();
    }
    Settings::Save();
}

int32_t LivesRefillTimer::SecondsToNextLife() const
{
    if (!IsRunning())
    {
        return 0;
    }
    return static_cast<int32_t>(Time + GameplaySettings::LivesRefillTime - Now);
}

int32_t LivesRefillTimer::SecondsUntilFull() const
{
    const int64_t missing =
        std::max<int64_t>(0, static_cast<int64_t>(GameplaySettings::LivesMaxValue) - Lives());
    // The first term already covers the next life, hence missing - 1: three missing lives, 600
    // seconds left and a period of 1800 give 600 + 2 * 1800 = 4200. The sum is 64 bits wide so
    // that the product cannot overflow before it is clamped.
    const int64_t seconds = SecondsToNextLife() +
                            static_cast<int64_t>(GameplaySettings::LivesRefillTime) * (missing - 1);
    return Engine::ClampTo<int32_t>(seconds, INT32_MIN, INT32_MAX);
}

LivesRefillTimer& TheLivesRefillTimer()
{
    static LivesRefillTimer timer;
    return timer;
}

void LivesRefillTimer::RegisterSettingsBlock()
{
    Settings::AddBlock({"<LivesRefillTimer>",
                        [](Engine::DescWriter& writer, std::string_view tag)
                        {
                            Engine::DescWriter child;
                            writer.BeginBlock(child, tag);
                            TheLivesRefillTimer().Save(child);
                            writer.EndBlock(child);
                        },
                        // Only the restart is read; the last sampled time stays.
                        [](const Engine::DescNode& block)
                        { TheLivesRefillTimer().GameTimer::Load(block); }});
}
