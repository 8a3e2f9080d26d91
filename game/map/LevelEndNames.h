/*
 * Gathers as constants the names by which the level end and the friends strip find their data.
 * LevelEndNames serves LevelEndScene and StripNames serves FriendsOnLevelScene, which also borrows
 * the character's place from the first. The single names are what the scenes use; the arrays
 * repeat them as lists that can be walked. A changed name therefore has to match the data, and a
 * new one has to be entered in its array too.
 */
#pragma once
// The names the level end and its friends strip look up by a fixed name: layouts, controls,
// skeletons, animations, sounds and texts. The content builder checks them against the data it
// makes; the dialogs' content tests check every control read through the skeleton on four screen
// shapes.

#include "game/scenes/DialogNameList.h"

namespace LevelEndNames
{

// The next three are layout files; in Controls they say which file a control belongs to.
inline constexpr const char* Layout = "levelend.desc";
inline constexpr const char* Stars = "sb_le.desc";
inline constexpr const char* Common = "common2.desc";
inline constexpr const char* Skeleton = "scene_levelend";
inline constexpr const char* AnimationList = "common.ani";

inline constexpr const char* Close = "cmn_button_close";
inline constexpr const char* CloseHl = "cmn_button_close_hl";
// A picture only: the next and large retry buttons wear it, while their own rects say where they
// stand.
inline constexpr const char* Green = "cmn_button_green";
inline constexpr const char* GreenHl = "cmn_button_green_hl";
// Pictures for the share box, which is placed by its two share rects.
inline constexpr const char* CheckboxOn = "cmn_checkbox_on";
inline constexpr const char* CheckboxOff = "cmn_checkbox_off";
inline constexpr const char* MountMedium = "cmn_mount_medium";
inline constexpr const char* MountRibbon = "cmn_mount_ribbon";
// Drawn before the character, and its "on" partner after it, so the character stands between the
// two.
inline constexpr const char* CharacterField = "cmn_character_field";
inline constexpr const char* CharacterFieldOn = "cmn_character_field_on";
// The retry offered after a win, beside the next button; the large one below stands alone after a
// loss.
inline constexpr const char* SmallRetry = "button_retry1";
inline constexpr const char* SmallRetryHl = "button_retry1_hl";
// A button with a label needs four names: a rect for each of its two looks and a text rect for
// each.
inline constexpr const char* Next = "rect_button_next";
inline constexpr const char* NextHl = "rect_button_next_hl";
inline constexpr const char* NextText = "rect_button_next_text";
inline constexpr const char* NextHlText = "rect_button_next_hl_text";
inline constexpr const char* LargeRetry = "rect_button_retry2";
inline constexpr const char* LargeRetryHl = "rect_button_retry2_hl";
inline constexpr const char* LargeRetryText = "rect_button_retry2_text";
inline constexpr const char* LargeRetryHlText = "rect_button_retry2_hl_text";
inline constexpr const char* ShareOn = "rect_checkbox_share_on";
inline constexpr const char* ShareOff = "rect_checkbox_share_off";
inline constexpr const char* UnderScore = "under_score";
inline constexpr const char* Header = "rect_header";
inline constexpr const char* ScoreHeader = "rect_score_header";
inline constexpr const char* Score = "rect_score";
// FriendsOnLevelScene places the character by this name as well, so it concerns more than the
// level end.
inline constexpr const char* Character = "rect_character";
inline constexpr const char* ShareText = "rect_share_text";
inline constexpr const char* Border = "rect_scene_border";
inline constexpr const char* StarMount = "sble_star_mount";
// "sble_star" + 1 to 3.
inline constexpr const char* StarPrefix = "sble_star";
// Drawn straight from the layout's slot with DrawTextureAt and so not listed in Controls.
inline constexpr const char* Sparks = "sparks1";
// "activate_star" + 1 to 3.
inline constexpr const char* StarAnimationPrefix = "activate_star";

// The entries marked false are the ones the scene uses only as button pictures and never to place
// or draw a control. The stars are spelled out here, while the scene joins StarPrefix and a digit,
// so the two must agree.
inline constexpr DialogControl Controls[] = {
    {Common, Close, true},        {Common, CloseHl, true},        {Common, MountMedium, true},
    {Common, MountRibbon, true},  {Common, CharacterField, true}, {Common, CharacterFieldOn, true},
    {Stars, StarMount, true},     {Stars, "sble_star1", true},    {Stars, "sble_star2", true},
    {Stars, "sble_star3", true},  {Layout, Header, true},         {Layout, SmallRetry, true},
    {Layout, SmallRetryHl, true}, {Layout, Next, true},           {Layout, NextHl, true},
    {Layout, NextText, true},     {Layout, NextHlText, true},     {Layout, LargeRetry, true},
    {Layout, LargeRetryHl, true}, {Layout, LargeRetryText, true}, {Layout, LargeRetryHlText, true},
    {Layout, ShareOn, true},      {Layout, ShareOff, true},       {Layout, UnderScore, true},
    {Layout, ScoreHeader, true},  {Layout, Score, true},          {Layout, Character, true},
    {Layout, ShareText, true},    {Layout, Border, true},         {Common, Green, false},
    {Common, GreenHl, false},     {Common, CheckboxOn, false},    {Common, CheckboxOff, false},
};
// Keys for the string table. The last one labels the strip's social button in portrait; the others
// belong to the level end itself.
inline constexpr const char* Texts[] = {"levelend_next",   "levelend_retry", "levelend_complete",
                                        "levelend_failed", "levelend_score", "levelend_share",
                                        "fol_facebook"};
// The results of StarAnimationPrefix plus a digit: with no star shown yet the scene asks for
// "activate_star1".
inline constexpr const char* StarAnimations[] = {"activate_star1", "activate_star2",
                                                 "activate_star3"};
// The first two are the endings that LevelEndScene::GetSoundFileName chooses between for the
// "activate" event.
inline constexpr const char* Sounds[] = {
    "scene_levelend_activate_complete.ogg", "scene_levelend_activate_failed.ogg",
    "scene_levelend_activate_star1.ogg", "scene_levelend_activate_star2.ogg",
    "scene_levelend_activate_star3.ogg"};
// The picture of the sparks slot, named after its attachment.
inline constexpr const char* SparksPicture = "levelend_sparks.png";

} // namespace LevelEndNames

// The friends strip: one skeleton for both screen shapes, a layout file for each, one colours
// file.
namespace StripNames
{

// A layout for each screen shape. The scene picks its strip through its own kStripPortrait and
// kStripLandscape, so a rename here doesn't reach it.
inline constexpr const char* Portrait = "friendsonlevel_v.desc";
inline constexpr const char* Landscape = "friendsonlevel_h.desc";
inline constexpr const char* Colours = "friendsonlevel.colors";
inline constexpr const char* Skeleton = "scene_friendsonlevel";
// Catches the start of a drag, gives the strip's scale, and in landscape gives the lives bar its
// offset.
inline constexpr const char* Border = "rect_fol_border";
// The window the friends scroll in; its extent is what ClampScroll compares with the room needed.
inline constexpr const char* Clip = "rect_fol_clip";
// Two places are enough for any number of friends: their distance is the spacing of the rest.
inline constexpr const char* Friend1 = "rect_fol_friend1";
inline constexpr const char* Friend2 = "rect_fol_friend2";
// Only a place: the picture drawn there is FacebookIcon.
inline constexpr const char* FacebookPlace = "rect_fol_facebook";
inline constexpr const char* FacebookIcon = "cmn_facebook";
// One place shared by the message buttons of all friends.
inline constexpr const char* Message = "fol_button_message";
inline constexpr const char* MessageHl = "fol_button_message_hl";
// The labelled button of the portrait strip; landscape uses the icon button below, which has no
// text rects.
inline constexpr const char* SocialButton = "rect_fol_button_fb";
inline constexpr const char* SocialButtonHl = "rect_fol_button_fb_hl";
inline constexpr const char* SocialButtonText = "rect_fol_button_fb_text";
inline constexpr const char* SocialButtonHlText = "rect_fol_button_fb_hl_text";
inline constexpr const char* SocialIconButton = "fol_button_fb";
inline constexpr const char* SocialIconButtonHl = "fol_button_fb_hl";

// Read through the strip's skeleton, in slot order, the frame first; the builder makes the strip's
// slots from them. The icon's picture is taken from its own control.
inline constexpr const char* Slots[] = {Border,
                                        Clip,
                                        Friend1,
                                        Friend2,
                                        FacebookPlace,
                                        Message,
                                        MessageHl,
                                        SocialButton,
                                        SocialButtonHl,
                                        SocialButtonText,
                                        SocialButtonHlText,
                                        SocialIconButton,
                                        SocialIconButtonHl};

} // namespace StripNames
