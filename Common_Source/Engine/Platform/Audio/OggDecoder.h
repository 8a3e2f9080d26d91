#pragma once

#include "Engine/Platform/Audio/AudioSource.h"

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Ogg Vorbis from a memory buffer the caller keeps alive, resampled to the device rate.
class OggDecoder : public AudioSource
{
public:
    // The rates real sounds use. Resampling a lower rate up to the device rate makes a tiny file
    // decode to days of audio, so a stream with a link outside them is refused.
    static constexpr long kMinRate = 8000;
    static constexpr long kMaxRate = 192000;

    OggDecoder() = default;
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;
    ~OggDecoder() override;

    // False when the data is not a whole Ogg Vorbis stream or plays at a rate outside the
    // range; Refusal() then says which.
    [[nodiscard]] bool Open(const void* data, uint32_t length);
    const std::string& Refusal() const { return refusal_; }
    uint32_t Read(int16_t* out, uint32_t frames) override;
    // Appends the frames to the end of the stream; false, with at most maxFrames appended,
    // when there are more. The buffer never grows past maxFrames.
    [[nodiscard]] bool ReadAll(std::vector<int16_t>& out, size_t maxFrames);
    // The frames at the device rate that the stream's own lengths promise, learnt without
    // decoding: never more than it decodes to while the lengths are true. None when a link does
    // not say.
    std::optional<uint64_t> DeclaredFrames();
    // Frames decoded so far from the stream, at its own rate: what reading it has cost.
    uint64_t DecodedFrames() const { return decodedFrames_; }
    // A stream that met damage is opened again from its first byte instead of sought in.
    bool Rewind() override;
    // True once a damaged stretch of data was met since the stream was opened or rewound.
    bool Damaged() const { return damaged_; }

    struct Cursor
    {
        const unsigned char* data = nullptr;
        size_t size = 0;
        size_t position = 0;
    };

private:
    [[nodiscard]] bool OpenDecoder();
    bool RatesPlayable();
    bool Refill();
    void ResetResampler();

    OggVorbis_File file_{};
    bool open_ = false;
    bool ended_ = false;
    bool damaged_ = false;
    std::string refusal_;
    Cursor cursor_;
    // Decoded source frames (interleaved stereo float) waiting to be resampled.
    std::vector<float> pending_;
    size_t pendingFrames_ = 0;
    double position_ = 0.0; // in source frames, into pending_
    double step_ = 1.0;     // source frames per output frame
    uint64_t decodedFrames_ = 0;
};
