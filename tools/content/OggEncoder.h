#pragma once
// Ogg Vorbis encoding of float samples, for the builder's sounds and for the audio tests' data.

#include <string>
#include <vector>

namespace Content
{

class OggEncoder
{
public:
    // Interleaved samples of the given channel count and rate at a VBR quality (-0.1 to 1). The
    // stream serial is fixed, so the same input gives the same bytes. Empty when the encoder
    // refuses the settings.
    static std::string Encode(const std::vector<float>& interleaved, int channels, int rate,
                              float quality);
};

} // namespace Content
