#pragma once

#include <string>

namespace Engine
{
// A platform's video and interstitial ads. None exists on this desktop platform.
class AdProvider
{
public:
    virtual ~AdProvider() = default;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void VideoRequest() = 0;
    virtual void ShowInterstitial() = 0;

    bool HasVideo = false;
    bool HasInterstitial = false;
};
} // namespace Engine
