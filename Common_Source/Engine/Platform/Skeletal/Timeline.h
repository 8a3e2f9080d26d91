#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Skeletal
{

class Skeleton;
struct Event;

// Where a timeline mixes from: the setup pose, or the current pose (on a higher track the
// current pose is left alone before the first key).
enum class MixPose
{
    Setup,
    Current,
    CurrentLayered
};

// Whether the animation is being mixed in or out.
enum class MixDirection
{
    In,
    Out
};

enum class TimelineType
{
    Rotate,
    Translate,
    Scale,
    Shear,
    Attachment,
    Color,
    Deform,
    Event,
    DrawOrder
};

// Identifies the property a timeline drives, to tell which timelines of mixed animations
// compete for the same value.
struct PropertyId
{
    TimelineType type;
    int index;
    uintptr_t target = 0;
    auto operator<=>(const PropertyId&) const = default;
};

class Timeline
{
public:
    Timeline() = default;
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;
    virtual ~Timeline() = default;

    // Poses the skeleton at time; events keyed in (lastTime, time] are appended to events
    // when it is not null.
    virtual void Apply(Skeleton& skeleton, float lastTime, float time,
                       std::vector<const Event*>* events, float alpha, MixPose pose,
                       MixDirection direction) const = 0;
    virtual PropertyId GetPropertyId() const = 0;
    // Time of the last key; 0 without keys.
    float Duration() const { return times.empty() ? 0.0f : times.back(); }
    size_t FrameCount() const { return times.size(); }

    // Key times, ascending.
    std::vector<float> times;

protected:
    // Index of the first key after time: 1..count-1 for a time between the first and last.
    size_t FrameAfter(float time) const;
};

// A timeline whose keys ease into the next key: linear, stepped or a cubic bezier whose
// ends are (0, 0) and (1, 1).
class CurveTimeline : public Timeline
{
public:
    enum class CurveType
    {
        Linear,
        Stepped,
        Bezier
    };

    struct Curve
    {
        CurveType type = CurveType::Linear;
        float cx1 = 0.0f;
        float cy1 = 0.0f;
        float cx2 = 1.0f;
        float cy2 = 1.0f;
    };

    // The curve used from key frameIndex to the next one.
    std::vector<Curve> curves;

    // Eased fraction 0..1 between key frameIndex and the next for the linear fraction.
    float CurvePercent(size_t frameIndex, float percent) const;

protected:
    // Fraction of the way from key frame - 1 to key frame, eased.
    float PercentBetween(size_t frame, float time) const;
};

} // namespace Skeletal
