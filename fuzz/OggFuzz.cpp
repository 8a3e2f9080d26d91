// Feeds arbitrary bytes to the Ogg Vorbis decoder as a stream read to its end, read whole under a
// cap, and through the sound back-end as a sample and as music. No input may decode to more than
// a set number of output frames per input byte: a small file that plays for days is a bomb. Loaded
// as many samples at once, the input never takes what they hold together past its sum: exactly as
// many load as fit, each needing room for what it decodes to or for what its lengths promise,
// whichever is more.
// Fuzz seeds: fuzz/corpus/ogg data:*.ogg

#include "Engine/Platform/Audio/AudioBackend.h"
#include "Engine/Platform/Audio/OggDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{

// A Vorbis packet of at least two bytes with its lacing gives at most 4096 frames; at the lowest
// rate played each becomes 5.5 output frames. No stream within the rates comes near this.
constexpr size_t kMaxFramesPerByte = 16384;
constexpr uint32_t kChunkFrames = 4096;

AudioBackend& Backend()
{
    static AudioBackend backend{AudioBackend::Output::Manual};
    backend.Init();
    return backend;
}

// A second of audio each, four together: small enough to fill with a small file.
constexpr AudioBackend::SampleLimits kSmallLimits{44100, 4 * 44100};
constexpr int kCopies = 6;

AudioBackend& SmallBackend()
{
    static AudioBackend backend{AudioBackend::Output::Manual, kSmallLimits};
    backend.Init();
    return backend;
}

// The frames the input's lengths promise at the device rate; 0 when it does not open or say.
size_t Declared(const uint8_t* data, uint32_t length)
{
    OggDecoder decoder;
    if (!decoder.Open(data, length))
    {
        return 0;
    }
    return static_cast<size_t>(std::min<uint64_t>(decoder.DeclaredFrames().value_or(0),
                                                  std::numeric_limits<size_t>::max()));
}

// Loads the input as kCopies samples at once, then frees them.
void CheckTheSum(const uint8_t* data, uint32_t length)
{
    AudioBackend& audio = SmallBackend();
    std::vector<int32_t> loaded;
    size_t one = 0;
    for (int copy = 0; copy < kCopies; ++copy)
    {
        const int32_t sample = audio.LoadSample(data, length);
        if (audio.HeldSampleFrames() > kSmallLimits.heldFrames)
        {
            __builtin_trap();
        }
        if (sample == 0)
        {
            continue;
        }
        loaded.push_back(sample);
        one = one == 0 ? audio.HeldSampleFrames() : one;
    }
    const size_t need = std::max(one, Declared(data, length));
    const size_t fit =
        one == 0 ? 0 : std::min<size_t>(kCopies, (kSmallLimits.heldFrames - need) / one + 1);
    if (loaded.size() != fit || audio.HeldSampleFrames() != fit * one)
    {
        __builtin_trap();
    }
    for (const int32_t sample : loaded)
    {
        audio.FreeSample(sample);
    }
    if (audio.HeldSampleFrames() != 0)
    {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > std::numeric_limits<uint32_t>::max())
    {
        return 0;
    }
    const auto length = static_cast<uint32_t>(size);
    std::vector<int16_t> chunk(static_cast<size_t>(kChunkFrames) * 2);

    OggDecoder stream;
    if (stream.Open(data, length))
    {
        size_t frames = 0;
        for (uint32_t got = 0; (got = stream.Read(chunk.data(), kChunkFrames)) > 0;)
        {
            frames += got;
            if (frames > kMaxFramesPerByte * size)
            {
                __builtin_trap();
            }
        }
        // Once more from the start, as looping music does.
        if (stream.Rewind())
        {
            stream.Read(chunk.data(), kChunkFrames);
        }
    }

    OggDecoder whole;
    if (whole.Open(data, length))
    {
        constexpr size_t kCap = 44100;
        std::vector<int16_t> frames;
        const bool ended = whole.ReadAll(frames, kCap);
        if (frames.capacity() > kCap * 2 || (!ended && frames.size() != kCap * 2))
        {
            __builtin_trap();
        }
    }

    CheckTheSum(data, length);

    AudioBackend& audio = Backend();
    const int32_t sample = audio.LoadSample(data, length);
    if (sample != 0)
    {
        audio.PlaySample(sample, false);
        audio.Render(chunk.data(), kChunkFrames);
        audio.FreeSample(sample);
    }
    const int32_t music = audio.LoadMusic(data, length, false);
    if (music != 0)
    {
        audio.PlayMusic(music);
        audio.FeedMusic();
        audio.Render(chunk.data(), kChunkFrames);
        audio.FreeMusic(music);
    }
    return 0;
}
