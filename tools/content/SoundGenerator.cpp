/*
 * Synthesises the game's sound effects and music loops from lists of tones and encodes them as Ogg
 * files. A file name is looked up first, as an effect recipe or a song; its tones, and for some
 * effects a rumble, are added into one mono float buffer, which Normalise then scales to a common
 * peak. Build does this for the names in EffectNames and MusicNames on several threads and writes
 * the files once all threads have finished. A name without a recipe or song yields an empty
 * buffer, which Build reports as an error, so a new name needs an entry on both sides.
 */
#include "SoundGenerator.h"

#include "ContentBuilder.h"
#include "OggEncoder.h"
#include "game/map/LevelEndNames.h"
#include "game/scenes/GameSounds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <thread>

namespace Content
{

namespace
{

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFadeSeconds = 0.004; // every tone ends on silence: no clicks

enum class Wave
{
    Sine,
    Triangle
};

// One tone: a pitch glide from one frequency to another under a quick attack and a decay.
struct Tone
{
    double start = 0.0; // seconds
    double length = 0.1;
    double from = 440.0; // Hz
    double to = 440.0;
    Wave wave = Wave::Triangle;
    double level = 0.5;
    double attack = 0.004;
    double decay = 5.0;   // the level falls by e^-decay over the tone
    double vibrato = 0.0; // depth, as a fraction of the pitch, at 6 Hz
};

// The rumble has no start time: it begins with the effect, and a zero noise level means there is
// none.
struct Effect
{
    std::vector<Tone> tones;
    double noise = 0.0; // level of a low rumble under the tones
    double noiseLength = 0.0;
};

double Midi(double note)
{
    // Twelve notes double the frequency: note 69 is 440 Hz and 81 is 880 Hz. Fractions are allowed
    // and give pitches between the keys, which FallingPair uses for its sag.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// The phase counts whole cycles, not radians, and may grow without limit. The triangle runs from
// -1 at phase 0 through 0 at 0.25 to 1 at 0.5 and back. Its start at -1 causes no jump, because
// the envelope begins at zero.
double WaveValue(Wave wave, double phase)
{
    if (wave == Wave::Sine)
    {
        return std::sin(kTwoPi * phase);
    }
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double Envelope(const Tone& tone, double t)
{
    // The attack takes at most a quarter of the tone, so a very short tone still reaches its
    // decay. With an attack of 0 the rise is 1 from the start and nothing is divided by zero.
    const double attack = std::min(tone.attack, tone.length / 4.0);
    const double rise = t < attack ? t / attack : 1.0;
    // With decay 5, a tone is down to e^-2.5, about 8% of its level, halfway through. The separate
    // fade then brings the remainder to zero over the last 4 ms, which the exponential alone would
    // never do.
    const double fall = std::exp(-tone.decay * t / tone.length);
    const double fade = std::min(1.0, (tone.length - t) / kFadeSeconds);
    return rise * fall * std::max(0.0, fade);
}

// Adds the tone into out; with wrap, what runs past the end continues at the start (loops).
void AddTone(std::vector<float>& out, const Tone& tone, bool wrap)
{
    // The start becomes an unsigned index, so it must not be negative.
    const auto first = static_cast<size_t>(std::llround(tone.start * SoundGenerator::kRate));
    const auto count = static_cast<size_t>(tone.length * SoundGenerator::kRate);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        size_t at = first + i;
        if (at >= out.size())
        {
            // An effect simply ends at the buffer's edge. The test for an empty buffer keeps the
            // modulo below from dividing by zero.
            if (!wrap || out.empty())
            {
                return;
            }
            at %= out.size();
        }
        const double t = static_cast<double>(i) / SoundGenerator::kRate;
        // The glide moves by equal ratios, as the ear hears pitch: from 500 to 1500 Hz it passes
        // 866 Hz at the midpoint, not 1000. Both frequencies must be above zero.
        const double glide = tone.from * std::pow(tone.to / tone.from, t / tone.length);
        const double frequency = glide * (1.0 + tone.vibrato * std::sin(kTwoPi * 6.0 * t));
        // Tones are summed, so the buffer may go beyond 1 until Normalise has run.
        out[at] += static_cast<float>(tone.level * Envelope(tone, t) * WaveValue(tone.wave, phase));
        // The phase is built up sample by sample because the frequency changes during the tone;
        // computing it as frequency times time would bend the pitch wrongly in glides and vibrato.
        phase += frequency / SoundGenerator::kRate;
    }
}

// A soft rumble: smoothed noise from a fixed seed, so every build gives the same bytes.
void AddRumble(std::vector<float>& out, double level, double length)
{
    // The shifts below are a xorshift generator, whose state must not be zero: from zero it would
    // yield nothing but zeros.
    uint32_t state = 0x2545F491u;
    double smooth = 0.0;
    // Limited to the buffer, so a rumble longer than it cannot write past the end. A count of zero
    // skips the loop and with it the division by count.
    const auto count = std::min(out.size(), static_cast<size_t>(length * SoundGenerator::kRate));
    for (size_t i = 0; i < count; ++i)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 4294967295.0 * 2.0 - 1.0;
        // Each sample moves 8% of the way towards the new random value, which removes the hiss and
        // leaves the low part. This also shrinks the swing, and the factor 3.0 below raises it
        // again.
        smooth += 0.08 * (white - smooth);
        const double t = static_cast<double>(i) / static_cast<double>(count);
        const double seconds = t * length;
        const double fade =
            std::min({1.0, seconds / kFadeSeconds, (length - seconds) / kFadeSeconds});
        out[i] += static_cast<float>(level * 3.0 * smooth * std::exp(-4.0 * t) * fade);
    }
}

// Brings the loudest sample to kPeak. The levels in the recipes therefore only balance the parts
// within one sound; doubling all of them changes nothing in the result.
void Normalise(std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float s : samples)
    {
        peak = std::max(peak, std::abs(s));
    }
    // A silent buffer stays as it is, since the gain would divide by zero.
    if (peak <= 0.0f)
    {
        return;
    }
    const float gain = SoundGenerator::kPeak / peak;
    for (float& s : samples)
    {
        s *= gain;
    }
}

// --- Building blocks of the effects -----------------------------------------------------------

Tone Note(double start, double length, double midi, Wave wave = Wave::Triangle, double level = 0.5)
{
    // The fields not named keep Tone's defaults, an attack of 4 ms and a decay of 5. Equal start
    // and end frequencies hold the pitch steady.
    return Tone{start, length, Midi(midi), Midi(midi), wave, level};
}

Effect Blip(double midi, double length, Wave wave = Wave::Sine)
{
    return Effect{{Note(0.0, length, midi, wave, 0.6)}};
}

Effect Glide(double fromHz, double toHz, double length, double vibrato = 0.0)
{
    Tone tone{0.0, length, fromHz, toHz, Wave::Triangle, 0.5, 0.02, 2.5, vibrato};
    return Effect{{tone}};
}

// Notes rising one after another; success sounds.
Effect Arpeggio(double root, const std::vector<int>& steps, double gap, double noteLength,
                Wave wave = Wave::Triangle)
{
    // Steps are semitones above the root, not scale degrees. Root 84 with steps 0, 4, 7, gap 0.05
    // and length 0.18 starts notes 84, 88 and 91 at 0, 0.05 and 0.1 s; the last lasts 0.36 s, so
    // the sound ends at 0.46 s. A gap of 0 gives a chord.
    Effect effect;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const double start = gap * static_cast<double>(i);
        const bool last = i + 1 == steps.size();
        effect.tones.push_back(
            Note(start, last ? noteLength * 2.0 : noteLength, root + steps[i], wave, 0.45));
        // A quiet octave above for sparkle.
        effect.tones.push_back(Note(start, noteLength, root + steps[i] + 12, Wave::Sine, 0.12));
    }
    return effect;
}

// A higher note, then a lower one that sags a little; failure sounds.
Effect FallingPair(double high, double low, double length)
{
    // The second note enters at 45% of the length, just before the first ends at 50%, so there is
    // no hole between them. It lasts the full length, so the whole sound takes 1.45 times the
    // argument: 0.58 s for 0.4.
    Tone second = Note(length * 0.45, length, low, Wave::Triangle, 0.5);
    second.to = Midi(low - 0.6);
    second.decay = 3.0;
    return Effect{{Note(0.0, length * 0.5, high, Wave::Triangle, 0.5), second}};
}

Effect Boom(double length)
{
    Tone body{0.0, length, 150.0, 38.0, Wave::Sine, 0.9, 0.003, 4.0};
    return Effect{{body}, 0.5, length * 0.8};
}

Effect Combine(Effect a, const Effect& b, double offset = 0.0)
{
    for (Tone tone : b.tones)
    {
        tone.start += offset;
        a.tones.push_back(tone);
    }
    // The rumbles are merged by taking the larger values, and the offset does not move them. An
    // effect with a rumble should therefore be passed as the first one, or start at offset 0.
    a.noise = std::max(a.noise, b.noise);
    a.noiseLength = std::max(a.noiseLength, b.noiseLength);
    return a;
}

// A chirpy sing-song of a few syllables for the tutorial character.
Effect Voice(const std::vector<std::pair<double, double>>& syllables)
{
    Effect effect;
    double start = 0.0;
    for (const auto& [from, to] : syllables)
    {
        // Each syllable lasts 0.13 s and the next starts after 0.15 s, which leaves a 20 ms break
        // between them. Three syllables take 0.43 s.
        effect.tones.push_back(
            Tone{start, 0.13, Midi(from), Midi(to), Wave::Sine, 0.5, 0.015, 2.0, 0.02});
        effect.tones.push_back(
            Tone{start, 0.13, Midi(from + 12), Midi(to + 12), Wave::Triangle, 0.1, 0.015, 2.0});
        start += 0.15;
    }
    return effect;
}

// The major scale above a root, by step number (0 = the root).
double MajorStep(double root, int step)
{
    static constexpr std::array<int, 7> kScale = {0, 2, 4, 5, 7, 9, 11};
    // Step 8 is one octave plus step 1, so 14 semitones above the root. The step must not be
    // negative, as the remainder would then index before the table.
    return root + 12 * (step / 7) + kScale[static_cast<size_t>(step % 7)];
}

Effect ChainStep(int n)
{
    if (n == 0)
    {
        // The chain let go: a soft low drop.
        Tone tone{0.0, 0.09, Midi(64), Midi(57), Wave::Sine, 0.5, 0.004, 4.0};
        return Effect{{tone}};
    }
    // The pitch climbs the C major scale with the chain: n = 1 gives note 72, n = 2 gives 74 and n
    // = 8 gives 84, an octave above the first.
    const double midi = MajorStep(72, n - 1);
    return Effect{
        {Note(0.0, 0.11, midi, Wave::Triangle, 0.5), Note(0.0, 0.08, midi + 12, Wave::Sine, 0.15)}};
}

Effect MatchPop(double midi)
{
    // The glide runs from 0.8 to 1.25 times the pitch. Their product is 1, so it crosses the named
    // note exactly halfway.
    Tone body{0.0, 0.12, Midi(midi) * 0.8, Midi(midi) * 1.25, Wave::Sine, 0.6, 0.003, 5.0};
    Tone overtone{0.0, 0.08, Midi(midi + 12), Midi(midi + 14), Wave::Triangle, 0.12};
    return Effect{{body, overtone}};
}

Effect MatchJingle(const std::string& kind)
{
    if (kind == "a")
    {
        return Arpeggio(84, {0, 4, 7, 12, 16}, 0.05, 0.12, Wave::Sine);
    }
    static const std::map<std::string, double> kRoots = {{"1", 72}, {"2", 74}, {"3", 76},
                                                         {"4", 77}, {"5", 79}, {"6", 81}};
    // The lookup throws for a kind outside the table; FindEffect lets only "1" to "6" and "a"
    // through.
    return Arpeggio(kRoots.at(kind), {0, 4, 7}, 0.06, 0.12);
}

// Takes hertz, unlike MatchPop, which takes a MIDI note.
Effect ChipLanding(double hz)
{
    Tone tone{0.0, 0.07, hz, hz * 0.7, Wave::Sine, 0.5, 0.002, 4.0};
    return Effect{{tone}};
}

// The map is made on the first call and only read afterwards. C++ guarantees that a local static
// is initialised once even when Build's threads arrive together. It holds functions, so an effect
// is put together only when its name is asked for.
const std::map<std::string, std::function<Effect()>>& FixedRecipes()
{
    using W = Wave;
    static const std::map<std::string, std::function<Effect()>> recipes = {
        {"click.ogg",
         []
         {
             Tone tick{0.0, 0.035, 1400, 900, W::Sine, 0.6, 0.001, 6.0};
             Tone edge{0.0, 0.02, 2800, 2000, W::Triangle, 0.15, 0.001, 6.0};
             return Effect{{tick, edge}};
         }},
        {"chip_match1.ogg", [] { return MatchPop(76); }},
        {"chip_match2.ogg", [] { return MatchPop(79); }},
        {"chip_match3.ogg", [] { return MatchPop(81); }},
        {"chip_add1.ogg", [] { return ChipLanding(330); }},
        {"chip_add2.ogg", [] { return ChipLanding(370); }},
        {"chip_add3.ogg", [] { return ChipLanding(415); }},
        {"bonus_birth.ogg",
         [] {
             return Combine(Arpeggio(79, {0, 4, 7, 12}, 0.05, 0.1), Blip(103, 0.3), 0.2);
         }},
        {"bonus_fly.ogg", [] { return Glide(500, 1500, 0.35, 0.03); }},
        {"bonus_boom.ogg", [] { return Boom(0.5); }},
        {"bonus_apply1.ogg",
         [] {
             // The gap of 0 sounds the three notes together as a major chord. The roots of the
             // five apply sounds go up two semitones each, from 72 to 80.
             return Arpeggio(72, {0, 4, 7}, 0.0, 0.2);
         }},
        {"bonus_apply2.ogg",
         [] {
             return Arpeggio(74, {0, 4, 7}, 0.0, 0.2);
         }},
        {"bonus_apply3.ogg",
         [] {
             return Arpeggio(76, {0, 4, 7}, 0.0, 0.2);
         }},
        {"bonus_apply4.ogg",
         [] {
             return Arpeggio(78, {0, 4, 7}, 0.0, 0.2);
         }},
        {"bonus_apply5.ogg",
         [] {
             return Arpeggio(80, {0, 4, 7}, 0.0, 0.2);
         }},
        {"drop_fly.ogg", [] { return Glide(700, 1100, 0.22); }},
        {"diamond_fly.ogg",
         [] {
             return Arpeggio(96, {0, 7, 12, 19}, 0.04, 0.1, W::Sine);
         }},
        {"plate_hit.ogg",
         []
         {
             return Effect{{Tone{0.0, 0.15, 820, 820, W::Sine, 0.5, 0.001, 6.0},
                            Tone{0.0, 0.12, 1370, 1370, W::Sine, 0.3, 0.001, 6.0}}};
         }},
        {"alch_select_element.ogg", [] { return Blip(88, 0.1); }},
        {"alch_start_reaction.ogg", [] { return Glide(260, 780, 0.6, 0.02); }},
        {"alch_create_element.ogg",
         [] {
             return Arpeggio(72, {0, 4, 7, 12}, 0.08, 0.25);
         }},
        {"alch_no_reaction.ogg", [] { return FallingPair(76, 70, 0.4); }},
        {"m3_endfly.ogg", [] { return Blip(81, 0.15); }},
        {"m3_star_achieved.ogg",
         [] {
             return Arpeggio(84, {0, 4, 7, 12}, 0.07, 0.3);
         }},
        {"action_shuffle_field.ogg",
         [] {
             // The steps alternate between two rising lines, 0 2 4 5 and 7 9 11 12, so the notes
             // jump about while the whole still climbs.
             return Arpeggio(72, {0, 7, 2, 9, 4, 11, 5, 12}, 0.04, 0.08);
         }},
        {"action_add_lightning.ogg",
         []
         {
             Effect zap = Glide(2400, 300, 0.3, 0.08);
             // The rumble covers only the first half of the 0.3 s glide.
             zap.noise = 0.2;
             zap.noiseLength = 0.15;
             return zap;
         }},
        {"action_swap_chips.ogg",
         [] {
             return Arpeggio(79, {0, 5}, 0.09, 0.12);
         }},
        {"action_color_bomb.ogg",
         [] {
             return Combine(Boom(0.45), Arpeggio(84, {0, 4, 7, 12}, 0.05, 0.1, W::Sine), 0.1);
         }},
        {"action_set_wildcard.ogg",
         [] {
             return Arpeggio(84, {0, 2, 4, 6, 8, 10, 12}, 0.045, 0.12, W::Sine);
         }},
        {"m3_level_start.ogg",
         [] {
             return Arpeggio(67, {0, 5, 9, 12}, 0.12, 0.25);
         }},
        {"m3_show_level_goal.ogg",
         [] {
             return Arpeggio(76, {0, 7}, 0.14, 0.3, W::Sine);
         }},
        {"m3_level_goal_fly.ogg", [] { return Glide(400, 1200, 0.4, 0.02); }},
        {"m3_level_complete1.ogg",
         [] {
             return Arpeggio(72, {0, 4, 7, 12, 16, 19, 24}, 0.08, 0.35);
         }},
        {"m3_level_complete2.ogg",
         []
         {
             // The run's last note starts at 0.3 s, and at 0.4 s the same notes come in together
             // as a held chord.
             return Combine(Arpeggio(77, {0, 4, 7, 12}, 0.1, 0.25),
                            Arpeggio(77, {0, 4, 7, 12}, 0.0, 0.6, W::Sine), 0.4);
         }},
        {"m3_level_failed.ogg", [] { return FallingPair(67, 62, 0.7); }},
        {"alch_level_start1.ogg",
         [] {
             return Arpeggio(74, {0, 4, 7, 11}, 0.09, 0.25, W::Sine);
         }},
        {"alch_level_start2.ogg",
         [] {
             return Arpeggio(69, {0, 7, 12, 16}, 0.09, 0.25);
         }},
        {"alch_level_complete1.ogg",
         [] {
             return Arpeggio(76, {0, 4, 7, 12}, 0.09, 0.3);
         }},
        {"alch_level_complete2.ogg",
         [] {
             return Arpeggio(79, {0, 4, 7, 12}, 0.09, 0.3);
         }},
        {"alch_level_failed.ogg", [] { return FallingPair(69, 64, 0.7); }},
        {"alch_congratulation_start.ogg",
         [] {
             return Arpeggio(72, {0, 4, 7, 12, 16}, 0.07, 0.25, W::Sine);
         }},
        {"alch_congratulation_stop.ogg",
         [] {
             // The negative step makes the second note fall below the first.
             return Arpeggio(79, {0, -7}, 0.1, 0.18, W::Sine);
         }},
        {"map_start_alchemy_level.ogg",
         [] {
             return Arpeggio(81, {0, 2, 4, 6, 8, 12}, 0.06, 0.2, W::Sine);
         }},
        {"map_interscene_fx1.ogg", [] { return Glide(600, 1400, 0.35, 0.03); }},
        {"map_interscene_fx2.ogg",
         [] {
             return Arpeggio(84, {0, 7}, 0.0, 0.3, W::Sine);
         }},
        // The voices of the map's decorations: "map_" + the first animation they play.
        {"map_mill_activate.ogg",
         [] {
             return Combine(Glide(300, 900, 0.5, 0.02), Arpeggio(72, {0, 4, 7, 12}, 0.08, 0.25),
                            0.3);
         }},
        // The cloud settling with a soft swell; the rain's drops pattering down, then a bloom.
        {"map_cloud_activate.ogg",
         []
         {
             return Combine(Glide(500, 800, 0.45, 0.04),
                            Arpeggio(76, {0, 5, 9}, 0.1, 0.22, W::Sine), 0.25);
         }},
        {"map_rain_activate.ogg",
         [] {
             return Arpeggio(88, {0, -3, 2, -1, 4, 7, 12}, 0.09, 0.16, W::Sine);
         }},
        {"map_activate.ogg",
         [] {
             return Arpeggio(84, {0, 4, 7}, 0.05, 0.18, W::Sine);
         }},
        {"scene_dailybonus_obtaining_item.ogg",
         [] {
             return Arpeggio(76, {0, 4, 7, 12, 16, 19}, 0.07, 0.22, W::Sine);
         }},
        {"tutorial_active_tutorial.ogg",
         [] {
             return Voice({{74, 79}, {79, 76}, {76, 81}});
         }},
        {"tutorial_deactivate.ogg",
         [] {
             return Voice({{79, 76}, {76, 72}});
         }},
        {"tutorial_deactivate_notext.ogg",
         [] {
             return Voice({{79, 72}});
         }},
        {"scene_levelend_activate_complete.ogg",
         [] {
             return Arpeggio(72, {0, 4, 7, 12, 16}, 0.07, 0.22);
         }},
        {"scene_levelend_activate_failed.ogg", [] { return FallingPair(69, 65, 0.45); }},
        {"scene_levelend_activate_star1.ogg",
         [] {
             return Arpeggio(84, {0, 7}, 0.06, 0.25, W::Sine);
         }},
        {"scene_levelend_activate_star2.ogg",
         [] {
             return Arpeggio(86, {0, 7}, 0.06, 0.25, W::Sine);
         }},
        {"scene_levelend_activate_star3.ogg",
         [] {
             return Arpeggio(88, {0, 7, 12}, 0.06, 0.3, W::Sine);
         }},
    };
    return recipes;
}

// The effect for a name, false when none is known.
bool FindEffect(const std::string& name, Effect& effect)
{
    const std::string jingle(GameSounds::EffectSounds[GameSounds::EffectSound::ChipMatchJingle]);
    for (int n = 0; n <= GameSounds::kMaxComboSound; ++n)
    {
        if (name == GameSounds::ComboSoundName(n))
        {
            // Chain sounds are recognised by comparing with the generated names, so the naming
            // scheme stays in GameSounds alone.
            effect = ChainStep(n);
            return true;
        }
    }
    if (name.starts_with(jingle) && name.ends_with(".ogg"))
    {
        // Cuts out what stands between the prefix and the four characters of ".ogg": a prefix
        // followed by "3.ogg" leaves "3". Any other kind falls through to the fixed recipes.
        const std::string kind = name.substr(jingle.size(), name.size() - jingle.size() - 4);
        if (kind == "a" || (kind.size() == 1 && kind[0] >= '1' && kind[0] <= '6'))
        {
            effect = MatchJingle(kind);
            return true;
        }
    }
    const auto recipe = FixedRecipes().find(name);
    if (recipe == FixedRecipes().end())
    {
        return false;
    }
    effect = recipe->second();
    return true;
}

// --- Music ------------------------------------------------------------------------------------

// The chord of a major-scale degree (0 = I) as three notes above the key's root.
std::array<double, 3> Triad(double root, int degree)
{
    // Every other scale step is taken, so the mode of the chord follows from the degree. With root
    // 60, degree 0 gives 60, 64, 67 (major) and degree 5 gives 69, 72, 76 (minor).
    return {MajorStep(root, degree), MajorStep(root, degree + 2), MajorStep(root, degree + 4)};
}

// A pattern holds four beats of notes, so its size must be 4 times notesPerBeat: 8 entries at 2
// and 16 at 4. A longer one would run into the next bar. At least one pattern is needed, as the
// bar number is taken modulo their count.
struct Song
{
    int bpm;               // 44100 * 60 / bpm is a whole number of samples per beat
    double root;           // the key's root, as a MIDI note
    std::vector<int> bars; // scale degree of each bar's chord; the song is 16 bars
    int notesPerBeat;      // melody rhythm
    // Chord-tone index for each melody note of a bar (3 = the root an octave up, -1 a rest),
    // chosen by bar number modulo the number of patterns.
    std::vector<std::vector<int>> patterns;
    bool ticks; // a soft off-beat tick
};

const std::map<std::string, Song>& Songs()
{
    static const std::map<std::string, Song> songs = {
        {"music_menu.ogg",
         {90,
          60,
          {0, 5, 3, 4, 0, 5, 3, 4, 0, 5, 3, 4, 3, 4, 0, 0},
          2,
          {{0, 1, 2, 1, 2, -1, 1, -1}, {2, 1, 0, 1, 3, -1, 2, -1}, {0, 2, 3, 2, 1, -1, 0, -1}},
          false}},
        {"music_gameplay1.ogg",
         {105,
          65,
          {0, 4, 5, 3, 0, 4, 5, 3, 0, 4, 5, 3, 1, 4, 0, 0},
          4,
          {{0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, -1, 1, -1},
           {3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3, -1, 2, -1}},
          true}},
        {"music_gameplay2.ogg",
         {98,
          62,
          {5, 3, 0, 4, 5, 3, 0, 4, 1, 3, 4, 4, 5, 3, 4, 0},
          2,
          {{0, -1, 2, 1, -1, 2, 3, -1}, {3, -1, 1, 2, -1, 0, 1, -1}, {2, 1, 0, -1, 1, 2, -1, 3}},
          true}},
    };
    return songs;
}

std::vector<float> RenderSong(const Song& song)
{
    const double beat = 60.0 / song.bpm;
    const double bar = 4.0 * beat;
    // The buffer is exactly as long as the bars, without a tail, so that it can repeat. At 90 bpm
    // and 44100 samples per second a beat is 29400 samples, and 16 bars make 1881600.
    std::vector<float> out(static_cast<size_t>(
        std::llround(bar * static_cast<double>(song.bars.size()) * SoundGenerator::kRate)));
    for (size_t b = 0; b < song.bars.size(); ++b)
    {
        const double start = bar * static_cast<double>(b);
        const std::array<double, 3> chord = Triad(song.root, song.bars[b]);
        // Pad: the chord held over the bar, swelling in, ringing into the next bar.
        for (double note : chord)
        {
            // The pad lasts a quarter bar longer than its bar. In the last bar that quarter wraps
            // round to the start of the buffer, so the loop's seam sounds like any other change of
            // chord.
            AddTone(out,
                    Tone{start, bar * 1.25, Midi(note - 12), Midi(note - 12), Wave::Sine, 0.09,
                         0.25, 1.6},
                    true);
        }
        // Bass on beats one and three.
        for (int half = 0; half < 2; ++half)
        {
            // The bass lies two octaves under the chord, but only one where that would go below
            // note 36: a chord on 60 gets 36, one on 58 would get 46 instead of 34.
            const double bass = chord[0] - 24 >= 36 ? chord[0] - 24 : chord[0] - 12;
            AddTone(out,
                    Tone{start + 2.0 * beat * half, beat * 1.8, Midi(bass), Midi(bass),
                         Wave::Triangle, 0.28, 0.01, 2.5},
                    true);
        }
        // Melody: plucked chord tones.
        const std::vector<int>& pattern = song.patterns[b % song.patterns.size()];
        const double step = beat / song.notesPerBeat;
        for (size_t i = 0; i < pattern.size(); ++i)
        {
            if (pattern[i] < 0)
            {
                continue;
            }
            // Indices 0 to 2 pick a chord note, and 3 is the only value allowed above them. The
            // melody is then played another octave up, clear of the pad.
            const double note =
                pattern[i] == 3 ? chord[0] + 12 : chord[static_cast<size_t>(pattern[i])];
            // A note lasts 1.6 steps, so it rings on under the next one.
            AddTone(out,
                    Tone{start + step * i, step * 1.6, Midi(note + 12), Midi(note + 12),
                         Wave::Triangle, 0.16, 0.005, 4.0},
                    true);
        }
        if (song.ticks)
        {
            for (int k = 0; k < 4; ++k)
            {
                // Half a beat is added, so the ticks fall between the beats.
                const double at = start + beat * (k + 0.5);
                AddTone(out, Tone{at, 0.03, 5200, 4800, Wave::Triangle, 0.03, 0.001, 6.0}, true);
            }
        }
    }
    return out;
}

} // namespace

// This list decides which effects Build makes, so each name in it must be one that FindEffect
// knows.
std::vector<std::string> SoundGenerator::EffectNames()
{
    std::vector<std::string> names;
    const auto addTable = [&names](const auto& table)
    {
        for (std::string_view name : table)
        {
            // The prefixes and the empty entry are not files.
            if (name.ends_with(".ogg"))
            {
                names.emplace_back(name);
            }
        }
    };
    addTable(GameSounds::EffectSounds);
    addTable(GameSounds::Match3LevelSounds);
    addTable(GameSounds::AlchemyLevelSounds);
    addTable(GameSounds::MapSounds);
    for (int n = 0; n <= GameSounds::kMaxComboSound; ++n)
    {
        names.push_back(GameSounds::ComboSoundName(n));
    }
    // The same kinds that FindEffect accepts; a kind added here needs a root in MatchJingle as
    // well.
    for (const char* kind : {"1", "2", "3", "4", "5", "6", "a"})
    {
        names.push_back(
            std::string(GameSounds::EffectSounds[GameSounds::EffectSound::ChipMatchJingle]) + kind +
            ".ogg");
    }
    for (const char* voice : {"active_tutorial", "deactivate", "deactivate_notext"})
    {
        names.push_back(std::string("tutorial_") + voice + ".ogg");
    }
    for (const char* sound : LevelEndNames::Sounds)
    {
        names.emplace_back(sound);
    }
    // The state sound of the daily bonus claim ("obtaining_item" of "scene_dailybonus").
    names.push_back("scene_dailybonus_obtaining_item.ogg");
    // The voices of the shipped map decorations: "map_" + the first animation each plays.
    for (const char* animation : {"mill_activate", "cloud_activate", "rain_activate", "activate"})
    {
        names.push_back(std::string("map_") + animation + ".ogg");
    }
    return names;
}

std::vector<std::string> SoundGenerator::MusicNames()
{
    // Each of these needs an entry in Songs, or Build stops with an error.
    return {GameSounds::MusicFiles.begin(), GameSounds::MusicFiles.end()};
}

std::vector<float> SoundGenerator::RenderEffect(const std::string& name)
{
    Effect effect;
    if (!FindEffect(name, effect))
    {
        return {};
    }
    double length = effect.noiseLength;
    for (const Tone& tone : effect.tones)
    {
        // The effect lasts until its latest end, whether of a tone or of the rumble; tones need
        // not be sorted.
        length = std::max(length, tone.start + tone.length);
    }
    // The extra sample leaves room for the start of a tone being rounded up, so its last samples
    // are not cut off.
    std::vector<float> out(static_cast<size_t>(std::ceil(length * kRate)) + 1, 0.0f);
    for (const Tone& tone : effect.tones)
    {
        AddTone(out, tone, false);
    }
    if (effect.noise > 0.0)
    {
        AddRumble(out, effect.noise, effect.noiseLength);
    }
    // Must come last, once the tones and the rumble are summed, as the peak is known only then.
    Normalise(out);
    return out;
}

std::vector<float> SoundGenerator::RenderMusic(const std::string& name)
{
    const auto song = Songs().find(name);
    if (song == Songs().end())
    {
        return {};
    }
    std::vector<float> out = RenderSong(song->second);
    Normalise(out);
    return out;
}

std::string SoundGenerator::EncodeOgg(const std::vector<float>& mono, float quality)
{
    return OggEncoder::Encode(mono, 1, kRate, quality);
}

bool SoundGenerator::Build(const std::filesystem::path& soundDir, std::string& error)
{
    struct Job
    {
        std::string name;
        bool music;
    };
    std::vector<Job> jobs;
    for (const std::string& name : MusicNames())
    {
        jobs.push_back({name, true}); // the longest first
    }
    for (const std::string& name : EffectNames())
    {
        jobs.push_back({name, false});
    }

    // Files are made on all cores; the synthesis and the encoder share no state.
    std::vector<std::string> results(jobs.size());
    std::atomic<size_t> next{0};
    const auto work = [&]
    {
        // The atomic increment gives each index to one worker only. A worker that finishes early
        // takes the next job, which evens out long songs and short effects, and it stops at the
        // first index past the end.
        for (size_t i = next++; i < jobs.size(); i = next++)
        {
            const std::vector<float> samples =
                jobs[i].music ? RenderMusic(jobs[i].name) : RenderEffect(jobs[i].name);
            // An unknown name leaves its result empty, and the loop after the threads turns that
            // into the error. The workers do not touch the error string, which they would have to
            // share.
            if (!samples.empty())
            {
                results[i] = EncodeOgg(samples, jobs[i].music ? 0.3f : 0.4f);
            }
        }
    };
    std::vector<std::thread> workers;
    // The standard allows this call to return 0 when the number is unknown; at least one worker
    // must run.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < std::min<size_t>(cores, jobs.size()); ++t)
    {
        workers.emplace_back(work);
    }
    for (std::thread& worker : workers)
    {
        // All workers must be done before the results are read and before the locals they refer to
        // go away.
        worker.join();
    }

    // Files are written on the calling thread in job order, so the error names the first failing
    // job whatever the timing of the threads. Files written before it stay on disk.
    for (size_t i = 0; i < jobs.size(); ++i)
    {
        const std::string& bytes = results[i];
        if (bytes.empty())
        {
            error = jobs[i].name + ": no sound could be made";
            return false;
        }
        if (!WriteFileBytes(soundDir / jobs[i].name, bytes))
        {
            error = (soundDir / jobs[i].name).string() + ": cannot be written";
            return false;
        }
    }
    return true;
}

bool SoundGenerator::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    return Build(dataDir / "sounds", error);
}

} // namespace Content
