/*
 * Holds the booster selection's resource names as compile-time strings, together with tables that
 * gather them for checking. The scene's code uses the single constants to place buttons, draw
 * controls and start animations, while the arrays at the end list names for code that walks
 * through them. A name is matched as text against the game's data, so a changed value needs the
 * same change in that data. Being inline, each constant has one definition, however many source
 * files include the header.
 */
#pragma once
// The names the booster selection looks up by a fixed name: its layout files and controls, its
// skeleton with its extra animations, its character and its texts. It joins the dialogs' name
// list, so the builder checks them and the content tests check every control's slot.

#include "game/scenes/DialogNameList.h"

namespace SelectBoosterNames
{

// These carry the .desc ending, while the scene's constructor lists the same three files in
// DescNames without it. Renaming a file means changing both places.
inline constexpr const char* Layout = "selectbooster.desc";
inline constexpr const char* Stars = "sb_le.desc";
inline constexpr const char* Common = "common2.desc";
inline constexpr const char* Skeleton = "scene_selectbooster";
inline constexpr const char* AnimationList = "common.ani";
// Played when the video button is clicked while no start booster is unlocked. BoosterAfterVideo is
// played after a rewarded video, and Active is queued behind either one, so the layout returns to
// it.
inline constexpr const char* VideoLockClick = "video_lock_click";
inline constexpr const char* BoosterAfterVideo = "booster_after_video";
inline constexpr const char* Active = "active";
inline constexpr const char* Character = "character_fire";
inline constexpr const char* CharacterAnimation = "active_selectbooster";
// Serves both as the file to load and as the key under which the scene then looks for the loaded
// music.
inline constexpr const char* MenuMusic = "music_menu.ogg";
// Stands in for a friend's picture when no texture named after the friend's id is found.
inline constexpr const char* DefaultAvatar = "avatar.png";

// Button names come in pairs, the plain one and the one ending in Hl, and the scene passes both to
// the same call. A new button therefore needs both names, and a labelled one needs a text rect for
// each state as well.
inline constexpr const char* Close = "cmn_button_close";
inline constexpr const char* CloseHl = "cmn_button_close_hl";
inline constexpr const char* Green = "cmn_button_green";
inline constexpr const char* GreenHl = "cmn_button_green_hl";
inline constexpr const char* Blue = "cmn_button_blue";
inline constexpr const char* BlueHl = "cmn_button_blue_hl";
inline constexpr const char* MountMedium = "cmn_mount_medium";
inline constexpr const char* MountRibbon = "cmn_mount_ribbon";
inline constexpr const char* CharacterField = "cmn_character_field";
inline constexpr const char* CharacterFieldOn = "cmn_character_field_on";
inline constexpr const char* Play = "rect_button_play";
inline constexpr const char* PlayHl = "rect_button_play_hl";
inline constexpr const char* PlayText = "rect_button_play_text";
inline constexpr const char* PlayHlText = "rect_button_play_hl_text";
inline constexpr const char* Video = "rect_button_video";
inline constexpr const char* VideoHl = "rect_button_video_hl";
inline constexpr const char* VideoText = "rect_button_video_text";
inline constexpr const char* VideoHlText = "rect_button_video_hl_text";
inline constexpr const char* LevelMount = "level_mount";
inline constexpr const char* Header = "rect_header";
inline constexpr const char* TargetIcon = "rect_target_icon";
inline constexpr const char* TargetIconMount = "target_icon_mount";
// The digit follows the score threshold: 1 for CompleteScore, 2 for SilverScore and 3 for
// GoldScore. The scene draws at most one of the three, and none when the target is a friend's
// score.
inline constexpr const char* TargetStar1 = "target_star1";
inline constexpr const char* TargetStar2 = "target_star2";
inline constexpr const char* TargetStar3 = "target_star3";
inline constexpr const char* TargetHeader = "rect_target_header";
inline constexpr const char* TargetText = "rect_target_text";
inline constexpr const char* Booster = "rect_booster";
inline constexpr const char* BoosterText = "rect_booster_text";
inline constexpr const char* CharacterPlace = "rect_character";
inline constexpr const char* Border = "rect_scene_border";
inline constexpr const char* StarMount = "sble_star_mount";
// "sble_star" + 1 to 3.
inline constexpr const char* StarPrefix = "sble_star";

// Each row joins a layout file with a control name and a flag. The four rows marked false are the
// green and blue textures, which the scene only hands to SetButtonTextures and does not place by
// their own rect. The three star names are written out here, while the scene builds them from
// StarPrefix, as in "sble_star" + "2"; a new prefix has to be entered in both places.
inline constexpr DialogControl Controls[] = {
    {Common, Close, true},
    {Common, CloseHl, true},
    {Common, MountMedium, true},
    {Common, MountRibbon, true},
    {Common, CharacterField, true},
    {Common, CharacterFieldOn, true},
    {Stars, StarMount, true},
    {Stars, "sble_star1", true},
    {Stars, "sble_star2", true},
    {Stars, "sble_star3", true},
    {Layout, Play, true},
    {Layout, PlayHl, true},
    {Layout, PlayText, true},
    {Layout, PlayHlText, true},
    {Layout, Video, true},
    {Layout, VideoHl, true},
    {Layout, VideoText, true},
    {Layout, VideoHlText, true},
    {Layout, "rect_button_play_alone", true},
    {Layout, "rect_button_play_alone_hl", true},
    {Layout, "rect_button_play_alone_text", true},
    {Layout, "rect_button_play_alone_hl_text", true},
    {Layout, LevelMount, true},
    {Layout, Header, true},
    {Layout, TargetIcon, true},
    {Layout, TargetIconMount, true},
    {Layout, TargetStar1, true},
    {Layout, TargetStar2, true},
    {Layout, TargetStar3, true},
    {Layout, TargetHeader, true},
    {Layout, TargetText, true},
    {Layout, Booster, true},
    {Layout, BoosterText, true},
    {Layout, CharacterPlace, true},
    {Layout, Border, true},
    {Common, Green, false},
    {Common, GreenHl, false},
    {Common, Blue, false},
    {Common, BlueHl, false},
};
inline constexpr const char* Texts[] = {"selectbooster_play", "selectbooster_video",
                                        "selectbooster_target"};
inline constexpr const char* ExtraAnimations[] = {VideoLockClick, BoosterAfterVideo};
// The scene does not read this array when it draws: it takes the description key from
// BoosterDescKeys by booster id, so the order here does not decide which text appears.
inline constexpr const char* BoosterTexts[] = {"start_booster_1_lightning_desc",
                                               "start_booster_2_lightnings_desc",
                                               "start_booster_3_lightnings_desc"};

} // namespace SelectBoosterNames
