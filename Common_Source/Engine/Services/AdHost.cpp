/*
 * Routes an ad request to the first provider in list order whose flag says it has that kind of ad,
 * and does nothing when none qualifies. Both video requests share one lookup, and the destructor
 * drops the providers through DeleteProviders.
 */
#include "Engine/Services/AdHost.h"

#include "Engine/Platform/MessageBox.h"
#include "Engine/Strings/StringTable.h"

namespace Engine
{

AdHost::~AdHost()
{
    DeleteProviders();
}

AdProvider* AdHost::FirstWithVideo() const
{
    for (const std::unique_ptr<AdProvider>& provider : Providers)
    {
        if (provider->HasVideo)
        {
            return provider.get();
        }
    }
    return nullptr;
}

void AdHost::ShowInterstitial()
{
    for (const std::unique_ptr<AdProvider>& provider : Providers)
    {
        if (provider->HasInterstitial)
        {
            provider->ShowInterstitial();
            return;
        }
    }
}

void AdHost::OnVideoRewarded(const std::string&)
{
}

void AdHost::OnVideoFailed(const std::string&)
{
    ShowWarningMessageBox(StringTable::Get("no_video_title"), StringTable::Get("no_video_message"));
}

void AdHost::ShowRewardedVideo(const std::string& placement)
{
    if (AdProvider* provider = FirstWithVideo())
    {
        provider->ShowRewardedVideo(placement);
    }
}

void AdHost::ForwardVideoCommand()
{
    if (AdProvider* provider = FirstWithVideo())
    {
        provider->VideoRequest();
    }
}

void AdHost::DeleteProviders()
{
    Providers.clear();
    // Clearing destroys the providers but keeps the vector's capacity; this asks for that memory
    // back too.
    Providers.shrink_to_fit();
}

} // namespace Engine
