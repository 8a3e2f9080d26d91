#pragma once

#include "Engine/Platform/Audio/AudioSource.h"
#include "Engine/Platform/Audio/FrameRing.h"
#include "Engine/Platform/Audio/Mixer.h"
#include "Engine/Sound/SoundHostImpl.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The sound back-end: SDL2's audio device at 44100 Hz stereo with our own mixer. Samples are
// decoded whole at load (Ogg Vorbis); music is a stream (Ogg Vorbis, decoded from the caller's
// buffer as it plays) or a module (libopenmpt); both loop. A feeder thread decodes music ahead
// into rings, so the device callback only mixes under a brief lock.
class AudioBackend : public SoundHostImpl
{
public:
    // Manual output opens no device: the owner pulls audio with FeedMusic and Render.
    enum class Output
    {
        Device,
        Manual
    };
    static constexpr uint32_t kMaxPlaybacks = 256;
    // A decoded frame: two 16-bit channels.
    static constexpr size_t kSampleFrameBytes = 4;
    // Effects last seconds; three minutes (32 MB decoded) is far beyond any, and a sample that
    // would decode to more is refused rather than held.
    static constexpr size_t kMaxSampleFrames = size_t{3} * 60 * AudioSource::kRate;
    // Every effect loaded together: 256 MiB decoded, about 25 minutes. The shipped effects take
    // about 6 MiB all loaded; a sample that would take the sum past it is refused.
    static constexpr size_t kMaxHeldSampleFrames = (size_t{256} << 20) / kSampleFrameBytes;
    static constexpr uint32_t kRingFrames = 8192;
    static constexpr uint32_t kChunkFrames = 1024;

    // What samples may decode to: each, and all loaded together.
    struct SampleLimits
    {
        size_t frames = kMaxSampleFrames;
        size_t heldFrames = kMaxHeldSampleFrames;
    };

    explicit AudioBackend(Output output = Output::Device);
    // Tests may set smaller limits.
    AudioBackend(Output output, SampleLimits limits);
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    ~AudioBackend() override;

    void Init() override;
    void SetVolumes(int32_t musicPercent, int32_t samplePercent, int32_t streamPercent) override;
    void PauseAll() override;
    void ResumeAll() override;
    int32_t LoadSample(const void* data, uint32_t length) override;
    std::string LastLoadRefusal() const override;
    // Frames the last sample load decoded, at the file's own rate: what a refusal cost.
    uint64_t LastLoadDecodedFrames() const { return lastLoadDecodedFrames_; }
    void FreeSample(int32_t sample) override;
    int32_t PlaySample(int32_t sample, bool loop) override;
    bool IsChannelActive(int32_t channel) override;
    void PauseChannel(int32_t channel, bool pause) override;
    void StopChannel(int32_t channel) override;
    int32_t LoadMusic(const void* data, uint32_t length, bool isModule) override;
    void FreeMusic(int32_t music) override;
    bool PlayMusic(int32_t music) override;
    void StopMusic(int32_t music) override;

    bool IsInitialised() const { return initialised_; }
    // The frames of every sample loaded and not freed, within SampleLimits::heldFrames.
    size_t HeldSampleFrames();
    // True when an output device (possibly SDL's silent dummy) is open.
    bool HasDevice() const { return device_ != 0; }

    // Global volumes as the device stores them: percent x 100, 0 to 10000.
    struct Volumes
    {
        int32_t music = 10000;
        int32_t sample = 10000;
        int32_t stream = 10000;
    };
    Volumes GetVolumes();

    // Decodes playing music ahead into its ring. The feeder thread calls it with a device.
    void FeedMusic();
    // Mixes frames of interleaved stereo into out: the device callback's work.
    void Render(int16_t* out, uint32_t frames);

private:
    struct Sample
    {
        std::vector<int16_t> frames;
    };
    struct Playback
    {
        int32_t channel = 0;
        int32_t sample = 0;
        uint64_t order = 0; // start order, to break ties between equal positions
        bool paused = false;
        Mixer::Voice voice;
    };
    struct Music
    {
        std::unique_ptr<AudioSource> source;
        bool module = false;
        bool playing = false;
        bool exhausted = false; // nothing more decodes, even from the start
        FrameRing ring{kRingFrames};
    };

    void OpenDevice();
    bool CanLoad() const;
    // What the next sample may decode to: its own cap, or less when the sum has less room.
    size_t SampleCap();
    void SetPaused(bool paused);
    void FeedOne(Music& music);
    void MixChunk(std::span<float> acc);
    int32_t NextHandle();
    Playback* FindPlayback(int32_t channel);
    static void Callback(void* self, uint8_t* stream, int bytes);

    const Output output_;
    const SampleLimits limits_;
    std::string refusal_;
    uint64_t lastLoadDecodedFrames_ = 0;
    bool initialised_ = false;
    bool sdlAudio_ = false;   // the audio subsystem was started by us
    bool dummyAudio_ = false; // the silent fallback driver was started by us
    uint32_t device_ = 0;
    int32_t lastHandle_ = 0;
    uint64_t playOrder_ = 0;

    // Guards everything the device callback reads: volumes, pause, playbacks, music rings.
    std::mutex mixLock_;
    bool paused_ = false;
    Volumes volumes_;
    std::map<int32_t, std::unique_ptr<Sample>> samples_;
    size_t heldSampleFrames_ = 0;
    std::vector<Playback> playbacks_;
    std::map<int32_t, std::unique_ptr<Music>> musics_;
    std::vector<float> acc_;

    // Guards the music decoders and the decode buffer; taken before mixLock_.
    std::mutex decodeLock_;
    std::vector<int16_t> decoded_;

    std::thread feeder_;
    std::mutex feederLock_;
    std::condition_variable feederWake_;
    bool stopFeeder_ = false;
};
