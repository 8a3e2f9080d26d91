#pragma once
// The names the game scene's buttons and tutorial overlay look up by a fixed name in its two
// layouts, and what the tutorial plays on its character. The content builder checks each of
// them against the data it makes.

#include <array>

namespace GameSceneNames
{

inline constexpr const char* Pause = "pause";
inline constexpr const char* PauseHl = "pause_hl";
inline constexpr const char* Apply = "ingame_apply_button";
inline constexpr const char* ApplyHl = "ingame_apply_button_hl";
inline constexpr const char* ApplyGray = "ingame_apply_button_gray";
inline constexpr const char* ApplyIcon = "rect_ingame_apply_icon";
inline constexpr const char* Cancel = "ingame_cancel_button";
inline constexpr const char* CancelHl = "ingame_cancel_button_hl";
inline constexpr const char* AlchemyLog = "alchemy_log_button";
inline constexpr const char* AlchemyLogHl = "alchemy_log_button_hl";
// The action slots are this + 3 .. 7, each with its "_hl" twin.
inline constexpr const char* ActionSlot = "rect_ingame";
inline constexpr int FirstActionSlot = 3;
inline constexpr int LastActionSlot = 7;
inline constexpr const char* ActionCount = "rect_ingame_num";
inline constexpr const char* ActionHighlight = "ingame_tutorial";
inline constexpr const char* ApplyHighlight = "ingame_apply_tutorial";
inline constexpr const char* MovesHighlight = "moves_tutorial";

inline constexpr std::array<const char*, 14> Controls = {
    Pause,       PauseHl,         Apply,          ApplyHl,       ApplyGray,
    ApplyIcon,   Cancel,          CancelHl,       AlchemyLog,    AlchemyLogHl,
    ActionCount, ActionHighlight, ApplyHighlight, MovesHighlight};

inline constexpr const char* TutorialCharacter = "character_air";
inline constexpr std::array<const char*, 7> TutorialAnimations = {
    "activate_tutorial",        "next_tutorial",        "deactivate",       "active_tutorial",
    "activate_tutorial_notext", "next_tutorial_notext", "deactivate_notext"};

} // namespace GameSceneNames
