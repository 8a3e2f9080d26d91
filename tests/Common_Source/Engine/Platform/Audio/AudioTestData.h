#pragma once

#include <cstdint>
#include <vector>

// Sound data made in the test itself: Ogg Vorbis through the content builder's encoder, and a
// tiny module.
namespace AudioTestData
{

// A sine tone, interleaved float samples.
std::vector<float> Tone(uint32_t frames, int channels, int rate, float frequency, float level);
std::vector<uint8_t> EncodeOgg(const std::vector<float>& interleaved, int channels, int rate);
// The same stream declaring another rate in its identification header, with its pages under
// another serial number (a chained file needs one per link); checksums made good again.
std::vector<uint8_t> Relabelled(std::vector<uint8_t> ogg, uint32_t rate, uint32_t serial = 1);
// The same stream with its closing page's granule position, its length in frames, made the given
// number; checksum made good again.
std::vector<uint8_t> WithClosingGranule(std::vector<uint8_t> ogg, uint64_t granule);
// A four-channel ProTracker module: one pattern, one looping square-wave note.
std::vector<uint8_t> MakeModule();

} // namespace AudioTestData
