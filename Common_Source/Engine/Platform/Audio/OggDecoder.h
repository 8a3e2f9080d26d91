#pragma once

#include "Engine/Platform/Audio/AudioSource.h"

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <vector>

// Ogg Vorbis from a memory buffer the caller keeps alive, resampled to the device rate.
class OggDecoder : public AudioSource
{
public:
    OggDecoder() = default;
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;
    ~OggDecoder() override;

    // False when the data is not an Ogg Vorbis stream.
    bool Open(const void* data, uint32_t length);
    uint32_t Read(int16_t* out, uint32_t frames) override;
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
    bool OpenDecoder();
    bool Refill();
    void ResetResampler();

    OggVorbis_File file_{};
    bool open_ = false;
    bool ended_ = false;
    bool damaged_ = false;
    Cursor cursor_;
    // Decoded source frames (interleaved stereo float) waiting to be resampled.
    std::vector<float> pending_;
    size_t pendingFrames_ = 0;
    double position_ = 0.0; // in source frames, into pending_
    double step_ = 1.0;     // source frames per output frame
};
