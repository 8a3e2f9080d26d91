/*
 * Maps rewarded-video placement names to indexes, so that a report arriving by name reaches the
 * handler stored under that index, and decides when an interstitial may be shown. Two gates hold
 * interstitials back, elapsed time and level loads, and passing either one is enough. Showing one
 * closes both gates again.
 */
#include "game/profile/GameAdHost.h"

#include <algorithm>

namespace
{
const char* const kPlacementNames[GameAdHost::PlacementCount] = {"StartBonus", "AddLife"};

void Restart(GameAdHost::Timer& timer)
{
    timer.Time = timer.Now;
}
} // namespace

GameAdHost& TheGameAdHost()
{
    static GameAdHost host;
    return host;
}

std::string GameAdHost::PlacementName(int index)
{
    return index >= 0 && index < PlacementCount ? kPlacementNames[index] : "";
}

int GameAdHost::PlacementIndex(const std::string& name)
{
    for (int index = 0; index < PlacementCount; ++index)
    {
        if (name == kPlacementNames[index])
        {
            return index;
        }
    }
    return -1;
}

void GameAdHost::Run(const std::function<void()>& handler)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (handler)
    {
        handler();
    }
}

void GameAdHost::ShowAd(int placement)
{
    ShowRewardedVideo(PlacementName(placement));
    Restart(RewardVideoTimer);
}

void GameAdHost::ShowInterstitial()
{
    // With Time 1000 and Now 1120 this leaves 180 seconds; from 300 seconds on, the clamp keeps it
    // at 0.
    const int64_t remaining = std::max<int64_t>(0, InterstitialTimer.Time - InterstitialTimer.Now +
                                                       InterstitialPauseSeconds);
    // The third level load since the last interstitial lets the next one through even inside the
    // pause.
    if (remaining != 0 && LevelStartCounter > 0)
    {
        return;
    }
    AdHost::ShowInterstitial();
    Restart(InterstitialTimer);
    LevelStartCounter = LevelStartsPerInterstitial;
}

void GameAdHost::OnVideoRewarded(const std::string& placement)
{
    const int index = PlacementIndex(placement);
    if (index >= 0)
    {
        Run(RewardHandlers[static_cast<size_t>(index)]);
    }
}

void GameAdHost::OnVideoFailed(const std::string& placement)
{
    AdHost::OnVideoFailed(placement);
    const int index = PlacementIndex(placement);
    if (index >= 0)
    {
        Run(FailureHandlers[static_cast<size_t>(index)]);
    }
}

void GameAdHost::OnLevelLoaded()
{
    --LevelStartCounter;
}
