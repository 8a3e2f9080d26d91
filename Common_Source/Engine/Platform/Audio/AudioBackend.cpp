/*
 * Plays samples and music by mixing them into 16-bit stereo, either for an SDL device or for an
 * owner who calls Render. Samples are decoded in full at load and their voices read the stored
 * frames directly. Music passes from its decoder through FeedOne into a ring, which MixChunk
 * drains. Three threads can meet here: the caller's, the feeder and the device callback. The
 * callback takes only mixLock_, so decoding is done outside that lock, and code that needs both
 * locks takes decodeLock_ first.
 */
#include "Engine/Platform/Audio/AudioBackend.h"

#include "Engine/Platform/Log.h"

#include "Engine/Platform/Audio/ModulePlayer.h"
#include "Engine/Platform/Audio/OggDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

namespace
{

constexpr int kDeviceRate = 44100;
constexpr Uint16 kDeviceBufferFrames = 1024;

// Limits the percentage first, then scales it: 37 gives 3700 and 150 gives 10000.
int32_t ClampPercent(int32_t percent)
{
    return std::clamp(percent, 0, 100) * 100;
}

float Gain(int32_t volume)
{
    return static_cast<float>(volume) / 10000.0f;
}

// "%g" of a length or size, for the refusals.
std::string Shortest(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Seconds(size_t frames)
{
    return Shortest(static_cast<double>(frames) / AudioSource::kRate);
}

// A frame is 4 bytes, so the default 67108864 held frames print as 256.
std::string Megabytes(size_t frames)
{
    return Shortest(static_cast<double>(frames * AudioBackend::kSampleFrameBytes) / (1 << 20));
}

// Why a sample that would decode past its cap is refused.
std::string CapRefusal(size_t cap, const AudioBackend::SampleLimits& limits)
{
    // SampleCap returns the smaller of the per-sample limit and the remaining room. A cap equal to
    // the per-sample limit therefore blames the length, and any other value blames the sum.
    if (cap == limits.frames)
    {
        return "it plays longer than " + Seconds(limits.frames) + " s";
    }
    return "the effects loaded with it would decode to more than " + Megabytes(limits.heldFrames) +
           " MiB";
}

// One line to standard error for each sound that cannot play.
void LogAudio(const char* message, const char* detail)
{
    Engine::Log("Sound: %s%s\n", message, detail);
}

} // namespace

AudioBackend::AudioBackend(Output output) : AudioBackend(output, SampleLimits{})
{
}

AudioBackend::AudioBackend(Output output, SampleLimits limits)
    : output_(output), limits_(limits), acc_(static_cast<size_t>(kChunkFrames) * Mixer::kChannels),
      decoded_(static_cast<size_t>(kChunkFrames) * Mixer::kChannels)
{
    // Keeps emplace_back from reallocating under mixLock_ for the first 1024 playbacks.
    // kMaxPlaybacks counts per sample, so the total can go higher.
    playbacks_.reserve(1024);
}

AudioBackend::~AudioBackend()
{
    // The device closes first, so no callback can run while the rest is torn down.
    if (device_ != 0)
    {
        SDL_CloseAudioDevice(device_);
    }
    if (feeder_.joinable())
    {
        {
            std::lock_guard lock(feederLock_);
            // Set under the lock so that the feeder cannot miss it between testing the flag and
            // starting to wait.
            stopFeeder_ = true;
        }
        feederWake_.notify_one();
        feeder_.join();
    }
    if (dummyAudio_)
    {
        SDL_AudioQuit();
    }
    if (sdlAudio_)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioBackend::Init()
{
    if (initialised_)
    {
        return;
    }
    // Counts as initialised whatever the device does, as the host expects.
    initialised_ = true;
    if (output_ == Output::Device)
    {
        OpenDevice();
    }
}

void AudioBackend::OpenDevice()
{
    SDL_AudioSpec wanted{};
    wanted.freq = kDeviceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &AudioBackend::Callback;
    wanted.userdata = this;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
    {
        sdlAudio_ = true;
        // No changes to the format are allowed, so SDL converts if the hardware differs and the
        // callback still gets 44100 Hz 16-bit stereo.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (device_ == 0)
    {
        // Without a device, SDL's silent driver keeps time so that channels still end.
        LogAudio("no audio device, playing silence: ", SDL_GetError());
        // The subsystem may have started although the device did not open. It is shut down before
        // the dummy driver starts, and the cleared flag keeps the destructor from quitting it
        // twice.
        if (sdlAudio_)
        {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdlAudio_ = false;
        }
        if (SDL_AudioInit("dummy") == 0)
        {
            dummyAudio_ = true;
            device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        }
    }
    // initialised_ stays true here, but CanLoad now returns false, so each load gives 0.
    if (device_ == 0)
    {
        return;
    }
    feeder_ = std::thread(
        [this]
        {
            std::unique_lock lock(feederLock_);
            while (!stopFeeder_)
            {
                // Decoding runs without feederLock_, so the destructor can set the stop flag
                // meanwhile.
                lock.unlock();
                FeedMusic();
                lock.lock();
                // A full ring holds 8192 frames, about 186 ms, so a pass every 10 ms leaves a wide
                // margin for slow decoding.
                feederWake_.wait_for(lock, std::chrono::milliseconds(10),
                                     [this] { return stopFeeder_; });
            }
        });
    // SDL opens devices paused; the callback starts only here.
    SDL_PauseAudioDevice(device_, 0);
}

bool AudioBackend::CanLoad() const
{
    return initialised_ && (output_ == Output::Manual || device_ != 0);
}

// Samples, channels and music share this one counter, and callers hold mixLock_. After the largest
// int32_t it restarts at 1, which avoids signed overflow and keeps 0 free to mean a failed load.
int32_t AudioBackend::NextHandle()
{
    lastHandle_ = lastHandle_ == std::numeric_limits<int32_t>::max() ? 1 : lastHandle_ + 1;
    return lastHandle_;
}

void AudioBackend::SetVolumes(int32_t musicPercent, int32_t samplePercent, int32_t streamPercent)
{
    if (!initialised_)
    {
        return;
    }
    // Render holds the same lock for its whole run, so one buffer never mixes old and new volumes.
    std::lock_guard lock(mixLock_);
    volumes_ = Volumes{ClampPercent(musicPercent), ClampPercent(samplePercent),
                       ClampPercent(streamPercent)};
}

AudioBackend::Volumes AudioBackend::GetVolumes()
{
    std::lock_guard lock(mixLock_);
    return volumes_;
}

void AudioBackend::PauseAll()
{
    SetPaused(true);
}

void AudioBackend::ResumeAll()
{
    SetPaused(false);
}

void AudioBackend::SetPaused(bool paused)
{
    if (!initialised_)
    {
        return;
    }
    {
        // The lock is released before SDL is called, because SDL may hold its own device lock
        // while the callback waits for mixLock_. The flag also silences Render for an owner who
        // pulls audio without a device.
        std::lock_guard lock(mixLock_);
        paused_ = paused;
    }
    if (device_ != 0)
    {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

int32_t AudioBackend::LoadSample(const void* data, uint32_t length)
{
    refusal_.clear();
    lastLoadDecodedFrames_ = 0;
    if (!CanLoad())
    {
        return 0;
    }
    OggDecoder decoder;
    if (!decoder.Open(data, length))
    {
        refusal_ = decoder.Refusal();
        return 0;
    }
    // A file whose lengths say it would not fit is refused before any decoding; one whose
    // lengths say less than it holds stops decoding as soon as it passes the cap.
    const size_t cap = SampleCap();
    const std::optional<uint64_t> declared = decoder.DeclaredFrames();
    auto sample = std::make_unique<Sample>();
    // The declared length is tested first, so a file that admits to being too long never reaches
    // ReadAll.
    const bool fits = !(declared && *declared > cap) && decoder.ReadAll(sample->frames, cap);
    lastLoadDecodedFrames_ = decoder.DecodedFrames();
    if (!fits)
    {
        refusal_ = CapRefusal(cap, limits_);
        return 0;
    }
    if (sample->frames.empty() || decoder.Damaged())
    {
        refusal_ = "its audio data is damaged";
        return 0;
    }
    // Done before the sample is published, since shrinking may move the frames and voices keep a
    // raw pointer to them.
    sample->frames.shrink_to_fit();
    std::lock_guard lock(mixLock_);
    const int32_t handle = NextHandle();
    heldSampleFrames_ += sample->frames.size() / Mixer::kChannels;
    samples_[handle] = std::move(sample);
    return handle;
}

size_t AudioBackend::SampleCap()
{
    // Only the main thread loads and frees samples, so the sum stays as read here.
    const size_t room = limits_.heldFrames - std::min(HeldSampleFrames(), limits_.heldFrames);
    return std::min(limits_.frames, room);
}

size_t AudioBackend::HeldSampleFrames()
{
    std::lock_guard lock(mixLock_);
    return heldSampleFrames_;
}

std::string AudioBackend::LastLoadRefusal() const
{
    return refusal_;
}

void AudioBackend::FreeSample(int32_t sample)
{
    if (!initialised_)
    {
        return;
    }
    std::lock_guard lock(mixLock_);
    // Playbacks go before the sample because their voices point into its frames. Both happen under
    // one lock, so the callback never sees a dangling voice.
    std::erase_if(playbacks_, [sample](const Playback& p) { return p.sample == sample; });
    const auto found = samples_.find(sample);
    if (found != samples_.end())
    {
        heldSampleFrames_ -= found->second->frames.size() / Mixer::kChannels;
        samples_.erase(found);
    }
}

int32_t AudioBackend::PlaySample(int32_t sample, bool loop)
{
    if (!initialised_)
    {
        return -1;
    }
    std::lock_guard lock(mixLock_);
    const auto found = samples_.find(sample);
    if (found == samples_.end())
    {
        return -1;
    }
    // All playbacks busy: the one that has played longest makes room.
    uint32_t busy = 0;
    Playback* longest = nullptr;
    for (Playback& p : playbacks_)
    {
        if (p.sample != sample)
        {
            continue;
        }
        ++busy;
        // The furthest position wins, and equal positions go to the earlier start: among positions
        // 500, 900 and 900, the 900 with the lower order is chosen.
        if (longest == nullptr || p.voice.position > longest->voice.position ||
            (p.voice.position == longest->voice.position && p.order < longest->order))
        {
            longest = &p;
        }
    }
    // With 256 playbacks of this sample busy, the chosen one is overwritten in place. Its old
    // channel handle then matches nothing, so it reads as inactive.
    Playback* slot = longest;
    if (busy < kMaxPlaybacks)
    {
        slot = &playbacks_.emplace_back();
    }
    const std::vector<int16_t>& frames = found->second->frames;
    slot->channel = NextHandle();
    slot->sample = sample;
    slot->order = ++playOrder_;
    slot->paused = false;
    slot->voice = Mixer::Voice{frames.data(),
                               static_cast<uint32_t>(frames.size() / Mixer::kChannels), 0, loop};
    return slot->channel;
}

// Needs mixLock_ held, and the pointer is good only while playbacks_ is unchanged, because
// MixChunk and the erasing calls move elements.
AudioBackend::Playback* AudioBackend::FindPlayback(int32_t channel)
{
    const auto found = std::find_if(playbacks_.begin(), playbacks_.end(),
                                    [channel](const Playback& p) { return p.channel == channel; });
    return found == playbacks_.end() ? nullptr : &*found;
}

bool AudioBackend::IsChannelActive(int32_t channel)
{
    if (!initialised_)
    {
        return false;
    }
    std::lock_guard lock(mixLock_);
    // A finished one-shot stays active until a Render call mixes its end and removes it; a paused
    // one stays active.
    return FindPlayback(channel) != nullptr;
}

void AudioBackend::PauseChannel(int32_t channel, bool pause)
{
    if (!initialised_)
    {
        return;
    }
    std::lock_guard lock(mixLock_);
    if (Playback* p = FindPlayback(channel))
    {
        p->paused = pause;
    }
}

void AudioBackend::StopChannel(int32_t channel)
{
    if (!initialised_)
    {
        return;
    }
    std::lock_guard lock(mixLock_);
    std::erase_if(playbacks_, [channel](const Playback& p) { return p.channel == channel; });
}

int32_t AudioBackend::LoadMusic(const void* data, uint32_t length, bool isModule)
{
    refusal_.clear();
    if (!CanLoad())
    {
        return 0;
    }
    std::string refused;
    auto music = std::make_unique<Music>();
    music->module = isModule;
    if (isModule)
    {
        auto player = std::make_unique<ModulePlayer>();
        if (player->Open(data, length))
        {
            music->source = std::move(player);
        }
    }
    else
    {
        // A stream must give sound from its start, or it is not worth keeping.
        auto decoder = std::make_unique<OggDecoder>();
        std::vector<int16_t> probe(static_cast<size_t>(kChunkFrames) * Mixer::kChannels);
        // The probe consumes up to 1024 frames, so the decoder must also be able to rewind before
        // it is kept.
        if (decoder->Open(data, length) && decoder->Read(probe.data(), kChunkFrames) > 0 &&
            decoder->Rewind())
        {
            music->source = std::move(decoder);
        }
        else
        {
            refused = decoder->Refusal();
        }
    }
    if (music->source == nullptr)
    {
        refusal_ = refused.empty() ? (isModule ? "an unreadable module" : "an unreadable stream")
                                   : refused;
        return 0;
    }
    // FeedMusic walks musics_ under decodeLock_ alone and MixChunk under mixLock_ alone, so
    // changing the map takes both.
    std::lock_guard decodeLock(decodeLock_);
    std::lock_guard lock(mixLock_);
    const int32_t handle = NextHandle();
    musics_[handle] = std::move(music);
    return handle;
}

void AudioBackend::FreeMusic(int32_t music)
{
    if (!initialised_)
    {
        return;
    }
    // Waits for a running feed pass to end, so the decoder is not destroyed while it is being
    // read.
    std::lock_guard decodeLock(decodeLock_);
    std::lock_guard lock(mixLock_);
    musics_.erase(music);
}

bool AudioBackend::PlayMusic(int32_t music)
{
    if (!initialised_)
    {
        return false;
    }
    std::lock_guard decodeLock(decodeLock_);
    const auto found = musics_.find(music);
    if (found == musics_.end() || !found->second->source->Rewind())
    {
        return false;
    }
    Music& m = *found->second;
    {
        std::lock_guard lock(mixLock_);
        // Drops frames left from an earlier play, which would otherwise sound before the new
        // start.
        m.ring.Clear();
        m.playing = true;
    }
    m.exhausted = false;
    // Fills the ring on the calling thread instead of waiting for the feeder's next pass.
    FeedOne(m);
    return true;
}

void AudioBackend::StopMusic(int32_t music)
{
    if (!initialised_)
    {
        return;
    }
    // Takes only mixLock_, so stopping does not wait for a decode in progress. FeedOne tests
    // playing again before it writes.
    std::lock_guard lock(mixLock_);
    const auto found = musics_.find(music);
    if (found != musics_.end())
    {
        found->second->playing = false;
        found->second->ring.Clear();
    }
}

void AudioBackend::FeedMusic()
{
    std::lock_guard decodeLock(decodeLock_);
    for (auto& entry : musics_)
    {
        FeedOne(*entry.second);
    }
}

// Called with decodeLock_ held; decodes without mixLock_ and only copies under it.
void AudioBackend::FeedOne(Music& music)
{
    if (music.exhausted)
    {
        return;
    }
    uint32_t room = 0;
    {
        std::lock_guard lock(mixLock_);
        if (!music.playing)
        {
            return;
        }
        // Stays valid after the lock is released: writers hold decodeLock_, and the mixer or a
        // stop can only add room. Write therefore takes each decoded chunk whole.
        room = music.ring.Free();
    }
    bool rewound = false;
    while (room > 0)
    {
        const uint32_t got = music.source->Read(decoded_.data(), std::min(room, kChunkFrames));
        if (got == 0)
        {
            // The end: music loops, unless even the start gives nothing.
            if (rewound || !music.source->Rewind())
            {
                music.exhausted = true;
                return;
            }
            rewound = true;
            continue;
        }
        rewound = false;
        std::lock_guard lock(mixLock_);
        // StopMusic may have cleared the ring during the decode; writing now would leave old
        // frames in it.
        if (!music.playing)
        {
            return;
        }
        music.ring.Write(decoded_.data(), got);
        room -= got;
    }
}

void AudioBackend::Render(int16_t* out, uint32_t frames)
{
    std::lock_guard lock(mixLock_);
    for (uint32_t done = 0; done < frames;)
    {
        // acc_ holds one chunk, so a request for 2500 frames is mixed as 1024, 1024 and 452.
        const uint32_t count = std::min(frames - done, kChunkFrames);
        const std::span<float> acc(acc_.data(), static_cast<size_t>(count) * Mixer::kChannels);
        std::fill(acc.begin(), acc.end(), 0.0f);
        // While paused, the zeroed accumulator goes out as silence and no voice or ring advances.
        if (!paused_)
        {
            MixChunk(acc);
        }
        Mixer::ToPcm16(acc, std::span<int16_t>(out + static_cast<size_t>(done) * Mixer::kChannels,
                                               acc.size()));
        done += count;
    }
}

// Called with mixLock_ held.
void AudioBackend::MixChunk(std::span<float> acc)
{
    const float sampleGain = Gain(volumes_.sample);
    for (size_t i = 0; i < playbacks_.size();)
    {
        Playback& p = playbacks_[i];
        // MixVoice has already added the last frames of a voice when it returns false, so removal
        // cuts nothing off.
        if (p.paused || Mixer::MixVoice(p.voice, sampleGain, acc))
        {
            ++i;
            continue;
        }
        // Finished: swap out without allocating.
        p = playbacks_.back();
        playbacks_.pop_back();
    }
    for (auto& entry : musics_)
    {
        Music& m = *entry.second;
        if (m.playing)
        {
            // A ring with too few frames mixes what it has and leaves the rest of the chunk
            // without this music.
            m.ring.MixInto(Gain(m.module ? volumes_.music : volumes_.stream), acc);
        }
    }
}

void AudioBackend::Callback(void* self, uint8_t* stream, int bytes)
{
    // A frame takes 4 bytes, so a 4096-byte buffer holds 1024 frames.
    const auto frames = static_cast<uint32_t>(bytes) / (Mixer::kChannels * sizeof(int16_t));
    static_cast<AudioBackend*>(self)->Render(reinterpret_cast<int16_t*>(stream), frames);
}
