#pragma once

#include <array>
#include <string>
#include <string_view>

// The game's sound files by name, in their fixed index order, and the small operations that play
// them. Every play loads the sample on first use and then starts it through the sound host, which
// applies the sound switch and its repeat guard. The tables are plain constants so that the
// content builder can make a file for every name.
namespace GameSounds
{

inline constexpr std::array<std::string_view, 24> EffectSounds = {
    "click.ogg",
    "chip_select", // prefix of the chain sounds
    "chip_match1.ogg",
    "chip_match2.ogg",
    "chip_match3.ogg",
    "chip_match_jingle", // prefix of the match jingles
    "chip_add1.ogg",
    "chip_add2.ogg",
    "chip_add3.ogg",
    "bonus_birth.ogg",
    "bonus_fly.ogg",
    "bonus_boom.ogg",
    "bonus_apply1.ogg",
    "bonus_apply2.ogg",
    "bonus_apply3.ogg",
    "bonus_apply4.ogg",
    "bonus_apply5.ogg",
    "drop_fly.ogg",
    "diamond_fly.ogg",
    "plate_hit.ogg",
    "alch_select_element.ogg",
    "alch_start_reaction.ogg",
    "alch_create_element.ogg",
    "alch_no_reaction.ogg",
};

inline constexpr std::array<std::string_view, 14> Match3LevelSounds = {
    "m3_endfly.ogg",
    "m3_star_achieved.ogg",
    "action_shuffle_field.ogg",
    "action_add_lightning.ogg",
    "action_swap_chips.ogg",
    "action_color_bomb.ogg",
    "action_set_wildcard.ogg",
    "m3_level_start.ogg",
    "m3_show_level_goal.ogg",
    "m3_level_goal_fly.ogg",
    "m3_level_complete1.ogg",
    "m3_level_complete2.ogg",
    "m3_level_failed.ogg",
    "", // plays nothing
};

inline constexpr std::array<std::string_view, 7> AlchemyLevelSounds = {
    "alch_level_start1.ogg",        "alch_level_start2.ogg", "alch_level_complete1.ogg",
    "alch_level_complete2.ogg",     "alch_level_failed.ogg", "alch_congratulation_start.ogg",
    "alch_congratulation_stop.ogg",
};

inline constexpr std::array<std::string_view, 3> MapSounds = {
    "map_start_alchemy_level.ogg",
    "map_interscene_fx1.ogg",
    "map_interscene_fx2.ogg",
};

// 0: title, map and dialogs; 1 and 2 alternate from level to level.
inline constexpr std::array<std::string_view, 3> MusicFiles = {
    "music_menu.ogg",
    "music_gameplay1.ogg",
    "music_gameplay2.ogg",
};

// Indices into the tables above, one namespace of plain ints per table.
namespace EffectSound
{
enum : int
{
    Click,
    ChipSelect,
    ChipMatch1,
    ChipMatch2,
    ChipMatch3,
    ChipMatchJingle,
    ChipAdd1,
    ChipAdd2,
    ChipAdd3,
    BonusBirth,
    BonusFly,
    BonusBoom,
    BonusApply1,
    BonusApply2,
    BonusApply3,
    BonusApply4,
    BonusApply5,
    DropFly,
    DiamondFly,
    PlateHit,
    AlchSelectElement,
    AlchStartReaction,
    AlchCreateElement,
    AlchNoReaction,
    Count,
};
} // namespace EffectSound
static_assert(static_cast<size_t>(EffectSound::Count) == EffectSounds.size());

namespace Match3Sound
{
enum : int
{
    EndFly,
    StarAchieved,
    ActionShuffleField,
    ActionAddLightning,
    ActionSwapChips,
    ActionColorBomb,
    ActionSetWildcard,
    LevelStart,
    ShowLevelGoal,
    LevelGoalFly,
    LevelComplete1,
    LevelComplete2,
    LevelFailed,
    Silent,
    Count,
};
} // namespace Match3Sound
static_assert(static_cast<size_t>(Match3Sound::Count) == Match3LevelSounds.size());

namespace AlchemySound
{
enum : int
{
    LevelStart1,
    LevelStart2,
    LevelComplete1,
    LevelComplete2,
    LevelFailed,
    CongratulationStart,
    CongratulationStop,
    Count,
};
} // namespace AlchemySound
static_assert(static_cast<size_t>(AlchemySound::Count) == AlchemyLevelSounds.size());

namespace MapSound
{
enum : int
{
    StartAlchemyLevel,
    IntersceneFx1,
    IntersceneFx2,
    Count,
};
} // namespace MapSound
static_assert(static_cast<size_t>(MapSound::Count) == MapSounds.size());

// Chains longer than this share the last chain sound.
inline constexpr int kMaxComboSound = 15;

// Indices are trusted: callers pass indices inside the tables.
void PlayUiSound(int index);
void PlayMatch3Sound(int index);
void PlayAlchemySound(int index);
void PlayMapSound(int index);

// The chain sound for a chain of n chips: "chip_select" + min(n, 15) + ".ogg".
inline std::string ComboSoundName(int n)
{
    return std::string(EffectSounds[EffectSound::ChipSelect]) +
           std::to_string(n < kMaxComboSound ? n : kMaxComboSound) + ".ogg";
}
void PlayCombo(int n);
// One of the three match sounds, never the same twice in a row; with the jingle also
// "chip_match_jingle" + name + ".ogg".
void PlayRandomOfThree(const std::string& name, bool withJingle);
void PlayTutorialVoice(const std::string& name);
void PlayMapVoice(const std::string& name);

// The previous choice of PlayRandomOfThree, 0 at start (tests put it back).
extern int PreviousMatchSound;

} // namespace GameSounds
