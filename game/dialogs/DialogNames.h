/*
 * Binds each dialog's scene to the names its data must contain, in tables fixed at compile time. A
 * namespace per dialog holds string constants and gathers them into Controls, whose rows give a
 * layout file, a control name and a flag for reading through the skeleton, and into Texts, the
 * string keys. The Dialogs table at the end joins those lists to a skeleton, an .ani file and a
 * lambda that fetches the scene only when called. The dialog namespaces reuse names such as Layout
 * and Controls, so opening two of them in one scope makes those names ambiguous.
 */
#pragma once
// The names the dialogs look up by a fixed name: their layout files, the controls they place,
// draw and fit texts into, the controls whose pictures they take, their layout skeletons and their
// texts. While a dialog plays its layout skeleton every control it reads comes from the
// same-named slot, so each control marked as read through the skeleton has a slot there. The
// content builder checks all of them against the data it makes, and its tests check each slot on
// four screen shapes.

#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/BoosterInfoScene.h"
#include "game/dialogs/ContinueGameScene.h"
#include "game/dialogs/CreditsScene.h"
#include "game/dialogs/DailyBonusScene.h"
#include "game/dialogs/FacebookConnectScene.h"
#include "game/dialogs/LocalNotificationScene.h"
#include "game/dialogs/MessagesScene.h"
#include "game/dialogs/PauseGameScene.h"
#include "game/dialogs/QuitGameScene.h"
#include "game/dialogs/RateGameScene.h"
#include "game/dialogs/RefillLivesScene.h"
#include "game/dialogs/SelectBoosterNames.h"
#include "game/dialogs/SelectBoosterScene.h"
#include "game/dialogs/SettingsScene.h"
#include "game/dialogs/SocialDialogNames.h"
#include "game/dialogs/SpecialOfferScene.h"
#include "game/dialogs/StoreDialogNames.h"
#include "game/dialogs/WheelOfFortuneScene.h"
#include "game/map/LevelEndNames.h"
#include "game/play/AlchemyLogNames.h"
#include "game/scenes/DialogNameList.h"
#include "game/scenes/SceneManager.h"
#include "game/values/SceneId.h"

namespace PauseNames
{

// Written with its extension, unlike the entries of a scene's DescNames, where
// FacebookConnectScene pushes "common2" and "fbconnect" bare.
inline constexpr const char* Layout = "pause.desc";
// The Dialogs row pairs this skeleton with "game_scenes.ani"; the other dialogs named in this
// header use "common.ani", so a row copied from one of them needs its animation file changed too.
inline constexpr const char* Skeleton = "scene_pause";
// A button with a label takes four rects: the button, its Hl form, and a text rect for each of the
// two, so the label can be placed and sized separately for both.
inline constexpr const char* Resume = "rect_button_resume";
inline constexpr const char* ResumeHl = "rect_button_resume_hl";
inline constexpr const char* ResumeText = "rect_button_resume_text";
inline constexpr const char* ResumeHlText = "rect_button_resume_hl_text";
// Replay and Map have no text rects and no keys in Texts, so a label for either would need a rect,
// a Controls row and a key.
inline constexpr const char* Replay = "button_replay";
inline constexpr const char* ReplayHl = "button_replay_hl";
inline constexpr const char* Map = "button_map";
inline constexpr const char* MapHl = "button_map_hl";

// The flag decides whether a row becomes a slot of the skeleton. Of these 17 rows the first 15 are
// true and give 15 slots in this order; the two green rows are false because only their pictures
// are taken, so they get none. Moving a true row changes the slot order the builder makes.
inline constexpr DialogControl Controls[] = {
    {DialogNames::Common, DialogNames::MountRibbon, true},
    {Layout, DialogNames::Header, true},
    {Layout, Resume, true},
    {Layout, ResumeHl, true},
    {Layout, ResumeText, true},
    {Layout, ResumeHlText, true},
    {Layout, Replay, true},
    {Layout, ReplayHl, true},
    {Layout, Map, true},
    {Layout, MapHl, true},
    {Layout, DialogNames::SoundToggle, true},
    {Layout, DialogNames::SoundToggleHl, true},
    {Layout, DialogNames::MusicToggle, true},
    {Layout, DialogNames::MusicToggleHl, true},
    {Layout, DialogNames::SceneBorder, true},
    {DialogNames::Common, DialogNames::Green, false},
    {DialogNames::Common, DialogNames::GreenHl, false},
};
// String table keys, not the words themselves. The resume key serves both ResumeText and
// ResumeHlText, so two text rects need just one entry.
inline constexpr const char* Texts[] = {"pause_header", "pause_resume"};

} // namespace PauseNames

namespace SettingsNames
{

// This namespace has no Skeleton constant: the name "scene_settings" stands directly in the
// Dialogs row and has to be changed there.
inline constexpr const char* Layout = "settings.desc";
// The full-screen check box takes the row the layout names after push notifications.
inline constexpr const char* PushOn = "rect_button_push_on";
// On and off are separate rects with a slot each, so the two forms of the check box can differ in
// place or size.
inline constexpr const char* PushOff = "rect_button_push_off";
inline constexpr const char* PushText = "rect_push_text";

// Thirteen rows become slots. The two check box pictures at the end come from the common file and
// are false: they are drawn into places such as PushOn and PushOff and have no place of their own
// in the skeleton.
inline constexpr DialogControl Controls[] = {
    {DialogNames::Common, DialogNames::MountMedium, true},
    {DialogNames::Common, DialogNames::MountRibbon, true},
    {DialogNames::Common, DialogNames::Close, true},
    {DialogNames::Common, DialogNames::CloseHl, true},
    {Layout, DialogNames::Header, true},
    {Layout, DialogNames::SoundToggle, true},
    {Layout, DialogNames::SoundToggleHl, true},
    {Layout, DialogNames::MusicToggle, true},
    {Layout, DialogNames::MusicToggleHl, true},
    {Layout, PushOn, true},
    {Layout, PushOff, true},
    {Layout, PushText, true},
    {Layout, DialogNames::SceneBorder, true},
    {DialogNames::Common, DialogNames::CheckboxOn, false},
    {DialogNames::Common, DialogNames::CheckboxOff, false},
};
// The list goes beyond labels that have a rect: "credits_version" is also a key of the credits
// dialog, so renaming it means changing both lists, and the two mailto keys match no control in
// Controls.
inline constexpr const char* Texts[] = {"settings_header", "settings_fullscreen", "settings_push",
                                        "credits_version", "mailto_subject",      "mailto_body"};

} // namespace SettingsNames

namespace QuitNames
{

// As with the settings, the skeleton's name, "scene_quitgame", is written only in the Dialogs row.
inline constexpr const char* Layout = "quitgame.desc";
inline constexpr const char* Question = "rect_question_text";
// Yes and No each follow the four-rect pattern of button, Hl button, text and Hl text, and the two
// groups must stay complete, since Controls lists all eight as slots.
inline constexpr const char* Yes = "rect_button_yes";
inline constexpr const char* YesHl = "rect_button_yes_hl";
inline constexpr const char* YesText = "rect_button_yes_text";
inline constexpr const char* YesHlText = "rect_button_yes_hl_text";
inline constexpr const char* No = "rect_button_no";
inline constexpr const char* NoHl = "rect_button_no_hl";
inline constexpr const char* NoText = "rect_button_no_text";
inline constexpr const char* NoHlText = "rect_button_no_hl_text";

// Fifteen slots, then two picture-only rows. The green pair is listed once although there are two
// labelled buttons, because a picture row names a control to take a picture from and not a place
// where it is drawn.
inline constexpr DialogControl Controls[] = {
    {DialogNames::Common, DialogNames::MountMedium, true},
    {DialogNames::Common, DialogNames::MountRibbon, true},
    {DialogNames::Common, DialogNames::Close, true},
    {DialogNames::Common, DialogNames::CloseHl, true},
    {Layout, DialogNames::Header, true},
    {Layout, Question, true},
    {Layout, Yes, true},
    {Layout, YesHl, true},
    {Layout, YesText, true},
    {Layout, YesHlText, true},
    {Layout, No, true},
    {Layout, NoHl, true},
    {Layout, NoText, true},
    {Layout, NoHlText, true},
    {Layout, DialogNames::SceneBorder, true},
    {DialogNames::Common, DialogNames::Green, false},
    {DialogNames::Common, DialogNames::GreenHl, false},
};
// One key per label: "quitgame_yes" covers YesText and YesHlText, and "quitgame_no" covers the
// matching No rects.
inline constexpr const char* Texts[] = {"quitgame_header", "quitgame_question", "quitgame_yes",
                                        "quitgame_no"};

} // namespace QuitNames

namespace DailyBonusNames
{

// The cells, mounts and plus signs in Controls are written there as literals with this file, so
// renaming one in the layout means changing its row, not a constant here.
inline constexpr const char* Layout = "dailybonus.desc";
// The skeleton's name is also the beginning of ClaimSound below, but as a separate literal.
inline constexpr const char* Skeleton = "scene_dailybonus";
// The large panel, shared in common2.desc.
inline constexpr const char* Mount = "cmn_mount";
inline constexpr const char* Desc = "rect_desc";
// Claim and its three companions are the one labelled button of this dialog; the day cells are
// separate rects in Controls.
inline constexpr const char* Claim = "rect_button_claim";
inline constexpr const char* ClaimHl = "rect_button_claim_hl";
inline constexpr const char* ClaimText = "rect_button_claim_text";
inline constexpr const char* ClaimHlText = "rect_button_claim_hl_text";
// The claim's own animation: only its end finishes a claim.
inline constexpr const char* ClaimAnimation = "obtaining_item";
// The name is Skeleton, an underscore, ClaimAnimation and ".ogg" put together: "scene_dailybonus"
// + "_" + "obtaining_item" + ".ogg". It is spelled out whole, so renaming the skeleton or the
// animation does not carry over to it.
inline constexpr const char* ClaimSound = "scene_dailybonus_obtaining_item.ogg";

// The places of the shipped cycle's seven days, then day 1's cell, which the scene moves onto each
// day. The builder checks the cycle in "gameplay.desc" against the places on its own.
inline constexpr DialogControl Controls[] = {
    {DialogNames::Common, Mount, true},
    {DialogNames::Common, DialogNames::MountRibbon, true},
    {DialogNames::Common, DialogNames::Close, true},
    {DialogNames::Common, DialogNames::CloseHl, true},
    {Layout, DialogNames::Header, true},
    {Layout, Desc, true},
    {Layout, Claim, true},
    {Layout, ClaimHl, true},
    {Layout, ClaimText, true},
    {Layout, ClaimHlText, true},
    {Layout, "rect_bonus1", true},
    {Layout, "rect_bonus2", true},
    {Layout, "rect_bonus3", true},
    {Layout, "rect_bonus4", true},
    {Layout, "rect_bonus5", true},
    {Layout, "rect_bonus6", true},
    {Layout, "rect_bonus7", true},
    {Layout, "rect_bonus7_big", true},
    {Layout, "rect_bonus1_active", true},
    {Layout, "rect_bonus1_ani", true},
    {Layout, "rect_bonus_num", true},
    {Layout, "rect_bonus_num_ani", true},
    {Layout, "mount_assigned", true},
    {Layout, "mount_complete", true},
    {Layout, "mount_active", true},
    {Layout, "mount_active_hl", true},
    {Layout, "mount_active_glow", true},
    {Layout, "mount_assigned_big", true},
    {Layout, "mount_complete_big", true},
    {Layout, "mount_active_big", true},
    {Layout, "mount_active_hl_big", true},
    {Layout, "mount_active_glow_big", true},
    {Layout, "plus", true},
    {Layout, "plus_ani", true},
    {Layout, DialogNames::SceneBorder, true},
    {DialogNames::Common, DialogNames::Green, false},
    {DialogNames::Common, DialogNames::GreenHl, false},
};
// The keys cover the header, the claim label and one description. The day numbers have rects in
// Controls but no key here.
inline constexpr const char* Texts[] = {"dailybonus_header", "dailybonus_claim",
                                        "dailybonus_desc_complete"};

} // namespace DailyBonusNames

namespace CreditsNames
{

// The skeleton, "scene_credits", is named only in the Dialogs row.
inline constexpr const char* Layout = "credits.desc";
// Clip, TextLine and Version are rects the scene reads through its skeleton, so each must keep its
// true row below; with the flag false the builder would make no slot for it.
inline constexpr const char* Clip = "rect_clip";
inline constexpr const char* TextLine = "rect_text_line";
inline constexpr const char* Version = "rect_version";

// All nine rows are true. The dialog has no labelled button and so lists no green pictures, which
// makes its slot count equal to its row count.
inline constexpr DialogControl Controls[] = {
    {DialogNames::Common, DialogNames::MountMedium, true},
    {DialogNames::Common, DialogNames::MountRibbon, true},
    {DialogNames::Common, DialogNames::Close, true},
    {DialogNames::Common, DialogNames::CloseHl, true},
    {Layout, DialogNames::Header, true},
    {Layout, Clip, true},
    {Layout, TextLine, true},
    {Layout, Version, true},
    {Layout, DialogNames::SceneBorder, true},
};
// "credits_version" is listed by the settings dialog as well, so the string has to stay while
// either of them uses it.
inline constexpr const char* Texts[] = {"credits_header", "credits_version"};

} // namespace CreditsNames

namespace RateNames
{

// Three layout files feed this dialog: this one for its places, the common one for shared panels
// and buttons, and Resources for the diamond picture.
inline constexpr const char* Layout = "rate.desc";
inline constexpr const char* Skeleton = "scene_rate";
// Only the DiamondPicture row uses this file. Listing that picture under Layout would make the
// builder look for it in the wrong file.
inline constexpr const char* Resources = "resources.desc";
// The button has one pair of rects but two sets of labels, rate and survey; no survey button rect
// is listed, so both wordings belong to these places.
inline constexpr const char* Button = "rect_button_rate";
inline constexpr const char* ButtonHl = "rect_button_rate_hl";
inline constexpr const char* ButtonText = "rect_button_rate_text";
inline constexpr const char* ButtonHlText = "rect_button_rate_hl_text";
// The survey's label has rects of its own because it shares the button with the award text, which
// has AwardText and AwardHlText beside it.
inline constexpr const char* SurveyText = "rect_button_survey_text";
inline constexpr const char* SurveyHlText = "rect_button_survey_hl_text";
inline constexpr const char* AwardText = "rect_survey_award_text";
inline constexpr const char* AwardHlText = "rect_survey_award_hl_text";
inline constexpr const char* Description = "rect_desc";
// The places of the two characters. They are rects with slots, while WaterCharacter and
// AirCharacter below are no controls and have no row in Controls.
inline constexpr const char* AirPlace = "rect_character_air";
inline constexpr const char* WaterPlace = "rect_character_water";
// Place and picture are kept apart: this rect has a slot and says where, and DiamondPicture is a
// control that says what is drawn. FacebookConnectScene::Draw uses such a pair as
// DrawControlColored(DiamondPicture, Diamond).
inline constexpr const char* Diamond = "rect_diamond";
inline constexpr const char* DiamondPicture = "cmn_diamond";
// A decoration slot drawn with its attachment's own picture.
inline constexpr const char* Ball = "mini_ball";
// A picture file name with its extension, while Ball is the slot's name without one; the two are
// not interchangeable.
inline constexpr const char* BallPicture = "mini_ball.png";
inline constexpr const char* WaterCharacter = "character_water";
inline constexpr const char* AirCharacter = "character_air";
// One animation name serves both characters, so each of them has to have an animation called this.
inline constexpr const char* CharacterAnimation = "invite_friends";

// Twenty-one rows, 18 of them slots. The last three only lend pictures, and the diamond's comes
// from Resources and not from the common file, although its name begins with "cmn_" like many
// names there.
inline constexpr DialogControl Controls[] = {
    {DialogNames::Common, DialogNames::MountMedium, true},
    {DialogNames::Common, DialogNames::MountRibbon, true},
    {DialogNames::Common, DialogNames::Close, true},
    {DialogNames::Common, DialogNames::CloseHl, true},
    {Layout, DialogNames::Header, true},
    {Layout, Button, true},
    {Layout, ButtonHl, true},
    {Layout, ButtonText, true},
    {Layout, ButtonHlText, true},
    {Layout, SurveyText, true},
    {Layout, SurveyHlText, true},
    {Layout, AwardText, true},
    {Layout, AwardHlText, true},
    {Layout, Description, true},
    {Layout, AirPlace, true},
    {Layout, WaterPlace, true},
    {Layout, Diamond, true},
    {Layout, DialogNames::SceneBorder, true},
    {DialogNames::Common, DialogNames::Green, false},
    {DialogNames::Common, DialogNames::GreenHl, false},
    {Resources, DiamondPicture, false},
};
// Two sets of three, each with a header, a description and a button label: the first row for
// rating, the second for the survey. Adding a text to one wording usually means a partner in the
// other.
inline constexpr const char* Texts[] = {"rate_header",   "rate_desc",   "rate_button",
                                        "survey_header", "survey_desc", "survey_button"};

} // namespace RateNames

namespace ContinueNames
{

// The places are read from here; the button and panel pictures come from the common file and the
// diamond from Resources.
inline constexpr const char* Layout = "continue.desc";
inline constexpr const char* Skeleton = "scene_continue";
inline constexpr const char* Resources = "resources.desc";
// The continue button carries two texts, its label and its price, so it takes six rects: the
// button and its Hl form, and a rect in each form for both texts.
inline constexpr const char* Continue = "rect_button_continue";
inline constexpr const char* ContinueHl = "rect_button_continue_hl";
inline constexpr const char* ContinueText = "rect_button_continue_text";
inline constexpr const char* ContinueHlText = "rect_button_continue_hl_text";
inline constexpr const char* PriceText = "rect_price_text";
inline constexpr const char* PriceHlText = "rect_price_hl_text";
// The small wheel's place: the button and the wheel drawn into it.
inline constexpr const char* Wheel = "rect_button_wheel";
// The picture, which belongs to the common file and has a false row. CharacterFieldPlace is the
// rect it fills, which has a true row and a slot.
inline constexpr const char* CharacterField = "cmn_character_field";
inline constexpr const char* CharacterFieldPlace = "rect_character_field";
inline constexpr const char* ProgressHeader = "rect_progress_header";
// The goal slots are "rect_goal_mount" + 1..4; the counter and the tick lie about the first.
inline constexpr const char* GoalMount = "rect_goal_mount";
// The same string as GoalMount with "1" added, kept as its own constant because the first slot is
// the reference from which the counter and the tick get their distance.
inline constexpr const char* GoalMount1 = "rect_goal_mount1";
inline constexpr const char* GoalNumber = "rect_goal_num";
inline constexpr const char* GoalTick = "rect_goal_tick";
// Only the first booster's rect is named, and it is the only booster slot this dialog's skeleton
// gets.
inline constexpr const char* Booster = "rect_booster1";
inline constexpr const char* Diamond = "rect_diamond";
// Taken from "resources.desc"; the Diamond rect above supplies the place.
inline constexpr const char* DiamondPicture = "cmn_diamond";
inline constexpr const char* Tutorial = "rect_tutorial";
// Decoration slots of the layout skeleton, drawn with their attachments' own pictures.
inline constexpr const char* Lights[] = {
    "magic_light_crop", "circle_white",  "circle_white4", "circle_white5",
    "circle_white6",    "circle_white7", "circle_white2", "circle_white3",
};
// Eight light slots share these two files, so replacing one file changes several lights at once.
// The order does not pair with Lights, whose slots carry their own attachments.
inline constexpr const char* LightPictures[] = {"magic_light_crop.png", "circle_white.png"};

// Twenty-eight rows, of which 24 are slots. The four goal slots are written as literals, because
// GoalMount is just the prefix and names no control by itself; a fifth goal would need a row here
// as well as a rect in the layout. The last four rows lend pictures: the green pair, the character
// field and the diamond.
inline constexpr DialogControl Controls[] = {
    {DialogNames::Common, DialogNames::MountMedium, true},
    {DialogNames::Common, DialogNames::MountRibbon, true},
    {DialogNames::Common, DialogNames::Close, true},
    {DialogNames::Common, DialogNames::CloseHl, true},
    {Layout, DialogNames::Header, true},
    {Layout, Continue, true},
    {Layout, ContinueHl, true},
    {Layout, ContinueText, true},
    {Layout, ContinueHlText, true},
    {Layout, PriceText, true},
    {Layout, PriceHlText, true},
    {Layout, Wheel, true},
    {Layout, CharacterFieldPlace, true},
    {Layout, ProgressHeader, true},
    {Layout, "rect_goal_mount1", true},
    {Layout, "rect_goal_mount2", true},
    {Layout, "rect_goal_mount3", true},
    {Layout, "rect_goal_mount4", true},
    {Layout, GoalNumber, true},
    {Layout, GoalTick, true},
    {Layout, Booster, true},
    {Layout, Diamond, true},
    {Layout, Tutorial, true},
    {Layout, DialogNames::SceneBorder, true},
    {DialogNames::Common, DialogNames::Green, false},
    {DialogNames::Common, DialogNames::GreenHl, false},
    {DialogNames::Common, CharacterField, false},
    {Resources, DiamondPicture, false},
};
// Moves and time come in pairs, "continue_refillmoves" with "continue_refilltime" and
// "continue_outofmoves" with "continue_outoftime", so a change to one wording usually concerns its
// partner.
inline constexpr const char* Texts[] = {
    "continue_play_ingame", "continue_play",      "continue_refillmoves", "continue_refilltime",
    "continue_outofmoves",  "continue_outoftime", "continue_progress",
};

} // namespace ContinueNames

namespace WheelNames
{

// Besides the places, this file also holds the yellow, gray and sector pictures, whose rows name
// it in place of the common file.
inline constexpr const char* Layout = "wheel.desc";
inline constexpr const char* Resources = "resources.desc";
// The layout skeleton is also the wheel itself.
inline constexpr const char* Skeleton = "scene_wheel";
// RotateLoop and RotateEnd are animation names, not controls, so they have no rows in Controls.
inline constexpr const char* RotateLoop = "rotate_loop";
inline constexpr const char* RotateEnd = "rotate_end";
// Start and stop have separate text rects, but only stop has button rects, so both labels belong
// to this one button.
inline constexpr const char* Stop = "rect_button_stop";
inline constexpr const char* StopHl = "rect_button_stop_hl";
inline constexpr const char* StopText = "rect_stop_text";
inline constexpr const char* StopHlText = "rect_stop_hl_text";
// The gray form has a single text rect and a single picture, with no Hl partner for either, unlike
// the stop, start and yellow names.
inline constexpr const char* StopGrayText = "rect_stop_gray_text";
inline constexpr const char* StartText = "rect_start_text";
inline constexpr const char* StartHlText = "rect_start_hl_text";
// The number has an Hl rect too, so it can be placed anew along with the rest of the button's Hl
// form, whereas the diamond beside it has just one rect.
inline constexpr const char* DiamondNumber = "rect_diamond_num";
inline constexpr const char* DiamondNumberHl = "rect_diamond_num_hl";
// The second button follows the usual four-rect pattern and has the key "wheel_togame" for both of
// its text rects.
inline constexpr const char* ToGame = "rect_button_togame";
inline constexpr const char* ToGameHl = "rect_button_togame_hl";
inline constexpr const char* ToGameText = "rect_button_togame_text";
inline constexpr const char* ToGameHlText = "rect_button_togame_hl_text";
inline constexpr const char* Diamond = "rect_diamond";
inline constexpr const char* DiamondPicture = "cmn_diamond";
// The "cmn_" prefix does not tell which file a control is in: the yellow and gray buttons are
// listed under this dialog's own layout, while the green ones are in the common file.
inline constexpr const char* Yellow = "cmn_button_yellow";
inline constexpr const char* YellowHl = "cmn_button_yellow_hl";
inline constexpr const char* Gray = "cmn_button_gray";
// The slot that sizes the wheel; the turning sectors and reward pictures; the still hub with
// the pointer.
inline constexpr const char* Wheel = "rect_wheel";
// The same string as SectorPicture, used for a different thing: here it names a slot of the
// skeleton, there a control of "wheel.desc". Renaming one in the data does not rename the other.
inline constexpr const char* Sector = "wheel_sector";
inline constexpr const char* Image = "rect_wheel_image";
// Sector, Image and Centre are parts of the wheel's own skeleton and have no slot rows in
// Controls. Of the wheel's names, only the Wheel rect that sizes it is listed as one.
inline constexpr const char* Centre = "wheel_center";
// The control whose picture every sector shows.
inline constexpr const char* SectorPicture = "wheel_sector";
// "wheel_reward" + type + ".png".
inline constexpr const char* RewardPicture = "wheel_reward";

// Twenty-seven rows, the first 20 of them slots. The other seven lend pictures from three files:
// green from the common one, yellow, gray and the sector from "wheel.desc", and the diamond from
// Resources. There is no panel row here apart from the ribbon.
inline constexpr DialogControl Controls[] = {
    {DialogNames::Common, DialogNames::MountRibbon, true},
    {DialogNames::Common, DialogNames::Close, true},
    {DialogNames::Common, DialogNames::CloseHl, true},
    {Layout, DialogNames::Header, true},
    {Layout, Stop, true},
    {Layout, StopHl, true},
    {Layout, StopText, true},
    {Layout, StopHlText, true},
    {Layout, StopGrayText, true},
    {Layout, StartText, true},
    {Layout, StartHlText, true},
    {Layout, DiamondNumber, true},
    {Layout, DiamondNumberHl, true},
    {Layout, ToGame, true},
    {Layout, ToGameHl, true},
    {Layout, ToGameText, true},
    {Layout, ToGameHlText, true},
    {Layout, Diamond, true},
    {Layout, Wheel, true},
    {Layout, DialogNames::SceneBorder, true},
    {DialogNames::Common, DialogNames::Green, false},
    {DialogNames::Common, DialogNames::GreenHl, false},
    {Layout, Yellow, false},
    {Layout, YellowHl, false},
    {Layout, Gray, false},
    {Layout, SectorPicture, false},
    {Resources, DiamondPicture, false},
};
// The start and stop keys serve the two wordings of one button. The stop label has three rects,
// counting the gray one, but needs just one key.
inline constexpr const char* Texts[] = {"wheel_start", "wheel_stop", "wheel_togame",
                                        "wheel_try_your_luck"};

} // namespace WheelNames

namespace DialogNames
{

// Every dialog with its layout skeleton; a new dialog adds its row here, and the builder makes
// the skeleton's slots from the row's controls read through it (in their order), its checks and
// the content tests take the dialog from this list.
inline constexpr DialogNameList Dialogs[] = {
    {[]() -> BaseScene& { return ThePauseGameScene(); }, PauseNames::Skeleton, "game_scenes.ani",
     PauseNames::Controls, PauseNames::Texts},
    {[]() -> BaseScene& { return TheSettingsScene(); }, "scene_settings", "common.ani",
     SettingsNames::Controls, SettingsNames::Texts},
    {[]() -> BaseScene& { return TheQuitGameScene(); }, "scene_quitgame", "common.ani",
     QuitNames::Controls, QuitNames::Texts},
    {[]() -> BaseScene& { return *SceneManager::Scene(SceneId::AlchemyLog); },
     AlchemyLogNames::Skeleton,
     "game_scenes.ani",
     AlchemyLogNames::Controls,
     {}},
    {[]() -> BaseScene& { return *SceneManager::Scene(SceneId::LevelEnd); },
     LevelEndNames::Skeleton, LevelEndNames::AnimationList, LevelEndNames::Controls,
     LevelEndNames::Texts},
    {[]() -> BaseScene& { return TheSelectBoosterScene(); }, SelectBoosterNames::Skeleton,
     SelectBoosterNames::AnimationList, SelectBoosterNames::Controls, SelectBoosterNames::Texts},
    {[]() -> BaseScene& { return TheDailyBonusScene(); }, DailyBonusNames::Skeleton, "common.ani",
     DailyBonusNames::Controls, DailyBonusNames::Texts},
    {[]() -> BaseScene& { return TheCreditsScene(); }, "scene_credits", "common.ani",
     CreditsNames::Controls, CreditsNames::Texts},
    {[]() -> BaseScene& { return TheMessagesScene(); }, MessagesNames::Skeleton, "common.ani",
     MessagesNames::Controls, MessagesNames::Texts},
    {[]() -> BaseScene& { return TheFacebookConnectScene(); }, ConnectNames::Skeleton, "common.ani",
     ConnectNames::Controls, ConnectNames::Texts},
    {[]() -> BaseScene& { return TheLocalNotificationScene(); }, ConnectNames::Skeleton,
     "common.ani", ConnectNames::Controls, ConnectNames::Texts},
    {[]() -> BaseScene& { return TheRateGameScene(); }, RateNames::Skeleton, "common.ani",
     RateNames::Controls, RateNames::Texts},
    {[]() -> BaseScene& { return TheContinueGameScene(); }, ContinueNames::Skeleton, "common.ani",
     ContinueNames::Controls, ContinueNames::Texts},
    {[]() -> BaseScene& { return TheWheelOfFortuneScene(); }, WheelNames::Skeleton, "common.ani",
     WheelNames::Controls, WheelNames::Texts},
    {[]() -> BaseScene& { return TheAddMoneyScene(); }, ShopNames::Skeleton, "common.ani",
     ShopNames::Controls, ShopNames::Texts},
    {[]() -> BaseScene& { return TheRefillLivesScene(); }, RefillNames::Skeleton, "common.ani",
     RefillNames::Controls, RefillNames::Texts},
    {[]() -> BaseScene& { return TheBoosterInfoScene(); },
     BoosterInfoNames::Skeleton,
     "common.ani",
     BoosterInfoNames::Controls,
     {}},
    {[]() -> BaseScene& { return TheSpecialOfferScene(); }, OfferNames::Skeleton, "common.ani",
     OfferNames::Controls, OfferNames::Texts},
};

} // namespace DialogNames
