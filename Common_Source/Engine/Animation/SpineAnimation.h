#pragma once
// One skeleton instance: its pose, its animation state on track 0, and its drawing into the
// shared skeleton batch. Instances are made and advanced by the animation cache.

#include "Engine/Core/Geometry.h"
#include "Engine/Platform/Skeletal/AnimationState.h"
#include "Engine/Render/Graphics.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Skeletal
{
class Animation;
class AnimationStateData;
class Bone;
class Skeleton;
class SkeletonData;
class Slot;
struct Color;
struct Event;
} // namespace Skeletal

namespace Engine
{
class SpineAtlas;
class Texture;

class SpineAnimation
{
public:
    using CompletionListener = std::function<void(int trackIndex)>;
    // Asked when track 0 completes; true stops the instance.
    using CompletionPredicate = bool (*)(int argument);
    using CompletionCallback = void (*)(SpineAnimation& animation, void* user);
    using SoundCallback = std::function<void(const std::string& sound)>;

    // Reads name + ".json" at the scale, with the regions of the cache's atlas of that name.
    SpineAnimation(float skeletonScale, const std::string& name, const std::string& atlasName);
    ~SpineAnimation();
    SpineAnimation(const SpineAnimation&) = delete;
    SpineAnimation& operator=(const SpineAnimation&) = delete;

    // Same name, atlas and skeleton data; own pose and state; every field at its start value.
    static std::unique_ptr<SpineAnimation> Clone(const SpineAnimation& other);
    // What a fresh hand-out starts from: unscaled, no predicate, no listeners, stopped.
    void Reset();

    // False when the skeleton file was missing or malformed; every operation then does nothing.
    bool HasSkeleton() const { return skeleton_ != nullptr; }

    // An animation the skeleton lacks stops the instance instead.
    void Play(const std::string& skinName, const std::string& animationName, bool loop);
    // Replaces track 0 keeping the skin; null (and nothing changed) for an unknown name.
    Skeletal::TrackEntry* SetAnimation(const std::string& animationName, bool loop);
    // Queued on track 0 to start when the current one ends; null for an unknown name.
    Skeletal::TrackEntry* QueueAnimation(const std::string& animationName, bool loop);
    // Back to the setup pose with the root scale kept; nothing when not playing.
    void Stop();
    // An unknown skin keeps the current one; the slots return to the setup pose either way.
    void SetSkin(const std::string& skinName);
    void SetScale(float sx, float sy);

    const std::string& GetCurrentAnimationName() const;
    // Milliseconds of the track-0 animation at the current time scale; 0 without one.
    float GetDuration() const;
    bool HasAnimation(const std::string& animationName) const;
    // Milliseconds of one of the skeleton's animations at the current time scale; 0 when the
    // skeleton lacks it.
    float GetAnimationLength(const std::string& animationName) const;
    // Time scale so that the animation, started at scale 1, lasts ms.
    void FitDuration(float ms);

    // Seconds of the track-0 entry; 0 (and nothing set) without one.
    float GetTrackTime() const;
    void SetTrackTime(float seconds);
    // Degrees of the bone "root"; 0 (and nothing set) without it.
    float GetRootRotation() const;
    void SetRootRotation(float degrees);
    float GetStateTimeScale() const;
    void SetStateTimeScale(float scale);

    // One frame of seconds: clock, state, pose, world transform.
    void Advance(float seconds);

    void AddListener(CompletionListener listener);
    void FireListeners(int trackIndex);
    void ClearListeners();

    // Given to every track entry; finds the wrapper through the state.
    static void StateListener(Skeletal::AnimationState& state, Skeletal::EventType type,
                              Skeletal::TrackEntry& entry, const Skeletal::Event* event);
    void OnStateEvent(Skeletal::AnimationState& state, Skeletal::EventType type,
                      Skeletal::TrackEntry& entry, const Skeletal::Event* event);

    // Outside batch mode draws at once, split by page texture and blend. In batch mode only
    // regions are appended, for the caller to draw with the one texture its skeletons share.
    void Draw(bool batchMode, const Color& tint);
    static void FlushBatch(BlendMode blendMode, Texture* texture);
    static void FlushBatchWithTexture(Texture* texture);
    // Appends the slot's region quad in white with its UVs mapped into uv; the caller flushes.
    void DrawSlotWithTexture(const std::string& slotName, const Rect& uv, float x, float y);

    // The six vertices of a slot's region at (x, y); false when it shows no region.
    bool GetSlotQuad(float x, float y, std::vector<Vertex>& out, const std::string& slotName,
                     BlendMode& blendMode, std::string& attachmentName) const;
    // Upper-left and lower-right corner in screen space; zeros without a region.
    void GetSlotRect(Rect& out, const std::string& slotName, const Point& position) const;
    // Skeleton x slot x attachment colour, alpha also x the instance alpha; white otherwise.
    void GetSlotColor(Color& out, const std::string& slotName) const;

    // The runtime's file hook: the file's bytes from the file-system index.
    [[nodiscard]] static bool ReadFile(const std::string& path, std::string& bytes);
    // Render-state blend of a slot blend: additive, multiply, others alpha.
    static BlendMode BlendOf(const Skeletal::Slot& slot);

    // The skeleton file read again at another scale, with the same atlas; null when it cannot be
    // read.
    std::unique_ptr<Skeletal::SkeletonData> ReadSkeletonAt(float scale) const;
    // The skeleton data this instance shares with its clones takes its lengths from `fresh`, the
    // same skeleton read at `scale` (Skeletal::TakeScaledValues), and the instance poses itself
    // again; the others sharing the data are to call PoseAgain. False, with nothing changed,
    // when fresh is another skeleton.
    bool TakeScaledSkeleton(const Skeletal::SkeletonData& fresh, float scale);
    // The scale the shared data now has noted, and the pose made again from the setup pose at
    // the same animation time, the root's rotation and the instance's scale kept; no event fires.
    void PoseAgain(float scale);
    // The scale the skeleton data was read at, or taken to since.
    float SkeletonScale() const { return skeletonScale_; }

    const SpineAtlas* GetAtlas() const { return atlas_; }
    Skeletal::Skeleton* GetSkeleton() { return skeleton_.get(); }
    Skeletal::AnimationState* GetState() { return state_.get(); }
    const std::shared_ptr<const Skeletal::SkeletonData>& GetSkeletonData() const { return data_; }

    std::string name;
    float timeScale = 1.0f;
    bool playing = false;
    Point position;
    float alpha = 1.0f;
    float rootScaleX = 1.0f;
    float rootScaleY = 1.0f;
    // Cleared: the cache never hands the instance out again until it is reset. Effects clear it
    // for their whole life, so an effect waiting to start keeps its instance.
    bool reusable = true;
    // Set: leaving the game scene or the map does not stop the instance.
    bool keepAcrossScenes = false;
    CompletionPredicate completionPredicate = nullptr;
    int predicateArgument = 0;
    // Called when the track-0 animation completes with nothing queued behind it.
    CompletionCallback completionCallback = nullptr;
    void* completionUser = nullptr;

    // Told the string of every "play_sound" event; not set by the program.
    static SoundCallback SoundHook;

private:
    SpineAnimation(const SpineAnimation& other, bool clone);
    void CreateState(const std::shared_ptr<const Skeletal::SkeletonData>& data);
    const Skeletal::Animation* FindAnimation(const std::string& animationName) const;
    const Skeletal::Slot* FindSlot(const std::string& slotName) const;
    Skeletal::Bone* RootBone() const;
    Color AttachmentColor(const Skeletal::Slot& slot, const Skeletal::Color& attachment) const;

    std::vector<CompletionListener> listeners_;
    std::map<int, std::string> trackNames_;
    // The stem of the skeleton file, which a rename of the instance does not change.
    std::string file_;
    float skeletonScale_ = 1.0f;
    const SpineAtlas* atlas_ = nullptr;
    std::shared_ptr<const Skeletal::SkeletonData> data_;
    std::unique_ptr<Skeletal::AnimationStateData> stateData_;
    std::unique_ptr<Skeletal::Skeleton> skeleton_;
    std::unique_ptr<Skeletal::AnimationState> state_;
};

// The predicate that always stops: a one-shot animation ends its instance.
bool StopOnComplete(int argument);

} // namespace Engine
