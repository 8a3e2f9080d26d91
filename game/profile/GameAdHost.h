#pragma once

#include "Engine/Services/AdHost.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// The game's two rewarded-video placements and the rationing of interstitials over the
// engine's ad host. No provider exists here, so no video is ever shown.
class GameAdHost : public Engine::AdHost
{
public:
    // A start time and the clock as the last tick saw it; nothing here ticks them.
    struct Timer
    {
        int64_t Time = 0;
        int64_t Now = 0;
    };

    static constexpr int PlacementCount = 2;
    static constexpr int InterstitialPauseSeconds = 300;
    static constexpr int LevelStartsPerInterstitial = 3;

    // "StartBonus" for 0, "AddLife" for 1, "" for any other index.
    static std::string PlacementName(int index);

    void ShowAd(int placement);
    void ShowInterstitial() override;
    void OnVideoRewarded(const std::string& placement) override;
    void OnVideoFailed(const std::string& placement) override;
    // Every level load brings the next interstitial closer.
    void OnLevelLoaded();

    // What the dialog that asked does with the report, by placement: the booster selection
    // for "StartBonus" and the lives refill for "AddLife". Empty until the dialog sets it.
    std::array<std::function<void()>, PlacementCount> RewardHandlers;
    std::array<std::function<void()>, PlacementCount> FailureHandlers;

    Timer RewardVideoTimer;
    Timer InterstitialTimer;
    int LevelStartCounter = LevelStartsPerInterstitial;

private:
    // -1 for a name that is no placement.
    static int PlacementIndex(const std::string& name);
    static void Run(const std::function<void()>& handler);
};

GameAdHost& TheGameAdHost();
