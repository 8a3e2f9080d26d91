#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The fixed animation vocabulary of the game's skeletons, in the index order the board and the
// scenes use. Plain constants, so that the content builder makes every name the game plays.
inline constexpr std::array<std::string_view, 16> ChipStateAnimationNames = {
    "stand", "hint",           "select_tap", "unselect_notap", "up_and_down", "unselect_tap",
    "break", "level_complete", "level_fail", "idle1",          "idle2",       "idle3",
    "idle4", "idle5",          "idle6",      "idle7"};

inline constexpr std::array<std::string_view, 6> ObstacleAnimationNames = {
    "stand", "break", "idle1", "idle2", "idle3", "idle4"};

inline constexpr std::array<std::string_view, 11> ElementAnimationNames = {
    "idle",
    "idle",
    "select",
    "scale_up",
    "scale_down",
    "noreaction",
    "congratulation_activate",
    "congratulation_active",
    "congratulation_deactivate",
    "complete",
    "interscene"};

// The effects that the alchemy skeleton plays besides the element states, on its own slots.
inline constexpr std::array<std::string_view, 9> AlchemyEffectAnimationNames = {
    "interscene_fade",
    "reaction_start",
    "reaction_start_final",
    "element_create",
    "element_create_final",
    "complete_effect_activate",
    "complete_effect_active",
    "complete_effect_deactivate",
    "mapfx"};

inline constexpr std::array<std::string_view, 2> TileAnimationNames = {"idle", "break1"};

// Skeleton, skin and animation names of the game's animated objects. Every builder writes all
// of its outputs; those it has nothing for are cleared.
class AnimNames
{
public:
    // The colour part of a chip name: "a" for the joker, else the level's Subset entry of the
    // colour's slot; empty when the level has no such entry.
    static std::string ColourName(int type);

    static void Chip(int type, bool bonus, int animation, std::string& skeleton, std::string& skin,
                     std::string& name);
    static void BombsFx(int kind, std::string& skeleton, std::string& skin, std::string& name);
    // Index 0 or 1; any other leaves every output empty.
    static void Tile(int layers, int index, std::string& skeleton, std::string& skin,
                     std::string& name);
    static void Obstacle(const std::string& obstacle, int count, int index, std::string& skeleton,
                         std::string& skin, std::string& name);
    static void Element(const std::string& element, int index, std::string& skeleton,
                        std::string& skin, std::string& name);
    static void ElementBreak(int type, std::string& skeleton, std::string& skin, std::string& name,
                             std::string& fourth);
    static void Explosion(int level, std::string& skeleton, std::string& skin, std::string& line,
                          std::string& smoke);
    static void BoosterEffect(int kind, int colour, std::string& skeleton, std::string& skin,
                              std::string& name);
    static void LocateBooster(int kind, std::string& skeleton, std::string& skin,
                              std::string& name);
    static void Clouds(const std::string& stage, bool closing, std::string& skeleton,
                       std::string& skin, std::string& name);
    // The activation is followed by its loop, so the caller plays both.
    static void StageDecals(int stage, const std::string& decal, bool alchemy, bool activating,
                            bool deactivating, std::string& skeleton, std::string& skin,
                            std::vector<std::string>& names);
    // The two dialog characters, each with its skin and animation.
    using Pair = std::array<std::string, 2>;
    static void FacebookConnectCharacters(Pair& skeletons, Pair& skins, Pair& names);
    static void InviteFriendsCharacters(Pair& skeletons, Pair& skins, Pair& names);
};
