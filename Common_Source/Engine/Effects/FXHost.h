#pragma once
// The host of the running effects and the delayed ones waiting to start.

#include <memory>
#include <vector>

namespace Engine
{
class FXBase;

struct DelayedFX
{
    std::unique_ptr<FXBase> effect;
    // Ms until the effect starts.
    float delay = 0.0f;
};

// Keeps every running effect: updates them once a frame, runs the arrival action of the
// finished ones and deletes them, and starts delayed effects when their delay has run out.
// The factories reach the one host of the program through Current().
class FXHost
{
public:
    // The host built last becomes the current one until it is destroyed.
    FXHost();
    virtual ~FXHost();
    FXHost(const FXHost&) = delete;
    FXHost& operator=(const FXHost&) = delete;

    virtual void Update();
    // Draws the active effects of one layer in list order.
    void DrawLayer(int layer);

    // The active list takes the effect and starts it.
    FXBase* Add(std::unique_ptr<FXBase> effect);
    FXBase* AddDelayed(std::unique_ptr<FXBase> effect, float delay);

    static FXHost* Current();

    // In creation order. Both lists are walked by index from the end, so an effect may add
    // effects while the host walks; those wait for the next frame.
    std::vector<std::unique_ptr<FXBase>> Active;
    std::vector<DelayedFX> Delayed;

private:
    void UpdateActive();
    void StartDue();

    FXHost* previous_ = nullptr;
};
} // namespace Engine
