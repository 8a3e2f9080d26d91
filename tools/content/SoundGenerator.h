#pragma once
// Synthesises the game's sounds as Ogg Vorbis: a short effect for every sound the game plays by a
// fixed name, and the three music loops. Everything is made from sine and triangle tones, so the
// data folder needs no recorded audio.

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

class SoundGenerator
{
public:
    static constexpr int kRate = 44100;
    // Highest sample level after synthesis, about -3 dBFS, so that encoding stays below -1 dBFS.
    static constexpr float kPeak = 0.7f;

    // Every effect file: the table entries, the chain steps, the match jingles and the tutorial
    // voices.
    static std::vector<std::string> EffectNames();
    static std::vector<std::string> MusicNames();

    // Mono samples at kRate, peak kPeak; empty for a name without a recipe.
    static std::vector<float> RenderEffect(const std::string& name);
    // A whole number of bars that loops without a seam; empty for an unknown name.
    static std::vector<float> RenderMusic(const std::string& name);
    static std::string EncodeOgg(const std::vector<float>& mono, float quality);

    // Writes every effect and music file into the folder; files whose bytes are unchanged are
    // left alone. False with a message on the first failure.
    static bool Build(const std::filesystem::path& soundDir, std::string& error);
    // Build into dataDir/"sounds".
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
