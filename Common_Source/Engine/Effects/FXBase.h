#pragma once

namespace Engine
{
// The root of every timed effect. Times are in ms; progress runs from 0 to 1 over the life.
class FXBase
{
public:
    virtual ~FXBase() = default;
    virtual bool IsFinished();
    // Ends the effect at the next host update.
    virtual void Finish();
    virtual void Update();
    virtual void Draw() {}
    virtual void Start() {}
    // The arrival action, run once by the host before the effect is deleted.
    virtual void OnFinish() {}

    float Progress() const;

    float RemainingTime = 0.0f;
    float TotalDuration = 1.0f;
    int Layer = 0;
    // The skeleton goes into the shared batch and the text is drawn deferred; the layer's owner
    // flushes.
    bool Deferred = false;
};
} // namespace Engine
