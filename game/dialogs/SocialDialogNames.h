/*
 * Gives the dialogs compile-time strings in place of literals, and for each layout a Controls
 * table and a Texts table. A Controls entry ties a control name to its layout file and a flag; a
 * Texts entry is a string table key. Some constants are only prefixes that are completed while the
 * game runs, and the tables hold the finished names, so a prefix and its entries have to change
 * together. MessagesNames and ConnectNames reuse identifiers such as Layout, Common and MiniBall,
 * so names need their namespace where both are in use.
 */
#pragma once
// The names the messages, social connect and notification prompt dialogs look up: their layout
// files, the controls they place, draw and fit texts into, the controls whose pictures they take,
// and their texts. The two other dialogs share one layout and one skeleton.

#include "game/scenes/DialogNameList.h"

namespace MessagesNames
{

inline constexpr const char* Layout = "messages.desc";
inline constexpr const char* Skeleton = "scene_messages";
// The Controls table takes names that start with "sc_" from this file and those that start with
// "cmn_" from Common; the "rect_" names are split between this file and Layout.
inline constexpr const char* Scroll = "scroll.desc";
inline constexpr const char* Common = "common2.desc";

inline constexpr const char* Mount = "cmn_mount";
inline constexpr const char* Clip = "rect_clip";
inline constexpr const char* Row = "rect_row";
inline constexpr const char* TabNormal = "tab";
inline constexpr const char* TabHl = "tab_hl";
// "rect_tab" + place.
inline constexpr const char* TabPlace = "rect_tab";
// Four base names, as many as the places "rect_tab1" to "rect_tab4". The Controls table also lists
// each with "_hl" added, as "mail" and "mail_hl", so a renamed picture needs both entries changed.
inline constexpr const char* TabPictures[] = {"mail", "send", "get", "invite"};
// The select-all box has a separate place for each state. These names share the start
// "rect_checkbox_" with the rows' boxes but are other controls: CheckboxPlace + "on" gives
// "rect_checkbox_on", not this pair.
inline constexpr const char* SelectAllOff = "rect_checkbox_all_off";
inline constexpr const char* SelectAllOn = "rect_checkbox_all_on";
inline constexpr const char* SelectAllText = "rect_checkbox_text";
inline constexpr const char* All = "rect_button_all";
inline constexpr const char* AllHl = "rect_button_all_hl";
// + the size word.
inline constexpr const char* AllText = "rect_all_text_";
// The size words in the Controls table are "short" and "long", giving "rect_all_hl_text_short" and
// "rect_all_hl_text_long". A new size word needs an entry for this prefix and one for AllText.
inline constexpr const char* AllHlText = "rect_all_hl_text_";
inline constexpr const char* AllSign = "button_all_sign";
// A button takes four names: its place and its label's place, each in a normal and an "_hl" form,
// so the label can sit differently while the button is highlighted.
inline constexpr const char* Invite = "rect_button_invite";
inline constexpr const char* InviteHl = "rect_button_invite_hl";
inline constexpr const char* InviteText = "rect_button_invite_text";
inline constexpr const char* InviteHlText = "rect_button_invite_hl_text";
inline constexpr const char* InviteMessage = "rect_text_invite";
inline constexpr const char* Facebook = "rect_facebook";
// The picture comes from the common layout while the place above comes from the dialog's own, so
// the two are separate entries under different files.
inline constexpr const char* FacebookPicture = "cmn_facebook";
// The characters' ball, drawn with its slot's own picture.
inline constexpr const char* MiniBall = "mini_ball";
inline constexpr const char* Blue = "cmn_button_blue";
inline constexpr const char* BlueHl = "cmn_button_blue_hl";
// The parts of a row, drawn moved by the row's offset. The check box picture is
// "cmn_checkbox_" + state and its place "rect_checkbox_" + state.
inline constexpr const char* CheckboxPicture = "cmn_checkbox_";
// The states are "on", "off" and "disabled": for "off" the picture is "cmn_checkbox_off" and the
// place "rect_checkbox_off". A new state needs both entries in the Controls table.
inline constexpr const char* CheckboxPlace = "rect_checkbox_";
// Starts like a state's place but is a complete name of its own, so "tap" must not be used as a
// state.
inline constexpr const char* CheckboxTap = "rect_checkbox_tap";
inline constexpr const char* Avatar = "rect_avatar";
inline constexpr const char* AvatarMount = "avatar_mount";
inline constexpr const char* Level = "rect_level";
inline constexpr const char* Name = "rect_name";
inline constexpr const char* Timer = "rect_timer";
inline constexpr const char* Desc = "rect_desc";
inline constexpr const char* LifeSend = "life_send_sign";
inline constexpr const char* LifeGot = "life_got_sign";
// The scroll bar, from the shared scroll layout.
inline constexpr const char* LowerBorder = "rect_lower_clip_border";
// The line, the thumb and this border each have a place and a picture under different names; the
// Controls table marks the places true and the pictures false.
inline constexpr const char* LowerBorderPicture = "sc_lower_clip_border2";
inline constexpr const char* ScrollLine = "rect_scroll_line";
inline constexpr const char* ScrollLinePicture = "sc_scroll_line";
inline constexpr const char* Thumb = "rect_scroll";
inline constexpr const char* ThumbBottom = "rect_scroll_bottom";
inline constexpr const char* ThumbPicture = "sc_scroll";

// Each entry is the layout file, the control name and a flag. The flag is true down to ThumbBottom
// and false for the rest, which are names taken for their pictures. Names built from a prefix are
// written out whole, since the table is fixed at compile time and cannot follow text joined later.
inline constexpr DialogControl Controls[] = {
    {Common, Mount, true},
    {Common, "cmn_mount_ribbon", true},
    {Common, "cmn_button_close", true},
    {Common, "cmn_button_close_hl", true},
    {Layout, "rect_header", true},
    {Layout, Clip, true},
    {Layout, Row, true},
    {Layout, TabNormal, true},
    {Layout, TabHl, true},
    {Layout, "rect_tab1", true},
    {Layout, "rect_tab2", true},
    {Layout, "rect_tab3", true},
    {Layout, "rect_tab4", true},
    {Layout, "mail", true},
    {Layout, "mail_hl", true},
    {Layout, "send", true},
    {Layout, "send_hl", true},
    {Layout, "get", true},
    {Layout, "get_hl", true},
    {Layout, "invite", true},
    {Layout, "invite_hl", true},
    {Layout, SelectAllOff, true},
    {Layout, SelectAllOn, true},
    {Layout, SelectAllText, true},
    {Layout, All, true},
    {Layout, AllHl, true},
    {Layout, "rect_all_text_short", true},
    {Layout, "rect_all_hl_text_short", true},
    {Layout, "rect_all_text_long", true},
    {Layout, "rect_all_hl_text_long", true},
    {Layout, AllSign, true},
    {Layout, Invite, true},
    {Layout, InviteHl, true},
    {Layout, InviteText, true},
    {Layout, InviteHlText, true},
    {Layout, InviteMessage, true},
    {Layout, Facebook, true},
    {Layout, "rect_character_air", true},
    {Layout, "rect_character_water", true},
    {Layout, MiniBall, true},
    {Layout, "rect_checkbox_on", true},
    {Layout, "rect_checkbox_off", true},
    {Layout, "rect_checkbox_disabled", true},
    {Layout, CheckboxTap, true},
    {Layout, Avatar, true},
    {Layout, AvatarMount, true},
    {Layout, Level, true},
    {Layout, Name, true},
    {Layout, Timer, true},
    {Layout, Desc, true},
    {Layout, LifeSend, true},
    {Layout, LifeGot, true},
    {Layout, "rect_scene_border", true},
    {Scroll, LowerBorder, true},
    {Scroll, ScrollLine, true},
    {Scroll, Thumb, true},
    {Scroll, ThumbBottom, true},
    {Scroll, LowerBorderPicture, false},
    {Scroll, ScrollLinePicture, false},
    {Scroll, ThumbPicture, false},
    {Common, "cmn_checkbox_on", false},
    {Common, "cmn_checkbox_off", false},
    {Common, "cmn_checkbox_disabled", false},
    {Common, "cmn_button_green", false},
    {Common, "cmn_button_green_hl", false},
    {Common, Blue, false},
    {Common, BlueHl, false},
    {Common, FacebookPicture, false},
};
// The headers and the "messages_all_" texts come in four kinds: send, ask, inbox and invite. The
// tab pictures use other words, mail, send, get and invite, so a picture name cannot be added to a
// text prefix to form a key.
inline constexpr const char* Texts[] = {
    "messages_header_send",   "messages_header_ask",  "messages_header_inbox",
    "messages_header_invite", "messages_all_send",    "messages_all_ask",
    "messages_all_inbox",     "messages_all_invite",  "messages_all_label",
    "messages_invite_button", "messages_invite_text", "messages_send",
    "messages_accept",
};

} // namespace MessagesNames

// The social connect dialog and the notification prompt, over one layout.
namespace ConnectNames
{

// Both dialogs read this one layout, so a change to a shared name here reaches the two of them.
inline constexpr const char* Layout = "fbconnect.desc";
inline constexpr const char* Common = "common2.desc";
inline constexpr const char* Skeleton = "scene_fbconnect";

inline constexpr const char* Field = "cmn_character_field";
inline constexpr const char* Tape = "tape";
// The characters' ball, drawn with its slot's own picture.
inline constexpr const char* MiniBall = "mini_ball";
// Runs parallel to DescTexts: index 0 is "rect_desc_line1" here and "fbconnect_message1" there.
// Keep both arrays the same length and in the same order.
inline constexpr const char* DescLines[] = {"rect_desc_line1", "rect_desc_line2",
                                            "rect_desc_line3"};
inline constexpr const char* DescTexts[] = {"fbconnect_message1", "fbconnect_message2",
                                            "fbconnect_message3"};
inline constexpr const char* DiamondsNumber = "rect_diamonds_num";
inline constexpr const char* Diamond = "rect_diamond";
// Listed under Layout in the Controls table, unlike the other "cmn_" names there, which are under
// Common; the prefix alone does not tell the file.
inline constexpr const char* DiamondPicture = "cmn_diamond";
inline constexpr const char* SocialButtonRect = "rect_button_facebook";
inline constexpr const char* SocialButtonHl = "rect_button_facebook_hl";
inline constexpr const char* SocialText = "rect_button_facebook_text";
inline constexpr const char* SocialHlText = "rect_button_facebook_hl_text";
inline constexpr const char* Yes = "rect_button_yes";
inline constexpr const char* YesHl = "rect_button_yes_hl";
inline constexpr const char* YesText = "rect_button_yes_text";
inline constexpr const char* YesHlText = "rect_button_yes_hl_text";
// The notification prompt has its own tape and a single text line, where the connect dialog has
// Tape and three lines.
inline constexpr const char* NotificationTape = "rect_notifications_tape";
inline constexpr const char* NotificationLine = "rect_notifications_desc_line";

// Holds the controls of both dialogs together because they share the layout. As in the messages
// table, the entries marked false stand at the end and are pictures.
inline constexpr DialogControl Controls[] = {
    {Common, "cmn_mount", true},
    {Common, "cmn_mount_ribbon", true},
    {Common, "cmn_button_close", true},
    {Common, "cmn_button_close_hl", true},
    {Layout, "rect_header", true},
    {Common, Field, true},
    {Layout, Tape, true},
    {Layout, "rect_character_air", true},
    {Layout, "rect_character_water", true},
    {Layout, MiniBall, true},
    {Layout, "rect_desc_line1", true},
    {Layout, "rect_desc_line2", true},
    {Layout, "rect_desc_line3", true},
    {Layout, DiamondsNumber, true},
    {Layout, Diamond, true},
    {Layout, SocialButtonRect, true},
    {Layout, SocialButtonHl, true},
    {Layout, SocialText, true},
    {Layout, SocialHlText, true},
    {Layout, "rect_facebook", true},
    {Layout, Yes, true},
    {Layout, YesHl, true},
    {Layout, YesText, true},
    {Layout, YesHlText, true},
    {Layout, NotificationTape, true},
    {Layout, NotificationLine, true},
    {Layout, "rect_scene_border", true},
    {Layout, DiamondPicture, false},
    {Common, "cmn_facebook", false},
    {Common, "cmn_button_blue", false},
    {Common, "cmn_button_blue_hl", false},
    {Common, "cmn_button_green", false},
    {Common, "cmn_button_green_hl", false},
};
// The three message keys repeat DescTexts as literals, so a renamed key has to be changed in both
// arrays.
inline constexpr const char* Texts[] = {
    "fol_facebook",
    "fbconnect_header",
    "fbconnect_message1",
    "fbconnect_message2",
    "fbconnect_message3",
    "notification_request_ok",
    "notification_request_header",
    "notification_request_text",
};

} // namespace ConnectNames

namespace DialogNames
{

// Pictures drawn on a layout slot by the slot's attachment name rather than through a control.
inline constexpr const char* SlotPictures[] = {"mini_ball.png"};

} // namespace DialogNames
