/*
 * Plays animations on numbered tracks and blends them into a skeleton. The caller alternates
 * Update, which moves time, starts queued entries and retires finished ones, with Apply, which
 * poses the skeleton and records how far each entry got. Each track holds a current entry, linked
 * by next to those waiting and by mixingFrom to those fading out. Changes are put in a queue of
 * notifications, and Drain delivers them to the listeners and then frees disposed entries. A
 * change in the set of playing entries also sets animationsChanged_, so the next Apply works out
 * again how timelines on the same property share it.
 */
#include "Engine/Platform/Skeletal/AnimationState.h"

#include "Engine/Platform/Skeletal/AnimationStateData.h"
#include "Engine/Platform/Skeletal/BoneTimelines.h"
#include "Engine/Platform/Skeletal/MathUtil.h"
#include "Engine/Platform/Skeletal/Skeleton.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"
#include "Engine/Platform/Skeletal/SkeletonTimelines.h"
#include "Engine/Platform/Skeletal/SlotTimelines.h"

#include <algorithm>
#include <cmath>

namespace Skeletal
{

float TrackEntry::AnimationTime() const
{
    if (loop)
    {
        const float duration = animationEnd - animationStart;
        // fmod by zero would give NaN and spoil the pose.
        if (duration == 0.0f)
        {
            return animationStart;
        }
        return std::fmod(trackTime, duration) + animationStart;
    }
    return std::min(trackTime + animationStart, animationEnd);
}

AnimationState::AnimationState(const AnimationStateData& data) : data_(&data)
{
}

AnimationState::~AnimationState() = default;

// Moves every track forward by delta, scaled first by the state's timeScale and then by the
// entry's own. It does not touch the skeleton.
void AnimationState::Update(float delta)
{
    delta *= timeScale;
    for (size_t i = 0; i < tracks_.size(); ++i)
    {
        TrackEntry* current = tracks_[i];
        if (current == nullptr)
        {
            continue;
        }
        // Apply recorded these values, and they now become the start of the span whose events fire
        // next. If Update runs twice without an Apply between, they stay put, so the span grows
        // and no events are lost.
        current->animationLast = current->nextAnimationLast;
        current->trackLast = current->nextTrackLast;
        float currentDelta = delta * current->timeScale;
        if (current->delay > 0.0f)
        {
            current->delay -= currentDelta;
            if (current->delay > 0.0f)
            {
                continue;
            }
            // The part of the step beyond the delay counts as playing time: a delay of 0.1 and a
            // step of 0.25 leave 0.15.
            currentDelta = -current->delay;
            current->delay = 0.0f;
        }

        TrackEntry* next = current->next;
        if (next != nullptr)
        {
            // Past the queued entry's delay: switch to it, keeping the leftover time.
            const float nextTime = current->trackLast - next->delay;
            if (nextTime >= 0.0f)
            {
                next->delay = 0.0f;
                // With trackLast at 1.1, a queued delay of 1.0 and a step of 0.1, the next entry
                // starts at 0.1 + 0.1 = 0.2 at normal speed.
                next->trackTime = nextTime + delta * next->timeScale;
                current->trackTime += currentDelta;
                SetCurrent(static_cast<int>(i), next, true);
                // The continue below skips UpdateMixingFrom for this track, so the mix times along
                // the chain are moved on here. Otherwise the new crossfade would start a frame
                // late.
                while (next->mixingFrom != nullptr)
                {
                    next->mixTime += currentDelta;
                    next = next->mixingFrom;
                }
                continue;
            }
        }
        else if (current->trackLast >= current->trackEnd && current->mixingFrom == nullptr)
        {
            // The test uses trackLast, the time last applied, so an entry leaves only after Apply
            // has seen it at or past its end. It also waits until nothing is fading out beneath
            // it.
            tracks_[i] = nullptr;
            QueueEnd(current);
            DisposeNext(current);
            continue;
        }

        // The chain gets delta and not currentDelta, because each entry in it applies its own
        // timeScale.
        if (current->mixingFrom != nullptr && UpdateMixingFrom(current, delta))
        {
            // Every entry mixed out has finished.
            TrackEntry* from = current->mixingFrom;
            current->mixingFrom = nullptr;
            while (from != nullptr)
            {
                QueueEnd(from);
                from = from->mixingFrom;
            }
        }
        current->trackTime += currentDelta;
    }
    Drain();
}

// Works through the chain from the oldest entry up and returns true once nothing is left fading
// out below. An entry whose fade is over is unlinked, and whatever it was itself mixing from is
// handed to the entry above together with its interruptAlpha.
bool AnimationState::UpdateMixingFrom(TrackEntry* to, float delta)
{
    TrackEntry* from = to->mixingFrom;
    if (from == nullptr)
    {
        return true;
    }
    const bool finished = UpdateMixingFrom(from, delta);
    from->animationLast = from->nextAnimationLast;
    from->trackLast = from->nextTrackLast;
    // The entry mixed out must have been applied at least once before it goes.
    if (to->mixTime > 0.0f && (to->mixTime >= to->mixDuration || to->timeScale == 0.0f))
    {
        to->mixingFrom = from->mixingFrom;
        to->interruptAlpha = from->interruptAlpha;
        QueueEnd(from);
        return finished;
    }
    from->trackTime += delta * from->timeScale;
    to->mixTime += delta * to->timeScale;
    return false;
}

// Poses the skeleton from track 0 upwards, so higher tracks layer over lower ones. Returns whether
// any track was applied; an entry still in its delay does not count.
bool AnimationState::Apply(Skeleton& skeleton)
{
    // Must come before the loop: timelineModes_ is indexed by timeline below and has to match the
    // entries that are playing now.
    if (animationsChanged_)
    {
        AnimationsChanged();
    }
    bool applied = false;
    for (size_t i = 0; i < tracks_.size(); ++i)
    {
        TrackEntry* current = tracks_[i];
        if (current == nullptr || current->delay > 0.0f)
        {
            continue;
        }
        applied = true;
        const MixPose currentPose = i == 0 ? MixPose::Current : MixPose::CurrentLayered;

        float mix = current->alpha;
        if (current->mixingFrom != nullptr)
        {
            mix *= ApplyMixingFrom(current, skeleton, currentPose);
        }
        else if (current->trackTime >= current->trackEnd && current->next == nullptr)
        {
            // An entry past its end with nothing queued is applied at zero weight, and the next
            // Update then removes it. A rotate timeline that starts from the setup pose thereby
            // returns its bone to the setup rotation.
            mix = 0.0f;
        }

        const float animationLast = current->animationLast;
        const float animationTime = current->AnimationTime();
        const auto& timelines = current->animation->Timelines();
        // At full weight the result does not depend on what lies beneath, so neither the timeline
        // modes nor the rotation memory are needed.
        if (mix == 1.0f)
        {
            for (const auto& timeline : timelines)
            {
                timeline->Apply(skeleton, animationLast, animationTime, &events_, 1.0f,
                                MixPose::Setup, MixDirection::In);
            }
        }
        else
        {
            // Full-weight frames do not create the memory, so this is the first blended frame, not
            // necessarily the first one played. Each timeline gets two floats: the total turn and
            // the last difference.
            const bool firstFrame = current->timelinesRotation_.empty();
            if (firstFrame)
            {
                current->timelinesRotation_.assign(timelines.size() * 2, 0.0f);
            }
            for (size_t ii = 0; ii < timelines.size(); ++ii)
            {
                const MixPose pose =
                    current->timelineModes_[ii] == TrackEntry::TimelineMode::Subsequent
                        ? currentPose
                        : MixPose::Setup;
                if (const auto* rotate = dynamic_cast<const RotateTimeline*>(timelines[ii].get()))
                {
                    ApplyRotateTimeline(*rotate, skeleton, animationTime, mix, pose,
                                        current->timelinesRotation_, ii * 2, firstFrame);
                }
                else
                {
                    timelines[ii]->Apply(skeleton, animationLast, animationTime, &events_, mix,
                                         pose, MixDirection::In);
                }
            }
        }
        QueueEvents(current, animationTime);
        // The buffer is shared by all tracks and fading entries. Left full, its events would be
        // reported again under the next entry.
        events_.clear();
        current->nextAnimationLast = animationTime;
        current->nextTrackLast = current->trackTime;
    }
    Drain();
    return applied;
}

// Applies the entries that fade out below to, oldest first, and returns how far the fade into to
// has come, from 0 to 1. Apply multiplies that into the weight of the incoming entry.
float AnimationState::ApplyMixingFrom(TrackEntry* to, Skeleton& skeleton, MixPose currentPose)
{
    TrackEntry* from = to->mixingFrom;
    if (from->mixingFrom != nullptr)
    {
        // The result is not needed here, because each level works out its own mix. currentPose is
        // passed by value, so a change to it at one level does not reach the others.
        ApplyMixingFrom(from, skeleton, currentPose);
    }

    float mix = 1.0f;
    if (to->mixDuration == 0.0f)
    {
        // A single frame that undoes what the entry mixed out had keyed.
        currentPose = MixPose::Setup;
    }
    else
    {
        mix = std::min(1.0f, to->mixTime / to->mixDuration);
    }

    // Once the fade has reached the threshold, the outgoing timelines get no list to report events
    // into.
    std::vector<const Event*>* events = mix < from->eventThreshold ? &events_ : nullptr;
    const bool attachments = mix < from->attachmentThreshold;
    const bool drawOrder = mix < from->drawOrderThreshold;
    const float animationLast = from->animationLast;
    const float animationTime = from->AnimationTime();
    const auto& timelines = from->animation->Timelines();
    const bool firstFrame = from->timelinesRotation_.empty();
    if (firstFrame)
    {
        from->timelinesRotation_.assign(timelines.size() * 2, 0.0f);
    }

    // An outgoing entry with alpha 1 that interrupted a fade a quarter done carries 0.25 here.
    // With the new fade at 0.4, alphaMix becomes 0.25 * 0.6 = 0.15.
    const float alphaDip = from->alpha * to->interruptAlpha;
    const float alphaMix = alphaDip * (1.0f - mix);
    for (size_t i = 0; i < timelines.size(); ++i)
    {
        const Timeline* timeline = timelines[i].get();
        MixPose pose = MixPose::Setup;
        float alpha = alphaMix;
        switch (from->timelineModes_[i])
        {
        case TrackEntry::TimelineMode::Subsequent:
            // Attachments and draw order switch instead of blending, so past their thresholds the
            // outgoing entry stops setting them. The continue moves on to the next timeline, not
            // just out of the switch.
            if ((!attachments && dynamic_cast<const AttachmentTimeline*>(timeline) != nullptr) ||
                (!drawOrder && dynamic_cast<const DrawOrderTimeline*>(timeline) != nullptr))
            {
                continue;
            }
            pose = currentPose;
            break;
        case TrackEntry::TimelineMode::First:
            break;
        case TrackEntry::TimelineMode::Dip:
            // The incoming animation keys this property too and blends over it. Fading this side
            // as well would let the setup pose show through halfway, so the weight is held.
            alpha = alphaDip;
            break;
        case TrackEntry::TimelineMode::DipMix:
        {
            const TrackEntry* dipMix = from->timelineDipMix_[i];
            // The property is held while the following entries key it and fades with the first one
            // that does not. SetTimelineModes chooses this mode only when that entry's mixDuration
            // is above 0, so the division is sound.
            alpha = alphaDip * std::max(0.0f, 1.0f - dipMix->mixTime / dipMix->mixDuration);
            break;
        }
        }
        if (const auto* rotate = dynamic_cast<const RotateTimeline*>(timeline))
        {
            ApplyRotateTimeline(*rotate, skeleton, animationTime, alpha, pose,
                                from->timelinesRotation_, i * 2, firstFrame);
        }
        else
        {
            timeline->Apply(skeleton, animationLast, animationTime, events, alpha, pose,
                            MixDirection::Out);
        }
    }

    if (to->mixDuration > 0.0f)
    {
        QueueEvents(from, animationTime);
    }
    events_.clear();
    from->nextAnimationLast = animationTime;
    from->nextTrackLast = from->trackTime;
    return mix;
}

// Rotation needs its own blending because an angle can be reached both ways round. The memory at i
// holds the total turn of the last frame and at i + 1 the last difference. From 170 degrees
// towards -170 the shortest turn is 20, so an alpha of 0.5 gives 180 and not 0.
void AnimationState::ApplyRotateTimeline(const RotateTimeline& timeline, Skeleton& skeleton,
                                         float time, float alpha, MixPose pose,
                                         std::vector<float>& rotations, size_t i, bool firstFrame)
{
    if (firstFrame)
    {
        rotations[i] = 0.0f;
    }
    if (alpha == 1.0f)
    {
        timeline.Apply(skeleton, 0.0f, time, nullptr, 1.0f, pose, MixDirection::In);
        return;
    }
    Bone& bone = skeleton.Bones()[static_cast<size_t>(timeline.boneIndex)];
    // Before the first key the timeline has no say, but in the Setup case the bone must still be
    // put back, or it would keep the last frame's rotation.
    if (time < timeline.times.front())
    {
        if (pose == MixPose::Setup)
        {
            bone.rotation = bone.data->rotation;
        }
        return;
    }
    const float r2 = WrapDegrees(bone.data->rotation + timeline.AngleAt(time));
    float r1 = pose == MixPose::Setup ? bone.data->rotation : bone.rotation;

    // Mix along the shortest way on the first frame, then keep that direction, noticing
    // when the target crosses over so that the bone does not flip round.
    float total = 0.0f;
    float diff = r2 - r1;
    if (diff == 0.0f)
    {
        total = rotations[i];
    }
    else
    {
        diff = WrapDegrees(diff);
        float lastTotal = 0.0f;
        float lastDiff = diff;
        if (!firstFrame)
        {
            lastTotal = rotations[i];
            lastDiff = rotations[i + 1];
        }
        const bool current = diff > 0.0f;
        bool dir = lastTotal >= 0.0f;
        // A change of sign near zero is a real crossing, while one near 180 only means that the
        // shortest way has flipped. After a total of 170, a new difference of -170 keeps the old
        // direction and gives -170 + 360 = 190. After a total of 10, a difference of -10 simply
        // gives -10.
        if (Sign(lastDiff) != Sign(diff) && std::fabs(lastDiff) <= 90.0f)
        {
            // A cross after a full turn is a loop.
            if (std::fabs(lastTotal) > 180.0f)
            {
                // With a total of 350 and a difference going from -10 to 10, this makes 710. The
                // sum below then gives 10 + 710 - 350 = 370, so the turn goes on instead of
                // dropping back to 10.
                lastTotal += 360.0f * Sign(lastTotal);
            }
            dir = current;
        }
        total = diff + lastTotal - std::fmod(lastTotal, 360.0f);
        if (dir != current)
        {
            total += 360.0f * Sign(lastTotal);
        }
        rotations[i] = total;
    }
    rotations[i + 1] = diff;
    r1 += total * alpha;
    bone.rotation = WrapDegrees(r1);
}

// Sorts the events gathered by one entry around its Complete. Looping over 1 second from 0.9 to
// 1.1, with events at 0.95 and 0.05 in that order, it queues 0.95, then Complete since 0.9 > 0.1,
// then 0.05.
void AnimationState::QueueEvents(TrackEntry* entry, float animationTime)
{
    const float start = entry->animationStart;
    const float end = entry->animationEnd;
    const float duration = end - start;
    // fmod keeps the sign, so a negative trackLast, as before the first Apply, cannot count as
    // having passed the end of a loop.
    const float trackLastWrapped = duration > 0.0f ? std::fmod(entry->trackLast, duration) : 0.0f;

    // Events before the complete, then the complete, then events after a loop's wrap.
    size_t i = 0;
    const size_t count = events_.size();
    for (; i < count; ++i)
    {
        const Event* event = events_[i];
        // An event earlier than the last position can only come from after the wrap, so it is left
        // for the second loop, which goes on from the same i.
        if (event->time < trackLastWrapped)
        {
            break;
        }
        if (event->time > end)
        {
            continue;
        }
        Queue(EventType::Event, entry, event);
    }
    const bool complete =
        entry->loop ? duration > 0.0f && trackLastWrapped > std::fmod(entry->trackTime, duration)
                    : animationTime >= end && entry->animationLast < end;
    if (complete)
    {
        Queue(EventType::Complete, entry);
    }
    for (; i < count; ++i)
    {
        const Event* event = events_[i];
        if (event->time < start)
        {
            continue;
        }
        Queue(EventType::Event, entry, event);
    }
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, const std::string& name, bool loop)
{
    return SetAnimation(trackIndex, data_->GetSkeletonData().FindAnimation(name), loop);
}

// Replaces whatever the track plays and discards what was queued on it. Returns null for a null
// animation or a negative track.
TrackEntry* AnimationState::SetAnimation(int trackIndex, const Animation* animation, bool loop)
{
    if (animation == nullptr || trackIndex < 0)
    {
        return nullptr;
    }
    bool interrupt = true;
    TrackEntry* current = ExpandToIndex(trackIndex);
    if (current != nullptr)
    {
        if (current->nextTrackLast == -1.0f)
        {
            // Never applied: drop it rather than mix from it.
            tracks_[static_cast<size_t>(trackIndex)] = current->mixingFrom;
            Queue(EventType::Interrupt, current);
            QueueEnd(current);
            DisposeNext(current);
            current = current->mixingFrom;
            // The entry now on the track got its Interrupt when the dropped one replaced it, so it
            // must not get a second.
            interrupt = false;
        }
        else
        {
            DisposeNext(current);
        }
    }
    TrackEntry* entry = NewEntry(trackIndex, animation, loop, current);
    SetCurrent(trackIndex, entry, interrupt);
    Drain();
    return entry;
}

TrackEntry* AnimationState::AddAnimation(int trackIndex, const std::string& name, bool loop,
                                         float delay)
{
    return AddAnimation(trackIndex, data_->GetSkeletonData().FindAnimation(name), loop, delay);
}

// Queues an animation behind the last entry of the track, or starts it at once when the track is
// empty. A positive delay is counted from the start of the previous entry; zero or less is counted
// from the end of that entry, less the crossfade.
TrackEntry* AnimationState::AddAnimation(int trackIndex, const Animation* animation, bool loop,
                                         float delay)
{
    if (animation == nullptr || trackIndex < 0)
    {
        return nullptr;
    }
    TrackEntry* last = ExpandToIndex(trackIndex);
    while (last != nullptr && last->next != nullptr)
    {
        last = last->next;
    }
    TrackEntry* entry = NewEntry(trackIndex, animation, loop, last);
    if (last == nullptr)
    {
        SetCurrent(trackIndex, entry, true);
        Drain();
    }
    else
    {
        last->next = entry;
        if (delay <= 0.0f)
        {
            const float duration = last->animationEnd - last->animationStart;
            if (duration != 0.0f)
            {
                if (last->loop)
                {
                    // Waits for the end of the loop now playing. With a duration of 2 and
                    // trackTime 4.5 this is 2 * (1 + 2) = 6, and a crossfade of 0.2 brings the
                    // delay to 5.8.
                    delay += duration * (1.0f + std::floor(last->trackTime / duration));
                }
                else
                {
                    delay += std::max(duration, last->trackTime);
                }
                delay -= data_->GetMix(last->animation, animation);
            }
            else
            {
                // With a duration of 0 there is no end to count from, and the division above would
                // not work.
                delay = 0.0f;
            }
        }
    }
    entry->delay = delay;
    return entry;
}

void AnimationState::ClearTracks()
{
    const bool oldDrainDisabled = drainDisabled_;
    // Holding back delivery keeps listeners from changing tracks_ while the loop runs over it. The
    // old value is restored instead of false, so that a call made from a listener leaves delivery
    // to the Drain already running.
    drainDisabled_ = true;
    for (size_t i = 0; i < tracks_.size(); ++i)
    {
        ClearTrack(static_cast<int>(i));
    }
    tracks_.clear();
    drainDisabled_ = oldDrainDisabled;
    Drain();
}

// Ends the current entry and all those fading out below it, and disposes of the queued ones. The
// skeleton is not reset and keeps the pose last applied.
void AnimationState::ClearTrack(int trackIndex)
{
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size())
    {
        return;
    }
    TrackEntry* current = tracks_[static_cast<size_t>(trackIndex)];
    if (current == nullptr)
    {
        return;
    }
    QueueEnd(current);
    DisposeNext(current);
    TrackEntry* entry = current;
    while (entry->mixingFrom != nullptr)
    {
        TrackEntry* from = entry->mixingFrom;
        QueueEnd(from);
        entry->mixingFrom = nullptr;
        entry = from;
    }
    tracks_[static_cast<size_t>(trackIndex)] = nullptr;
    Drain();
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const
{
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size())
    {
        return nullptr;
    }
    return tracks_[static_cast<size_t>(trackIndex)];
}

// Returns the track's current entry, growing the list with empty tracks when needed. The index
// must not be negative, because the cast would turn it into a huge size; public callers check that
// first.
TrackEntry* AnimationState::ExpandToIndex(int trackIndex)
{
    const size_t index = static_cast<size_t>(trackIndex);
    if (index < tracks_.size())
    {
        return tracks_[index];
    }
    tracks_.resize(index + 1, nullptr);
    return nullptr;
}

// entries_ owns every entry, while tracks_, next and mixingFrom hold plain pointers. As each entry
// is a separate allocation, those pointers survive growth of the vector. The crossfade length is
// taken from the pair of animations and is 0 when there is nothing to mix from.
TrackEntry* AnimationState::NewEntry(int trackIndex, const Animation* animation, bool loop,
                                     const TrackEntry* last)
{
    auto entry = std::make_unique<TrackEntry>();
    entry->trackIndex = trackIndex;
    entry->animation = animation;
    entry->loop = loop;
    entry->animationEnd = animation->Duration();
    entry->mixDuration = last == nullptr ? 0.0f : data_->GetMix(last->animation, animation);
    entries_.push_back(std::move(entry));
    return entries_.back().get();
}

void AnimationState::SetCurrent(int trackIndex, TrackEntry* current, bool interrupt)
{
    TrackEntry* from = ExpandToIndex(trackIndex);
    tracks_[static_cast<size_t>(trackIndex)] = current;
    if (from != nullptr)
    {
        if (interrupt)
        {
            Queue(EventType::Interrupt, from);
        }
        current->mixingFrom = from;
        current->mixTime = 0.0f;
        // Keep how far an interrupted crossfade had got.
        if (from->mixingFrom != nullptr && from->mixDuration > 0.0f)
        {
            // If the old entry was 0.1 into a fade of 0.4, the factor is 0.25. What was fading out
            // below then goes on from its present weight without a jump.
            current->interruptAlpha *= std::min(1.0f, from->mixTime / from->mixDuration);
        }
        // The entry mixed out starts its rotation memory afresh.
        from->timelinesRotation_.clear();
    }
    Queue(EventType::Start, current);
    animationsChanged_ = true;
}

// Queued entries have never been on the track, so they get Dispose without End. They stay in
// memory until Drain has delivered it, which is why the loop may still follow their next pointers.
void AnimationState::DisposeNext(TrackEntry* entry)
{
    for (TrackEntry* next = entry->next; next != nullptr; next = next->next)
    {
        Queue(EventType::Dispose, next);
    }
    entry->next = nullptr;
}

// Rebuilds all timeline modes. The set of claimed properties is shared by the tracks and filled in
// track order, so a property keyed on track 0 is Subsequent on the tracks above.
void AnimationState::AnimationsChanged()
{
    animationsChanged_ = false;
    propertyIds_.clear();
    std::vector<const TrackEntry*> mixingTo;
    for (TrackEntry* entry : tracks_)
    {
        if (entry != nullptr)
        {
            SetTimelineModes(entry, nullptr, mixingTo);
        }
    }
}

// The oldest entry mixed out claims each property first; later entries with the same
// property mix from the pose the earlier ones left.
void AnimationState::SetTimelineModes(TrackEntry* entry, const TrackEntry* to,
                                      std::vector<const TrackEntry*>& mixingTo)
{
    if (to != nullptr)
    {
        mixingTo.push_back(to);
    }
    if (entry->mixingFrom != nullptr)
    {
        SetTimelineModes(entry->mixingFrom, entry, mixingTo);
    }
    if (to != nullptr)
    {
        // Removed before the timelines are examined, so that mixingTo then holds just the entries
        // after to, with the track's current one first. Whether to itself has the property is
        // tested separately.
        mixingTo.pop_back();
    }
    const auto& timelines = entry->animation->Timelines();
    entry->timelineModes_.assign(timelines.size(), TrackEntry::TimelineMode::First);
    entry->timelineDipMix_.assign(timelines.size(), nullptr);
    for (size_t i = 0; i < timelines.size(); ++i)
    {
        const PropertyId id = timelines[i]->GetPropertyId();
        if (!propertyIds_.insert(id).second)
        {
            entry->timelineModes_[i] = TrackEntry::TimelineMode::Subsequent;
            continue;
        }
        if (to == nullptr || !to->animation->HasTimeline(id))
        {
            continue;
        }
        entry->timelineModes_[i] = TrackEntry::TimelineMode::Dip;
        // Goes from the nearest following entry to the current one. Say A fades into B and B into
        // C, and only A and B key a bone: for A the walk meets C, which lacks it, so A holds the
        // bone and fades it with C's mix.
        for (size_t ii = mixingTo.size(); ii-- > 0;)
        {
            const TrackEntry* later = mixingTo[ii];
            if (!later->animation->HasTimeline(id))
            {
                if (later->mixDuration > 0.0f)
                {
                    entry->timelineModes_[i] = TrackEntry::TimelineMode::DipMix;
                    entry->timelineDipMix_[i] = later;
                }
                break;
            }
        }
    }
}

void AnimationState::Queue(EventType type, TrackEntry* entry, const Event* event)
{
    queue_.push_back({type, entry, event});
}

// timelineDipMix_ may point to the entry that is ending, which Drain will free. Setting the flag
// makes Apply rebuild those pointers before using them.
void AnimationState::QueueEnd(TrackEntry* entry)
{
    Queue(EventType::End, entry);
    animationsChanged_ = true;
}

// Delivers the queued notifications in order. The flag stops a nested call from a listener, whose
// own notifications are reached by the loop here because it rereads the queue's size.
void AnimationState::Drain()
{
    if (drainDisabled_)
    {
        return;
    }
    drainDisabled_ = true;
    // Listeners may queue more while this runs; those are delivered in the same pass.
    for (size_t i = 0; i < queue_.size(); ++i)
    {
        // A copy, since a listener may queue more and make the vector move its elements.
        const QueuedEvent item = queue_[i];
        switch (item.type)
        {
        case EventType::End:
            Notify(EventType::End, *item.entry, nullptr);
            // An entry that has ended is finished with, so End is always followed by Dispose.
            [[fallthrough]];
        case EventType::Dispose:
            Notify(EventType::Dispose, *item.entry, nullptr);
            item.entry->disposed_ = true;
            break;
        default:
            Notify(item.type, *item.entry, item.event);
            break;
        }
    }
    queue_.clear();
    drainDisabled_ = false;
    // Freeing waits until the queue is empty, because later items may still refer to an entry that
    // is already disposed.
    FreeDisposed();
}

void AnimationState::Notify(EventType type, TrackEntry& entry, const Event* event)
{
    // Copies, so that a listener may replace itself while it runs.
    const StateListener entryListener = entry.listener;
    if (entryListener)
    {
        entryListener(*this, type, entry, event);
    }
    const StateListener stateListener = listener;
    if (stateListener)
    {
        stateListener(*this, type, entry, event);
    }
}

void AnimationState::FreeDisposed()
{
    std::erase_if(entries_,
                  [](const std::unique_ptr<TrackEntry>& entry) { return entry->disposed_; });
}

} // namespace Skeletal
