/*
 * Queues stereo frames in fixed storage, tracking the oldest frame and the number held. Writing
 * appends behind the held frames, and mixing consumes from the oldest.
 */
#include "Engine/Platform/Audio/FrameRing.h"

#include <algorithm>
#include <cstring>

FrameRing::FrameRing(uint32_t capacity)
    : storage_(static_cast<size_t>(capacity) * Mixer::kChannels), capacity_(capacity)
{
}

uint32_t FrameRing::Write(const int16_t* frames, uint32_t count)
{
    count = std::min(count, Free());
    uint32_t written = 0;
    while (written < count)
    {
        const uint32_t at = (read_ + count_) % capacity_;
        // Copies stop at the end of storage and go on at its start. With capacity 8192, read_ 8000
        // and count_ 100, writing 300 frames copies 92 at 8100, then 208 at 0.
        const uint32_t run = std::min(count - written, capacity_ - at);
        std::memcpy(storage_.data() + static_cast<size_t>(at) * Mixer::kChannels,
                    frames + static_cast<size_t>(written) * Mixer::kChannels,
                    static_cast<size_t>(run) * Mixer::kChannels * sizeof(int16_t));
        written += run;
        count_ += run;
    }
    return count;
}

uint32_t FrameRing::MixInto(float gain, std::span<float> acc)
{
    const uint32_t frames = std::min(count_, static_cast<uint32_t>(acc.size() / Mixer::kChannels));
    // The ring is a looping voice over its storage, read from the oldest frame.
    Mixer::Voice voice{storage_.data(), capacity_, read_, true};
    // The span is cut to the held frames; a looping voice would otherwise run on into stale ones.
    Mixer::MixVoice(voice, gain, acc.first(static_cast<size_t>(frames) * Mixer::kChannels));
    read_ = (read_ + frames) % capacity_;
    count_ -= frames;
    return frames;
}

void FrameRing::Clear()
{
    read_ = 0;
    count_ = 0;
}
