#pragma once

#include "Engine/Services/AdProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
// Video and interstitial ads through the first provider that offers them. The game derives its
// own host from this one; with no provider on this platform nothing is ever shown.
class AdHost
{
public:
    AdHost() = default;
    AdHost(const AdHost&) = delete;
    AdHost& operator=(const AdHost&) = delete;
    virtual ~AdHost();

    virtual void ShowInterstitial();
    // A rewarded video was watched to its end.
    virtual void OnVideoRewarded(const std::string& placement);
    // No video could be shown: tells the player.
    virtual void OnVideoFailed(const std::string& placement);
    virtual void ShowRewardedVideo(const std::string& placement);
    virtual void ForwardVideoCommand();

    void DeleteProviders();

    std::vector<std::unique_ptr<AdProvider>> Providers;

private:
    AdProvider* FirstWithVideo() const;
};
} // namespace Engine
