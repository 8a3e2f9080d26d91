#pragma once

#include "Engine/Platform/Skeletal/Timeline.h"

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Skeletal
{

class Animation;
class AnimationState;
class AnimationStateData;
class RotateTimeline;
class Skeleton;
class TrackEntry;
struct Event;

// Numbered as the wrapper's event handling expects.
enum class EventType
{
    Start = 0,
    Interrupt = 1,
    End = 2,
    Complete = 3,
    Dispose = 4,
    Event = 5
};

// Called with the event for EventType::Event, else with null. Listeners may set, queue or
// clear animations; the entry stays valid until its dispose event has been delivered.
using StateListener = std::function<void(AnimationState& state, EventType type, TrackEntry& entry,
                                         const Event* event)>;

// One animation played on a track: set as the current one, or queued after it.
class TrackEntry
{
public:
    const Animation* animation = nullptr;
    // Queued to follow this entry.
    TrackEntry* next = nullptr;
    // The entry being crossfaded out while this one mixes in.
    TrackEntry* mixingFrom = nullptr;
    int trackIndex = 0;
    bool loop = false;
    // Above these mix fractions, the entry mixed out still fires events, switches attachments
    // and changes the draw order.
    float eventThreshold = 0.0f;
    float attachmentThreshold = 0.0f;
    float drawOrderThreshold = 0.0f;
    float animationStart = 0.0f;
    float animationEnd = 0.0f;
    float animationLast = -1.0f;
    float nextAnimationLast = -1.0f;
    // Seconds before the entry starts; for a queued entry, counted in the previous entry's
    // track time.
    float delay = 0.0f;
    float trackTime = 0.0f;
    float trackLast = -1.0f;
    float nextTrackLast = -1.0f;
    float trackEnd = std::numeric_limits<float>::max();
    float timeScale = 1.0f;
    float alpha = 1.0f;
    float mixTime = 0.0f;
    float mixDuration = 0.0f;
    float interruptAlpha = 1.0f;
    StateListener listener;
    void* userData = nullptr;

    // The track time mapped into the animation: wrapped when looping, else held at the end.
    float AnimationTime() const;
    bool IsComplete() const { return trackTime >= animationEnd - animationStart; }

private:
    friend class AnimationState;

    // How each timeline mixes, from the entries mixing in and out.
    enum class TimelineMode
    {
        Subsequent,
        First,
        Dip,
        DipMix
    };

    std::vector<TimelineMode> timelineModes_;
    std::vector<const TrackEntry*> timelineDipMix_;
    std::vector<float> timelinesRotation_;
    bool disposed_ = false;
};

// Plays animations on tracks, crossfades between them and reports what happens.
class AnimationState
{
public:
    explicit AnimationState(const AnimationStateData& data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    // Frees every entry without delivering events.
    ~AnimationState();

    const AnimationStateData& Data() const { return *data_; }
    float timeScale = 1.0f;
    // Told about every entry's events, after the entry's own listener.
    StateListener listener;
    void* rendererObject = nullptr;

    // Advances the track times by delta seconds and switches to queued entries.
    void Update(float delta);
    // Poses the skeleton from every track; false when no track applied anything.
    bool Apply(Skeleton& skeleton);

    // Replaces the track's entries at once (crossfading from the current one when a mix
    // is set). Null for an unknown name or a negative track.
    TrackEntry* SetAnimation(int trackIndex, const Animation* animation, bool loop);
    TrackEntry* SetAnimation(int trackIndex, const std::string& name, bool loop);
    // Queues after the last entry of the track; a delay of 0 or less starts it when the
    // previous one ends (less the mix duration), a loop at the end of its current loop.
    TrackEntry* AddAnimation(int trackIndex, const Animation* animation, bool loop, float delay);
    TrackEntry* AddAnimation(int trackIndex, const std::string& name, bool loop, float delay);
    void ClearTracks();
    void ClearTrack(int trackIndex);
    TrackEntry* GetCurrent(int trackIndex) const;

private:
    struct QueuedEvent
    {
        EventType type;
        TrackEntry* entry;
        const Event* event;
    };

    TrackEntry* ExpandToIndex(int trackIndex);
    TrackEntry* NewEntry(int trackIndex, const Animation* animation, bool loop,
                         const TrackEntry* last);
    void SetCurrent(int trackIndex, TrackEntry* current, bool interrupt);
    void DisposeNext(TrackEntry* entry);
    bool UpdateMixingFrom(TrackEntry* to, float delta);
    float ApplyMixingFrom(TrackEntry* to, Skeleton& skeleton, MixPose currentPose);
    void ApplyRotateTimeline(const RotateTimeline& timeline, Skeleton& skeleton, float time,
                             float alpha, MixPose pose, std::vector<float>& rotations, size_t i,
                             bool firstFrame);
    void QueueEvents(TrackEntry* entry, float animationTime);
    void AnimationsChanged();
    void SetTimelineModes(TrackEntry* entry, const TrackEntry* to,
                          std::vector<const TrackEntry*>& mixingTo);

    void Queue(EventType type, TrackEntry* entry, const Event* event = nullptr);
    void QueueEnd(TrackEntry* entry);
    // Delivers the queued events; re-entrant calls (from listeners) leave it to the outer one.
    void Drain();
    void Notify(EventType type, TrackEntry& entry, const Event* event);
    void FreeDisposed();

    const AnimationStateData* data_;
    std::vector<TrackEntry*> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> entries_;
    std::vector<const Event*> events_;
    std::vector<QueuedEvent> queue_;
    std::set<PropertyId> propertyIds_;
    bool drainDisabled_ = false;
    bool animationsChanged_ = false;
};

} // namespace Skeletal
