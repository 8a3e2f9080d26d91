#pragma once

#include <cstdint>
#include <string>

// The sound host's audio back-end. Handles are positive; loads give 0 on failure, a failed
// sample start gives -1. Freeing or stopping -1 (the host's "none") does nothing.
class SoundHostImpl
{
public:
    virtual void Init() = 0;
    // Percent each, 0 to 100: modules, samples, streams.
    virtual void SetVolumes(int32_t musicPercent, int32_t samplePercent, int32_t streamPercent) = 0;
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    // The data is decoded at once; the caller may release it afterwards.
    virtual int32_t LoadSample(const void* data, uint32_t length) = 0;
    virtual void FreeSample(int32_t sample) = 0;
    virtual int32_t PlaySample(int32_t sample, bool loop) = 0;
    // True while the channel is playing, stalled or paused.
    virtual bool IsChannelActive(int32_t channel) = 0;
    virtual void PauseChannel(int32_t channel, bool pause) = 0;
    virtual void StopChannel(int32_t channel) = 0;
    // A stream keeps reading the caller's data, which must stay alive until FreeMusic; a module
    // copies it. Music always loops.
    virtual int32_t LoadMusic(const void* data, uint32_t length, bool isModule) = 0;
    virtual void FreeMusic(int32_t music) = 0;
    // Starts from the beginning; true when playback started.
    virtual bool PlayMusic(int32_t music) = 0;
    virtual void StopMusic(int32_t music) = 0;
    // Why the last load gave 0, for the host's log; empty when the back-end does not say.
    virtual std::string LastLoadRefusal() const { return {}; }

    // The host owns the back-end through this interface and deletes it at shutdown.
    virtual ~SoundHostImpl() = default;
};
