/*
 * Decides per frame which runs can come from a kept picture and whether that picture must be drawn
 * again. Choose takes the texture stamps, lets Age count how long each run has stayed the same,
 * then tries MatchKept against the runs stored earlier; failing that, ChooseSteady picks a new
 * set. Both mark runs in order and ask PassesLeftOut, so that no marked run jumps ahead of an
 * unmarked one it meets. The ages live on hashes, while the match against the stored runs compares
 * them in full.
 */
#include "Engine/Render/SteadyBackdrop.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace Engine
{
namespace
{

// The 64-bit FNV-1a hash. It takes raw bytes, so types with padding should be fed field by field,
// as Fingerprint does with the state and the corners.
class Hasher
{
public:
    void Bytes(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
        {
            value_ = (value_ ^ bytes[i]) * 1099511628211ull;
        }
    }
    template <typename T> void Value(const T& value) { Bytes(&value, sizeof(value)); }
    uint64_t Result() const { return value_; }

private:
    uint64_t value_ = 14695981039346656037ull;
};

// The part of a corner after its depth: colour and texture position.
constexpr size_t kAfterDepth = offsetof(Vertex, color);
// Reaches to the end of Vertex, so a field added after the colour is compared and hashed too,
// while one placed before it would be missed.
constexpr size_t kAfterDepthSize = sizeof(Vertex) - kAfterDepth;

bool ReadsDestinationAlpha(std::optional<BlendFactor> factor)
{
    return factor == BlendFactor::DestinationAlpha ||
           factor == BlendFactor::OneMinusDestinationAlpha;
}

} // namespace

bool SteadyBackdrop::SameCorner(const Vertex& a, const Vertex& b)
{
    return a.x == b.x && a.y == b.y &&
           std::memcmp(reinterpret_cast<const uint8_t*>(&a) + kAfterDepth,
                       reinterpret_cast<const uint8_t*>(&b) + kAfterDepth, kAfterDepthSize) == 0;
}

// An unset colour mask counts as All and an unset depth switch as not On, but an unset shader
// doesn't equal the program and rules the run out.
bool SteadyBackdrop::MayHold(const DrawBatcher::Run& run, int program)
{
    const DrawState& state = run.state;
    return run.primitive != DrawPrimitive::Mesh && state.shader == program &&
           state.colorMask.value_or(ColorMask::All) == ColorMask::All &&
           state.depthTest != DrawState::Switch::On && state.depthWrite != DrawState::Switch::On &&
           !ReadsDestinationAlpha(state.blendSource) &&
           !ReadsDestinationAlpha(state.blendDestination);
}

uint64_t SteadyBackdrop::Fingerprint(const DrawBatcher::Run& run, uint64_t stamp,
                                     const Setting& setting)
{
    Hasher hash;
    const DrawState& s = run.state;
    const auto item = [&hash](const auto& value)
    {
        // Hashing the presence as well keeps an unset value apart from one that is set to 0.
        hash.Value(value.has_value());
        hash.Value(value.has_value() ? static_cast<int>(*value) : 0);
    };
    item(s.shader);
    item(s.texture);
    item(s.textureBound);
    item(s.blendSource);
    item(s.blendDestination);
    item(s.colorMask);
    item(s.depthTest);
    item(s.depthWrite);
    item(s.blend);
    hash.Value(static_cast<int>(run.primitive));
    hash.Value(stamp);
    // With the setting in the hash, a resize or a changed matrix gives each run a new fingerprint,
    // and its count starts again at 1.
    hash.Value(setting.width);
    hash.Value(setting.height);
    hash.Bytes(setting.matrices.data(), sizeof(setting.matrices));
    hash.Bytes(setting.clear.data(), sizeof(setting.clear));
    for (const Vertex& v : run.vertices)
    {
        hash.Value(v.x);
        hash.Value(v.y);
        hash.Bytes(reinterpret_cast<const uint8_t*>(&v) + kAfterDepth, kAfterDepthSize);
    }
    return hash.Result();
}

bool SteadyBackdrop::Same(const KeptRun& kept, const DrawBatcher::Run& run, uint64_t stamp)
{
    // The form of std::equal with both ends also fails on different corner counts, so neither list
    // is read past its end.
    return kept.state == run.state && kept.primitive == run.primitive && kept.stamp == stamp &&
           std::equal(kept.vertices.begin(), kept.vertices.end(), run.vertices.begin(),
                      run.vertices.end(), SameCorner);
}

// Reads the marks of the earlier runs, so callers must settle them in ascending order before
// asking about the next one.
bool SteadyBackdrop::PassesLeftOut(std::span<const DrawBatcher::Run> runs, size_t index,
                                   const std::vector<uint8_t>& kept)
{
    for (size_t before = 0; before < index; ++before)
    {
        if (kept[before] == 0 && DrawBatcher::Meet(runs[before], runs[index]))
        {
            return false;
        }
    }
    return true;
}

void SteadyBackdrop::Age(const Frame& frame)
{
    ages_.assign(frame.runs.size(), 0);
    nextAges_.clear();
    for (size_t i = 0; i < frame.runs.size(); ++i)
    {
        const DrawBatcher::Run& run = frame.runs[i];
        if (!MayHold(run, frame.program))
        {
            continue;
        }
        const uint64_t print = Fingerprint(run, stamps_[i], frame.setting);
        const auto last = lastAges_.find(print);
        // Counts from 1 and stops at kSteadyFrames, so a run first seen in frame 1 reaches 30 in
        // frame 30. Ages are read from the last frame's map and written to another, so two
        // identical runs in one frame don't count twice.
        const int age = std::min(kSteadyFrames, last != lastAges_.end() ? last->second + 1 : 1);
        ages_[i] = age;
        nextAges_[print] = age;
    }
    // Fingerprints not seen in this frame drop out here, so a run that is absent for one frame
    // starts over.
    std::swap(lastAges_, nextAges_);
}

// Walks the frame once, looking for the stored runs in their stored order. A run that doesn't
// match stays unmarked and can block later ones it meets. On failure some marks may already be
// set, which Choose wipes.
bool SteadyBackdrop::MatchKept(const Frame& frame, std::vector<uint8_t>& kept) const
{
    // Without kept runs there is no picture.
    if (keptRuns_.empty() || !(frame.setting == keptSetting_))
    {
        return false;
    }
    size_t next = 0;
    for (size_t i = 0; i < frame.runs.size() && next < keptRuns_.size(); ++i)
    {
        const DrawBatcher::Run& run = frame.runs[i];
        if (MayHold(run, frame.program) && Same(keptRuns_[next], run, stamps_[i]) &&
            PassesLeftOut(frame.runs, i, kept))
        {
            kept[i] = 1;
            ++next;
        }
    }
    // One stored run left unmatched is enough to reject the picture, since its pixels are already
    // in it.
    return next == keptRuns_.size();
}

bool SteadyBackdrop::ChooseSteady(const Frame& frame, std::vector<uint8_t>& kept)
{
    double area = 0.0;
    for (size_t i = 0; i < frame.runs.size(); ++i)
    {
        const DrawBatcher::Run& run = frame.runs[i];
        if (ages_[i] >= kSteadyFrames && PassesLeftOut(frame.runs, i, kept))
        {
            kept[i] = 1;
            // Boxes that overlap count each time, as the sum stands for drawing saved; a box area
            // that isn't finite adds nothing.
            area += std::isfinite(run.boxArea) ? run.boxArea : 0.0;
        }
    }
    const double window = static_cast<double>(frame.setting.width) * frame.setting.height;
    // For a 1000 by 800 window the areas must reach 1,200,000. An empty window never gets a
    // picture.
    if (window <= 0.0 || area < kWorthWindows * window)
    {
        return false;
    }
    keptRuns_.clear();
    for (size_t i = 0; i < frame.runs.size(); ++i)
    {
        if (kept[i] != 0)
        {
            const DrawBatcher::Run& run = frame.runs[i];
            // The corners are copied because later frames are compared with them.
            keptRuns_.push_back({run.state, run.primitive, run.vertices, stamps_[i]});
        }
    }
    keptSetting_ = frame.setting;
    return true;
}

SteadyBackdrop::Plan SteadyBackdrop::Choose(const Frame& frame, std::vector<uint8_t>& kept)
{
    stamps_.assign(frame.runs.size(), 0);
    for (size_t i = 0; i < frame.runs.size(); ++i)
    {
        // Taken before Age and the matching, which both read the stamps by run index.
        stamps_[i] = frame.textureStamp ? frame.textureStamp(frame.runs[i].state.texture) : 0;
    }
    Age(frame);
    kept.assign(frame.runs.size(), 0);
    // Tried first, so a picture that still matches is not redrawn merely because more runs have
    // become steady; those are drawn on top until the picture is next chosen anew.
    if (MatchKept(frame, kept))
    {
        return Plan::Copy;
    }
    kept.assign(frame.runs.size(), 0);
    if (ChooseSteady(frame, kept))
    {
        return Plan::Draw;
    }
    // ChooseSteady may have marked runs before finding their area too small, and DrawAll must
    // leave none marked.
    kept.assign(frame.runs.size(), 0);
    Forget();
    return Plan::DrawAll;
}

void SteadyBackdrop::Forget()
{
    // MatchKept takes an empty list to mean no picture. The ages stay, so runs already steady can
    // be chosen again in the very next frame.
    keptRuns_.clear();
}

void SteadyBackdrop::Restart()
{
    // Clearing the ages as well means a run needs the full kSteadyFrames again before it can be
    // chosen.
    Forget();
    lastAges_.clear();
    nextAges_.clear();
}

} // namespace Engine
