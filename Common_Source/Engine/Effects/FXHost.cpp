/*
 * Owns running and waiting effects and drives them each frame. Update first advances or removes
 * the active ones, then starts those whose delay has run out, so a newly started effect is not
 * advanced until the next Update.
 */
#include "Engine/Effects/FXHost.h"

#include "Engine/Effects/FXBase.h"
#include "Engine/Platform/FrameTime.h"

namespace Engine
{
namespace
{

FXHost* CurrentHost = nullptr;

} // namespace

// Hosts nest: the newest is current, and its destructor brings back the one before.
FXHost::FXHost() : previous_(CurrentHost)
{
    CurrentHost = this;
}

FXHost::~FXHost()
{
    if (CurrentHost == this)
    {
        CurrentHost = previous_;
    }
}

FXHost* FXHost::Current()
{
    return CurrentHost;
}

void FXHost::Update()
{
    UpdateActive();
    StartDue();
}

void FXHost::UpdateActive()
{
    // Going backwards, an erase shifts only entries already visited.
    for (size_t i = Active.size(); i-- > 0;)
    {
        FXBase* effect = Active[i].get();
        // Tested before updating, so an effect whose time runs out now stays for drawing and is
        // removed on the next pass.
        if (!effect->IsFinished())
        {
            effect->Update();
            continue;
        }
        // The arrival action may append effects; they land behind index i.
        effect->OnFinish();
        Active.erase(Active.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void FXHost::StartDue()
{
    for (size_t i = Delayed.size(); i-- > 0;)
    {
        Delayed[i].delay -= FrameDeltaMs;
        if (Delayed[i].delay > 0.0f)
        {
            continue;
        }
        // Taken out of the list before it starts, as Start may itself add delayed effects.
        std::unique_ptr<FXBase> effect = std::move(Delayed[i].effect);
        Delayed.erase(Delayed.begin() + static_cast<std::ptrdiff_t>(i));
        Add(std::move(effect));
    }
}

void FXHost::DrawLayer(int layer)
{
    for (size_t i = 0; i < Active.size(); ++i)
    {
        if (Active[i]->Layer == layer)
        {
            Active[i]->Draw();
        }
    }
}

// The effect must not be null. The host keeps ownership; the returned pointer is valid until the
// effect is removed.
FXBase* FXHost::Add(std::unique_ptr<FXBase> effect)
{
    FXBase* added = effect.get();
    Active.push_back(std::move(effect));
    added->Start();
    return added;
}

FXBase* FXHost::AddDelayed(std::unique_ptr<FXBase> effect, float delay)
{
    FXBase* added = effect.get();
    Delayed.push_back(DelayedFX{std::move(effect), delay});
    return added;
}
} // namespace Engine
