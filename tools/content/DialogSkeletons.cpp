#include "DialogSkeletons.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>

namespace Content
{
namespace
{

// Where a dialog's skeleton stands: the layout files of its row and the centre of its frame, the
// skeleton's origin, in layout units.
struct DialogFrame
{
    LayoutFiles& layouts;
    const LayoutList& files;
    float cx;
    float cy;

    // A control's rect as the dialog's layouts give it.
    LayoutRect Rect(const char* control) const { return layouts.Control(files, control); }
};

// Each dialog's slot list: the controls it reads through its skeleton, in slot order, each boxed
// as the rect the layout files of its row in kDialogs give the control.

// The pause.
constexpr const char* kPause[] = {
    "rect_scene_border",
    "cmn_mount_ribbon",
    "rect_header",
    "rect_button_resume",
    "rect_button_resume_hl",
    "rect_button_resume_text",
    "rect_button_resume_hl_text",
    "button_replay",
    "button_replay_hl",
    "button_map",
    "button_map_hl",
    "rect_button_sound_on",
    "rect_button_sound_on_hl",
    "rect_button_music_on",
    "rect_button_music_on_hl",
};

// The settings.
constexpr const char* kSettings[] = {
    "rect_scene_border",    "cmn_mount_medium",
    "cmn_mount_ribbon",     "rect_header",
    "cmn_button_close",     "cmn_button_close_hl",
    "rect_button_sound_on", "rect_button_sound_on_hl",
    "rect_button_music_on", "rect_button_music_on_hl",
    "rect_button_push_on",  "rect_button_push_off",
    "rect_push_text",
};

// The quit question.
constexpr const char* kQuit[] = {
    "rect_scene_border",  "cmn_mount_medium",     "cmn_mount_ribbon",        "rect_header",
    "cmn_button_close",   "cmn_button_close_hl",  "rect_question_text",      "rect_button_yes",
    "rect_button_yes_hl", "rect_button_yes_text", "rect_button_yes_hl_text", "rect_button_no",
    "rect_button_no_hl",  "rect_button_no_text",  "rect_button_no_hl_text",
};

// The scroll bar and the lower fade of the one list area that the alchemy log and the messages
// dialog share, from scroll.desc.
constexpr const char* kScroll[] = {
    "rect_lower_clip_border", "rect_scroll_line", "rect_scroll", "rect_scroll_bottom", "sc_scroll",
};

// The alchemy log; its scroll bar is kScroll.
constexpr const char* kAlchemyLog[] = {
    "rect_scene_border",  "cmn_mount_medium",
    "cmn_mount_ribbon",   "rect_header",
    "cmn_button_close",   "cmn_button_close_hl",
    "rect_clip",          "rect_row",
    "rect_element1",      "plus",
    "rect_element2",      "equal",
    "rect_element_final",
};

// The messages dialog; its scroll bar is kScroll.
constexpr const char* kMessages[] = {
    "cmn_mount",
    "cmn_mount_ribbon",
    "cmn_button_close",
    "cmn_button_close_hl",
    "rect_scene_border",
    "rect_header",
    "rect_tab1",
    "rect_tab2",
    "rect_tab3",
    "rect_tab4",
    "tab",
    "tab_hl",
    "mail",
    "mail_hl",
    "send",
    "send_hl",
    "get",
    "get_hl",
    "invite",
    "invite_hl",
    "rect_checkbox_all_off",
    "rect_checkbox_all_on",
    "rect_checkbox_text",
    "rect_clip",
    "rect_row",
    "rect_checkbox_on",
    "rect_checkbox_off",
    "rect_checkbox_disabled",
    "rect_checkbox_tap",
    "rect_avatar",
    "avatar_mount",
    "rect_level",
    "rect_name",
    "rect_timer",
    "rect_desc",
    "life_send_sign",
    "life_got_sign",
    "rect_button_all",
    "rect_button_all_hl",
    "rect_all_text_short",
    "rect_all_hl_text_short",
    "rect_all_text_long",
    "rect_all_hl_text_long",
    "button_all_sign",
    "rect_character_air",
    "rect_character_water",
    "mini_ball",
    "rect_text_invite",
    "rect_button_invite",
    "rect_button_invite_hl",
    "rect_button_invite_text",
    "rect_button_invite_hl_text",
    "rect_facebook",
};

// The social connect dialog and the notification prompt.
constexpr const char* kConnect[] = {
    "cmn_mount",
    "cmn_mount_ribbon",
    "cmn_button_close",
    "cmn_button_close_hl",
    "cmn_character_field",
    "rect_scene_border",
    "rect_header",
    "rect_character_air",
    "rect_character_water",
    "mini_ball",
    "tape",
    "rect_notifications_tape",
    "rect_desc_line1",
    "rect_desc_line2",
    "rect_desc_line3",
    "rect_notifications_desc_line",
    "rect_diamonds_num",
    "rect_diamond",
    "cmn_diamond",
    "rect_button_facebook",
    "rect_button_facebook_hl",
    "rect_button_facebook_text",
    "rect_button_facebook_hl_text",
    "rect_facebook",
    "rect_button_yes",
    "rect_button_yes_hl",
    "rect_button_yes_text",
    "rect_button_yes_hl_text",
};

// The level end.
constexpr const char* kLevelEnd[] = {
    "rect_scene_border",
    "sble_star_mount",
    "sble_star1",
    "sble_star2",
    "sble_star3",
    "cmn_mount_medium",
    "cmn_mount_ribbon",
    "rect_header",
    "cmn_button_close",
    "cmn_button_close_hl",
    "cmn_character_field",
    "cmn_character_field_on",
    "rect_character",
    "under_score",
    "rect_score_header",
    "rect_score",
    "rect_checkbox_share_on",
    "rect_checkbox_share_off",
    "rect_share_text",
    "button_retry1",
    "button_retry1_hl",
    "rect_button_next",
    "rect_button_next_hl",
    "rect_button_next_text",
    "rect_button_next_hl_text",
    "rect_button_retry2",
    "rect_button_retry2_hl",
    "rect_button_retry2_text",
    "rect_button_retry2_hl_text",
};

// The booster selection.
constexpr const char* kSelectBooster[] = {
    "rect_scene_border",
    "sble_star_mount",
    "sble_star1",
    "sble_star2",
    "sble_star3",
    "cmn_mount_medium",
    "cmn_mount_ribbon",
    "cmn_button_close",
    "cmn_button_close_hl",
    "cmn_character_field",
    "cmn_character_field_on",
    "level_mount",
    "rect_header",
    "rect_button_play",
    "rect_button_play_hl",
    "rect_button_play_text",
    "rect_button_play_hl_text",
    "rect_button_video",
    "rect_button_video_hl",
    "rect_button_video_text",
    "rect_button_video_hl_text",
    "rect_button_play_alone",
    "rect_button_play_alone_hl",
    "rect_button_play_alone_text",
    "rect_button_play_alone_hl_text",
    "target_icon_mount",
    "rect_target_icon",
    "target_star1",
    "target_star2",
    "target_star3",
    "rect_target_header",
    "rect_target_text",
    "rect_booster",
    "rect_booster_text",
    "rect_character",
};

// The rate prompt.
constexpr const char* kRate[] = {
    "rect_scene_border",        "cmn_mount_medium",          "cmn_mount_ribbon",
    "cmn_button_close",         "cmn_button_close_hl",       "rect_header",
    "rect_character_air",       "rect_character_water",      "rect_desc",
    "rect_button_rate",         "rect_button_rate_hl",       "rect_button_rate_text",
    "rect_button_rate_hl_text", "rect_button_survey_text",   "rect_button_survey_hl_text",
    "rect_survey_award_text",   "rect_survey_award_hl_text", "rect_diamond",
};

// The continue offer.
constexpr const char* kContinue[] = {
    "rect_scene_border",
    "cmn_mount_medium",
    "cmn_mount_ribbon",
    "cmn_button_close",
    "cmn_button_close_hl",
    "rect_header",
    "rect_character_field",
    "rect_booster1",
    "rect_progress_header",
    "rect_goal_mount1",
    "rect_goal_mount2",
    "rect_goal_mount3",
    "rect_goal_mount4",
    "rect_goal_num",
    "rect_goal_tick",
    "rect_button_wheel",
    "rect_button_continue",
    "rect_button_continue_hl",
    "rect_button_continue_text",
    "rect_button_continue_hl_text",
    "rect_price_text",
    "rect_price_hl_text",
    "rect_diamond",
    "rect_tutorial",
};

// The wheel of fortune. The wheel is centred on the frame, so the skeleton's origin is the
// wheel's hub.
constexpr const char* kWheel[] = {
    "rect_scene_border",
    "cmn_mount_ribbon",
    "cmn_button_close",
    "cmn_button_close_hl",
    "rect_header",
    "rect_wheel",
    "rect_button_stop",
    "rect_button_stop_hl",
    "rect_stop_text",
    "rect_stop_hl_text",
    "rect_stop_gray_text",
    "rect_start_text",
    "rect_start_hl_text",
    "rect_diamond_num",
    "rect_diamond_num_hl",
    "rect_diamond",
    "rect_button_togame",
    "rect_button_togame_hl",
    "rect_button_togame_text",
    "rect_button_togame_hl_text",
};

// The shop.
constexpr const char* kShop[] = {
    "cmn_mount",
    "cmn_mount_ribbon",
    "cmn_button_close",
    "cmn_button_close_hl",
    "rect_scene_border",
    "rect_header",
    "diamonds1",
    "rect_item1",
    "rect_button_buy1",
    "rect_button_buy1_hl",
    "rect_price1",
    "rect_price1_hl",
    "diamonds2",
    "rect_item2",
    "rect_discount2",
    "rect_discount2_text",
    "rect_button_buy2",
    "rect_button_buy2_hl",
    "rect_price2",
    "rect_price2_hl",
    "diamonds3",
    "rect_item3",
    "rect_discount3",
    "rect_discount3_text",
    "rect_button_buy3",
    "rect_button_buy3_hl",
    "rect_price3",
    "rect_price3_hl",
    "diamonds4",
    "rect_item4",
    "rect_discount4",
    "rect_discount4_text",
    "rect_button_buy4",
    "rect_button_buy4_hl",
    "rect_price4",
    "rect_price4_hl",
    "diamonds5",
    "rect_item5",
    "rect_discount5",
    "rect_discount5_text",
    "rect_button_buy5",
    "rect_button_buy5_hl",
    "rect_price5",
    "rect_price5_hl",
    "rect_request_message",
    "rect_button_refresh",
    "rect_button_refresh_hl",
    "rect_button_refresh_text",
    "rect_button_refresh_hl_text",
    "sign_refresh",
};

// The lives refill.
constexpr const char* kRefillLives[] = {
    "cmn_mount_medium",
    "cmn_mount_ribbon",
    "cmn_button_close",
    "cmn_button_close_hl",
    "rect_scene_border",
    "rect_header",
    "money_lives",
    "lives_plus",
    "rect_lives",
    "rect_lives_timer",
    "rect_button_refill",
    "rect_button_refill_hl",
    "rect_button_refill_text",
    "rect_button_refill_hl_text",
    "rect_buy_price",
    "rect_buy_price_hl",
    "rect_diamond",
    "rect_button_facebook",
    "rect_button_facebook_hl",
    "rect_button_facebook_text",
    "rect_button_facebook_hl_text",
    "rect_facebook",
};

// The booster information.
constexpr const char* kBoosterInfo[] = {
    "cmn_mount_medium",    "cmn_mount_ribbon",    "cmn_button_close", "cmn_button_close_hl",
    "cmn_character_field", "rect_scene_border",   "rect_header",      "rect_character_field",
    "booster_glow",        "rect_booster",        "rect_desc",        "rect_refill",
    "rect_text_unlock",    "rect_booster1_glow",  "rect_booster1",    "rect_number1",
    "button_buy1",         "button_buy1_hl",      "rect_buy_price1",  "rect_buy_price1_hl",
    "rect_diamond1",       "rect_booster2_glow",  "rect_booster2",    "rect_number2",
    "rect_button_buy2",    "rect_button_buy2_hl", "rect_buy_price2",  "rect_buy_price2_hl",
    "rect_diamond2",
};

// The special offer.
constexpr const char* kSpecialOffer[] = {
    "cmn_mount_medium",        "cmn_mount_ribbon",    "cmn_button_close",
    "cmn_button_close_hl",     "rect_scene_border",   "rect_header",
    "image_offer_starter",     "image_offersp",       "image_offer_comeback",
    "rect_amount_text",        "rect_timer_header",   "rect_timer_text",
    "rect_old_price_header",   "rect_old_price_text", "red_line",
    "discount_badge",          "rect_discount_text",  "rect_discount_text2",
    "rect_button_buy",         "rect_button_buy_hl",  "rect_button_buy_text",
    "rect_button_buy_hl_text",
};

// The rays and rings behind the heart of the lives refill and the offer's picture (the offers'
// pictures share one rect): each slot shows its own picture, the rays turn and the rings pulse one
// after the other.
constexpr const char* kRefillGlory = "money_lives";
constexpr const char* kOfferGlory = "image_offer_starter";
constexpr float kRaysSize = 400.0f;
// "circle_white" is the smallest ring, "circle_white7" the largest.
constexpr const char* kRings[] = {"circle_white",  "circle_white2", "circle_white3",
                                  "circle_white4", "circle_white5", "circle_white6",
                                  "circle_white7"};

// The ball that bounces between the two characters of the rate prompt.
const LayoutRect kMiniBall = {"mini_ball", 728, 560, 808, 640};

// The level end's stars pop in on bones of their own, one star animation each; the sparks behind
// them glow and turn.
constexpr const char* kStarBones[] = {"star1", "star2", "star3"};
constexpr const char* kStarSlots[] = {"sble_star1", "sble_star2", "sble_star3"};
const LayoutRect kSparks = {"sparks1", 548, -35, 988, 405};

// The friends strip, as friendsonlevel_v.desc lays out the portrait strip along the bottom edge,
// anchored at the bottom centre of the screen; the first control is its frame.
constexpr const char* kStrip[] = {
    "rect_fol_border",
    "rect_fol_clip",
    "rect_fol_friend1",
    "rect_fol_friend2",
    "rect_fol_facebook",
    "fol_button_message",
    "fol_button_message_hl",
    "rect_fol_button_fb",
    "rect_fol_button_fb_hl",
    "rect_fol_button_fb_text",
    "rect_fol_button_fb_hl_text",
    "fol_button_fb",
    "fol_button_fb_hl",
};
constexpr float kStripAnchorX = kLayoutSide * 0.5f;
constexpr float kStripAnchorY = kLayoutSide;

// The wedges reach this share of the wheel's half width; the rim round them is the hub's picture.
constexpr float kWheelRimShare = 0.92f;
// The sectors' colours round the wheel, from the top clockwise.
constexpr const char* kSectorColours[] = {"e8413cff", "f39c21ff", "f6d530ff", "4cc35aff",
                                          "3c8ce8ff", "a35ad8ff", "f06eaaff", "3cc8c0ff"};

// The daily bonus.
constexpr const char* kDailyBonus[] = {
    "rect_scene_border",
    "cmn_mount",
    "cmn_mount_ribbon",
    "cmn_button_close",
    "cmn_button_close_hl",
    "rect_header",
    "rect_desc",
    "rect_button_claim",
    "rect_button_claim_hl",
    "rect_button_claim_text",
    "rect_button_claim_hl_text",
    "rect_bonus1",
    "rect_bonus2",
    "rect_bonus3",
    "rect_bonus4",
    "rect_bonus5",
    "rect_bonus6",
    "rect_bonus7",
    "rect_bonus7_big",
    "rect_bonus1_active",
    "rect_bonus1_ani",
    "rect_bonus_num",
    "rect_bonus_num_ani",
    "mount_assigned",
    "mount_complete",
    "mount_active",
    "mount_active_hl",
    "mount_active_glow",
    "mount_assigned_big",
    "mount_complete_big",
    "mount_active_big",
    "mount_active_hl_big",
    "mount_active_glow_big",
    "plus",
    "plus_ani",
};

// The credits.
constexpr const char* kCredits[] = {
    "rect_scene_border", "cmn_mount_medium", "cmn_mount_ribbon",
    "rect_header",       "cmn_button_close", "cmn_button_close_hl",
    "rect_clip",         "rect_text_line",   "rect_version",
};

// The claim's sparkles around day 1's cell, where the scene moves them onto the claimed day: a
// star of light, two widening rings, five streaks, a glow and eight dots flying out, all in a
// second.
constexpr float kClaimSeconds = 1.0f;

struct EffectSlot
{
    const char* name;
    const char* picture;
    float width;
    float height;
};

constexpr EffectSlot kClaimSlots[] = {
    {"magic_light", "magic_light", 300, 300},
    {"liquid_circle3", "liquid_circle2", 260, 260},
    {"liquid_circle2", "liquid_circle2", 200, 200},
    {"line_boom5", "line_boom", 320, 48},
    {"line_boom4", "line_boom", 320, 48},
    {"line_boom3", "line_boom", 320, 48},
    {"line_boom2", "line_boom", 320, 48},
    {"line_boom1", "line_boom", 320, 48},
    {"gradient_glow", "gradient_glow", 320, 320},
    {"dot_boom8", "dot_boom", 40, 40},
    {"dot_boom7", "dot_boom", 40, 40},
    {"dot_boom6", "dot_boom", 40, 40},
    {"dot_boom5", "dot_boom", 40, 40},
    {"dot_boom4", "dot_boom", 40, 40},
    {"dot_boom3", "dot_boom", 40, 40},
    {"dot_boom2", "dot_boom", 40, 40},
    {"dot_boom", "dot_boom", 40, 40},
};

void AddClaimEffect(Json::Value& json, const DialogFrame& frame)
{
    const float k = kLayoutToSkeleton;
    const LayoutRect cell = frame.Rect("rect_bonus1");
    json["bones"].append(
        Bone("effect", "panel", (cell.CentreX() - frame.cx) * k, -(cell.CentreY() - frame.cy) * k));
    AnimationKeys keys;
    keys.Scale("panel", {{0, 1, 1}, {kClaimSeconds, 1, 1}});
    int line = 0;
    int dot = 0;
    for (const EffectSlot& effect : kClaimSlots)
    {
        json["bones"].append(Bone(effect.name, "effect"));
        json["slots"].append(Slot(effect.name, effect.name, effect.picture, "additive"));
        json["skins"]["default"][effect.name][effect.picture] =
            RegionAttachment(effect.width * k, effect.height * k);
        const std::string name = effect.name;
        if (name.starts_with("line_boom"))
        {
            // Five streaks turned a fifth of a half turn apart, flashing out from the centre.
            const float angle = 36.0f * static_cast<float>(line++);
            keys.Rotate(effect.name, {{0, angle, 0}, {kClaimSeconds, angle, 0}})
                .Scale(effect.name, {{0, 0.1f, 1}, {0.25f, 1.2f, 1}, {0.5f, 1.4f, 0.6f}})
                .Alpha(effect.name, {{0, 0, 0}, {0.1f, 1, 0}, {0.5f, 0, 0}});
        }
        else if (name.starts_with("dot_boom"))
        {
            // Eight dots flying out in a ring.
            const float turn = 0.7853982f * static_cast<float>(dot++);
            const float reach = 190.0f * k;
            keys.Translate(effect.name,
                           {{0, 0, 0}, {0.7f, reach * std::cos(turn), reach * std::sin(turn)}})
                .Scale(effect.name, {{0, 0.4f, 0.4f}, {0.2f, 1.2f, 1.2f}, {0.7f, 0.6f, 0.6f}})
                .Alpha(effect.name, {{0, 0, 0}, {0.1f, 1, 0}, {0.45f, 1, 0}, {0.75f, 0, 0}});
        }
        else if (name.starts_with("liquid_circle"))
        {
            const float start = name == "liquid_circle3" ? 0.0f : 0.15f;
            keys.Scale(effect.name, {{start, 0.2f, 0.2f}, {start + 0.6f, 1.6f, 1.6f}})
                .Alpha(effect.name, {{0, 0, 0}, {start, 1, 0}, {start + 0.6f, 0, 0}});
        }
        else if (name == "magic_light")
        {
            keys.Rotate(effect.name, {{0, 0, 0}, {kClaimSeconds, 90, 0}})
                .Scale(effect.name,
                       {{0, 0.2f, 0.2f}, {0.3f, 1.2f, 1.2f}, {kClaimSeconds, 0.9f, 0.9f}})
                .Alpha(effect.name, {{0, 0, 0}, {0.2f, 1, 0}, {0.7f, 1, 0}, {kClaimSeconds, 0, 0}});
        }
        else
        {
            keys.Scale(effect.name, {{0, 0.8f, 0.8f}, {0.5f, 1.2f, 1.2f}})
                .Alpha(effect.name, {{0, 0, 0}, {0.25f, 0.8f, 0}, {kClaimSeconds, 0, 0}});
        }
    }
    json["animations"]["obtaining_item"] = keys.Value();
}

struct DialogLayout
{
    const char* skeleton;
    // The layout files the slots' controls come from, in the order the dialog's scene loads them.
    LayoutList layouts;
    // The slot list.
    std::span<const char* const> controls;
    // Adds what only this dialog has (bones, slots, animations).
    void (*extend)(Json::Value& json, const DialogFrame& frame) = nullptr;
    // The controls of a layout file that several dialogs load, such as the scroll bar.
    std::span<const char* const> shared = {};
};

void AddLevelEndParts(Json::Value& json, const DialogFrame& frame);
void AddSelectBoosterParts(Json::Value& json, const DialogFrame& frame);
void AddRateParts(Json::Value& json, const DialogFrame& frame);
void AddContinueParts(Json::Value& json, const DialogFrame& frame);
void AddWheelParts(Json::Value& json, const DialogFrame& frame);
void AddRefillGlory(Json::Value& json, const DialogFrame& frame);
void AddOfferGlory(Json::Value& json, const DialogFrame& frame);

// The slot's attachment takes the slot's name, still boxed by the transparent region.
void ShowOwnPicture(Json::Value& json, const char* slot)
{
    for (Json::Value& entry : json["slots"])
    {
        if (entry["name"].asString() == slot)
        {
            entry["attachment"] = slot;
        }
    }
    Json::Value& skin = json["skins"]["default"][slot];
    Json::Value attachment = skin["rect"];
    attachment["path"] = "rect";
    skin.removeMember("rect");
    skin[slot] = attachment;
}

// The characters' ball of the messages and connect dialogs: the scene draws it with
// "mini_ball.png", the texture named after the slot's attachment.
void ShowMiniBall(Json::Value& json, const DialogFrame&)
{
    ShowOwnPicture(json, "mini_ball");
}

// The connect dialog draws the diamond's picture into "rect_diamond" and never reads the slot
// "cmn_diamond", which keeps the rect of fbconnect.desc's own control of that name (the scene
// finds common2.desc's first).
void AddConnectParts(Json::Value& json, const DialogFrame& frame)
{
    ShowMiniBall(json, frame);
    json["skins"]["default"]["cmn_diamond"]["rect"] = LayoutAttachment(
        frame.layouts.Control({"fbconnect.desc"}, "cmn_diamond"), frame.cx, frame.cy);
}

// A new dialog adds its slot list above and its row here, with the layout files its scene loads
// the slots' controls from ("common2.desc" first, as every dialog's scene loads it first).
const DialogLayout kDialogs[] = {
    {"scene_pause", {"common2.desc", "pause.desc"}, kPause},
    {"scene_settings", {"common2.desc", "settings.desc"}, kSettings},
    {"scene_quitgame", {"common2.desc", "quitgame.desc"}, kQuit},
    {"scene_alchemylog",
     {"common2.desc", "alchemylog.desc", "scroll.desc"},
     kAlchemyLog,
     nullptr,
     kScroll},
    {"scene_levelend",
     {"common2.desc", "sb_le.desc", "levelend.desc"},
     kLevelEnd,
     AddLevelEndParts},
    {"scene_selectbooster",
     {"common2.desc", "sb_le.desc", "selectbooster.desc"},
     kSelectBooster,
     AddSelectBoosterParts},
    {"scene_dailybonus", {"common2.desc", "dailybonus.desc"}, kDailyBonus, AddClaimEffect},
    {"scene_credits", {"common2.desc", "credits.desc"}, kCredits},
    {"scene_messages",
     {"common2.desc", "messages.desc", "scroll.desc"},
     kMessages,
     ShowMiniBall,
     kScroll},
    {"scene_fbconnect", {"common2.desc", "fbconnect.desc"}, kConnect, AddConnectParts},
    {"scene_rate", {"common2.desc", "rate.desc"}, kRate, AddRateParts},
    {"scene_continue", {"common2.desc", "continue.desc"}, kContinue, AddContinueParts},
    {"scene_wheel", {"common2.desc", "wheel.desc"}, kWheel, AddWheelParts},
    {"scene_shop", {"common2.desc", "shop.desc"}, kShop},
    {"scene_refilllives", {"common2.desc", "refilllives.desc"}, kRefillLives, AddRefillGlory},
    {"scene_boosterinfo", {"common2.desc", "boosterinfo.desc"}, kBoosterInfo},
    {"scene_specialoffer", {"common2.desc", "specialoffer.desc"}, kSpecialOffer, AddOfferGlory},
};

constexpr const char* kAtlas = "scene_dialogs";
constexpr const char* kBorder = "rect_scene_border";

// The panel pops in and out; the frame stays still, so the scale the scene takes from it at the
// start of "activate" is the one of the settled dialog.
void AddStateAnimations(Json::Value& list)
{
    list["activate"] = AnimationKeys()
                           .Scale("panel", {{0, 0.7f, 0.7f}, {0.2f, 1.06f, 1.06f}, {0.3f, 1, 1}})
                           .Value();
    list["active"] = AnimationKeys().Scale("panel", {{0, 1, 1}, {1, 1, 1}}).Value();
    list["deactivate"] =
        AnimationKeys()
            .Scale("panel", {{0, 1, 1}, {0.08f, 1.05f, 1.05f}, {0.25f, 0.7f, 0.7f}})
            .Value();
    list["inactive"] = AnimationKeys().Scale("panel", {{0, 0.7f, 0.7f}}).Value();
}

Sample DialogSkeleton(LayoutFiles& layouts, const DialogLayout& dialog)
{
    // The scene stands the skeleton at the screen's centre: the frame's centre goes there.
    const LayoutRect border = layouts.Control(dialog.layouts, kBorder);
    const DialogFrame frame{layouts, dialog.layouts, border.CentreX(), border.CentreY()};

    Sample sample{dialog.skeleton, kAtlas, nullptr, {}, {}};
    Json::Value& json = sample.json = Skeleton(dialog.skeleton, border.Width() * kLayoutToSkeleton,
                                               border.Height() * kLayoutToSkeleton);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("frame", "root"));
    json["bones"].append(Bone("panel", "root"));
    for (const LayoutRect& rect : layouts.Controls(dialog.layouts, dialog.controls))
    {
        AddLayoutSlot(json, rect.name == kBorder ? "frame" : "panel", rect, frame.cx, frame.cy);
    }
    for (const LayoutRect& rect : layouts.Controls(dialog.layouts, dialog.shared))
    {
        AddLayoutSlot(json, "panel", rect, frame.cx, frame.cy);
    }
    AddStateAnimations(json["animations"]);
    if (dialog.extend != nullptr)
    {
        dialog.extend(json, frame);
    }
    return sample;
}

Json::Value* FindSlot(Json::Value& json, const char* name)
{
    for (Json::Value& slot : json["slots"])
    {
        if (slot["name"].asString() == name)
        {
            return &slot;
        }
    }
    return nullptr;
}

// Each star moves onto a bone at its centre, so it pops in place; its animation scales it up
// from nothing past its size and back while the sparks flare.
void AddLevelEndParts(Json::Value& json, const DialogFrame& frame)
{
    const float k = kLayoutToSkeleton;
    const float cx = frame.cx;
    const float cy = frame.cy;
    Json::Value& animations = json["animations"];
    for (size_t i = 0; i < std::size(kStarSlots); ++i)
    {
        const LayoutRect rect = frame.Rect(kStarSlots[i]);
        const float sx = rect.CentreX();
        const float sy = rect.CentreY();
        json["bones"].append(Bone(kStarBones[i], "panel", (sx - cx) * k, -(sy - cy) * k));
        (*FindSlot(json, kStarSlots[i]))["bone"] = kStarBones[i];
        json["skins"]["default"][kStarSlots[i]]["rect"] =
            RegionAttachment((rect.x1 - rect.x0) * k, (rect.y1 - rect.y0) * k);
        animations["activate_star" + std::to_string(i + 1)] =
            AnimationKeys()
                .Scale(kStarBones[i],
                       {{0, 0.2f, 0.2f}, {0.18f, 1.3f, 1.3f}, {0.3f, 0.92f, 0.92f}, {0.4f, 1, 1}})
                .Scale("sparks", {{0, 1, 1}, {0.15f, 1.25f, 1.25f}, {0.4f, 1, 1}})
                .Value();
    }

    const float sx = (kSparks.x0 + kSparks.x1) * 0.5f;
    const float sy = (kSparks.y0 + kSparks.y1) * 0.5f;
    json["bones"].append(Bone("sparks", "panel", (sx - cx) * k, -(sy - cy) * k));
    json["slots"].append(Slot(kSparks.name.c_str(), "sparks", "levelend_sparks", "additive"));
    Json::Value sparks =
        RegionAttachment((kSparks.x1 - kSparks.x0) * k, (kSparks.y1 - kSparks.y0) * k);
    sparks["path"] = "rect";
    json["skins"]["default"][kSparks.name]["levelend_sparks"] = sparks;
    animations["active"] = AnimationKeys()
                               .Scale("panel", {{0, 1, 1}, {1, 1, 1}})
                               .Rotate("sparks", {{0, 0}, {3, -120}, {6, -240}, {9, -360}})
                               .Value();
}

// A locked video button makes the panel shake its head; a won booster makes it bounce. Both end
// with every control where the layout has it.
void AddSelectBoosterParts(Json::Value& json, const DialogFrame&)
{
    Json::Value& animations = json["animations"];
    animations["video_lock_click"] = AnimationKeys()
                                         .Translate("panel", {{0, 0, 0},
                                                              {0.06f, -14, 0},
                                                              {0.12f, 14, 0},
                                                              {0.18f, -9, 0},
                                                              {0.24f, 9, 0},
                                                              {0.3f, 0, 0}})
                                         .Value();
    animations["booster_after_video"] =
        AnimationKeys()
            .Scale("panel", {{0, 1, 1}, {0.15f, 1.05f, 1.05f}, {0.35f, 0.98f, 0.98f}, {0.5f, 1, 1}})
            .Value();
}

// The ball hops from one character to the other and back while the prompt is open.
void AddRateParts(Json::Value& json, const DialogFrame& frame)
{
    const float k = kLayoutToSkeleton;
    const float cx = frame.cx;
    const float cy = frame.cy;
    const float bx = ((kMiniBall.x0 + kMiniBall.x1) * 0.5f - cx) * k;
    const float by = -((kMiniBall.y0 + kMiniBall.y1) * 0.5f - cy) * k;
    json["bones"].append(Bone("ball", "panel", bx, by));
    json["slots"].append(Slot(kMiniBall.name.c_str(), "ball", kMiniBall.name.c_str()));
    Json::Value ball =
        RegionAttachment((kMiniBall.x1 - kMiniBall.x0) * k, (kMiniBall.y1 - kMiniBall.y0) * k);
    ball["path"] = "rect";
    json["skins"]["default"][kMiniBall.name][kMiniBall.name] = ball;
    json["animations"]["active"] =
        AnimationKeys()
            .Scale("panel", {{0, 1, 1}, {1.6f, 1, 1}})
            .Translate(
                "ball",
                {{0, -160, 0}, {0.4f, 0, 90}, {0.8f, 160, 0}, {1.2f, 0, 90}, {1.6f, -160, 0}})
            .Value();
}

// A slot on the bone showing the picture of its own name (boxed by the transparent region),
// size and place in layout units about the bone, turned by the angle (degrees, counterclockwise).
void AddPictureSlot(Json::Value& json, const char* slot, const char* bone, const char* picture,
                    float width, float height, float x = 0.0f, float y = 0.0f, float angle = 0.0f,
                    const char* blend = nullptr)
{
    const float k = kLayoutToSkeleton;
    json["slots"].append(Slot(slot, bone, picture, blend));
    Json::Value attachment = RegionAttachment(width * k, height * k, x * k, y * k);
    attachment["path"] = "rect";
    if (angle != 0.0f)
    {
        attachment["rotation"] = angle;
    }
    json["skins"]["default"][slot][picture] = attachment;
}

// Keys of a bone's rotation without easing: the angle at each time, in steps below a half turn.
Json::Value LinearTurn(std::initializer_list<std::pair<float, float>> keys)
{
    Json::Value list(Json::arrayValue);
    for (const auto& [time, angle] : keys)
    {
        Json::Value key;
        key["time"] = time;
        key["angle"] = angle;
        list.append(key);
    }
    return list;
}

// The character field's glow: a slowly turning light behind the booster and seven soft circles
// rising round it.
void AddContinueParts(Json::Value& json, const DialogFrame& frame)
{
    const float k = kLayoutToSkeleton;
    const LayoutRect field = frame.Rect("rect_booster1");
    const float fx = field.CentreX();
    const float fy = field.CentreY();
    json["bones"].append(Bone("lights", "panel", (fx - frame.cx) * k, -(fy - frame.cy) * k));
    json["bones"].append(Bone("light", "lights"));
    AddPictureSlot(json, "magic_light_crop", "light", "magic_light_crop", 560, 560, 0, 0, 0,
                   "additive");
    const struct
    {
        const char* slot;
        float x;
        float y;
        float size;
    } circles[] = {
        {"circle_white", -120, -90, 34}, {"circle_white2", 110, -120, 26},
        {"circle_white3", -60, 130, 22}, {"circle_white4", 140, 60, 30},
        {"circle_white5", -150, 40, 20}, {"circle_white6", 40, -150, 24},
        {"circle_white7", 70, 140, 28},
    };
    AnimationKeys active;
    active.Scale("panel", {{0, 1, 1}, {2, 1, 1}});
    int n = 0;
    for (const auto& circle : circles)
    {
        json["bones"].append(Bone(circle.slot, "lights", circle.x * k, -circle.y * k));
        AddPictureSlot(json, circle.slot, circle.slot, circle.slot, circle.size, circle.size, 0, 0,
                       0, "additive");
        // Each rises a little and fades, a step later than the one before.
        const float start = 0.25f * static_cast<float>(n++);
        active.Translate(circle.slot, {{0, 0, 0}, {start, 0, 0}, {start + 1.2f, 0, 40 * k}})
            .Alpha(circle.slot, {{0, 0, 0}, {start, 0, 0}, {start + 0.4f, 1, 0}, {2, 0, 0}});
    }
    Json::Value value = active.Value();
    value["bones"]["light"]["rotate"] = LinearTurn({{0, 0}, {1, -60}, {2, -120}});
    json["animations"]["active"] = value;
}

// The wheel: eight wedges and their reward pictures on a bone that turns, the rim with the hub
// and the pointer on top, still. Sector 1 lies under the pointer when the wheel stands at a
// whole turn. "rotate_loop" is one even turn; "rotate_end" slows from the loop's speed to a stop
// on a whole turn.
void AddWheelParts(Json::Value& json, const DialogFrame& frame)
{
    const LayoutRect wheel = frame.Rect("rect_wheel");
    const float k = kLayoutToSkeleton;
    const float cx = frame.cx;
    const float cy = frame.cy;
    const float wx = wheel.CentreX();
    const float wy = wheel.CentreY();
    const float radius = (wheel.x1 - wheel.x0) * 0.5f * kWheelRimShare;
    json["bones"].append(Bone("wheel", "panel", (wx - cx) * k, -(wy - cy) * k));
    json["bones"].append(Bone("hub", "panel", (wx - cx) * k, -(wy - cy) * k));
    const float wedgeWidth = 2.0f * radius * std::sin(3.14159265f / 8.0f);
    for (int i = 0; i < 8; ++i)
    {
        const float turn = 45.0f * static_cast<float>(i);
        const float radians = turn * 3.14159265f / 180.0f;
        const std::string sector = "wheel_sector" + std::to_string(i + 1);
        const std::string image = "rect_wheel_image" + std::to_string(i + 1);
        // Clockwise from the top; each picture stands upright towards the rim.
        AddPictureSlot(json, sector.c_str(), "wheel", "wheel_sector", wedgeWidth, radius,
                       radius * 0.5f * std::sin(radians), radius * 0.5f * std::cos(radians), -turn);
        json["slots"][json["slots"].size() - 1]["color"] = kSectorColours[i];
        const float at = radius * 0.68f;
        AddPictureSlot(json, image.c_str(), "wheel", "rect", 96, 96, at * std::sin(radians),
                       at * std::cos(radians), -turn);
    }
    AddPictureSlot(json, "wheel_center", "hub", "wheel_center", wheel.x1 - wheel.x0,
                   wheel.y1 - wheel.y0);
    Json::Value loop;
    loop["bones"]["wheel"]["rotate"] =
        LinearTurn({{0, 0}, {0.25f, -90}, {0.5f, -180}, {0.75f, -270}, {1, -360}});
    json["animations"]["rotate_loop"] = loop;
    // Eased out: the angle is -360 (1 - (1 - t/T)^2), so it starts at one turn a second and
    // stops on the whole turn.
    Json::Value end;
    Json::Value keys(Json::arrayValue);
    constexpr float kEndSeconds = 2.0f;
    for (int step = 0; step <= 20; ++step)
    {
        const float t = kEndSeconds * static_cast<float>(step) / 20.0f;
        const float left = 1.0f - t / kEndSeconds;
        Json::Value key;
        key["time"] = t;
        key["angle"] = -360.0f * (1.0f - left * left);
        keys.append(key);
    }
    end["bones"]["wheel"]["rotate"] = keys;
    json["animations"]["rotate_end"] = end;
}

// The glory's slots on bones at its centre: rays turning once in twelve seconds, rings swelling
// and fading in turn, from the inside out.
void AddGlory(Json::Value& json, const DialogFrame& frame, const char* behind)
{
    const float k = kLayoutToSkeleton;
    const LayoutRect centre = frame.Rect(behind);
    const float gx = (centre.CentreX() - frame.cx) * k;
    const float gy = -(centre.CentreY() - frame.cy) * k;
    Json::Value& skin = json["skins"]["default"];
    const auto add = [&](const char* name, float size)
    {
        json["bones"].append(Bone(name, "panel", gx, gy));
        json["slots"].append(Slot(name, name, name));
        Json::Value region = RegionAttachment(size * k, size * k);
        region["path"] = "rect";
        skin[name][name] = region;
    };
    add("magic_light_crop", kRaysSize);
    for (size_t ring = 0; ring < std::size(kRings); ++ring)
    {
        add(kRings[ring], 170.0f + 34.0f * static_cast<float>(ring));
    }
    AnimationKeys keys;
    keys.Scale("panel", {{0, 1, 1}, {12, 1, 1}})
        .Rotate("magic_light_crop", {{0, 0}, {4, -120}, {8, -240}, {12, -360}});
    for (size_t ring = 0; ring < std::size(kRings); ++ring)
    {
        // Two pulses a loop, each ring a little later than the one inside it.
        const float start = 0.4f * static_cast<float>(ring + 1);
        keys.Scale(kRings[ring], {{0, 1, 1},
                                  {start, 1, 1},
                                  {start + 1.5f, 1.08f, 1.08f},
                                  {start + 3.0f, 1, 1},
                                  {start + 4.5f, 1.08f, 1.08f},
                                  {start + 6.0f, 1, 1},
                                  {12, 1, 1}})
            .Alpha(kRings[ring], {{0, 0.7f, 0},
                                  {start + 1.5f, 0.25f, 0},
                                  {start + 3.0f, 0.7f, 0},
                                  {start + 4.5f, 0.25f, 0},
                                  {start + 6.0f, 0.7f, 0},
                                  {12, 0.7f, 0}});
    }
    json["animations"]["active"] = keys.Value();
}

void AddRefillGlory(Json::Value& json, const DialogFrame& frame)
{
    AddGlory(json, frame, kRefillGlory);
}

void AddOfferGlory(Json::Value& json, const DialogFrame& frame)
{
    AddGlory(json, frame, kOfferGlory);
}

// The friends strip: its slots around the screen point it stands on, the four state animations
// of the scenes it plays beside.
// The strip slides in from below the screen by its own height.
Sample StripSkeleton(LayoutFiles& layouts)
{
    const float k = kLayoutToSkeleton;
    const std::vector<LayoutRect> rects = layouts.Controls({"friendsonlevel_v.desc"}, kStrip);
    const LayoutRect& border = rects[0];
    const float below = -border.Height() * k;
    Sample sample{"scene_friendsonlevel", kAtlas, nullptr, {}, {}};
    Json::Value& json = sample.json =
        Skeleton("scene_friendsonlevel", border.Width() * k, border.Height() * k);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("frame", "root"));
    json["bones"].append(Bone("panel", "root"));
    for (const LayoutRect& rect : rects)
    {
        AddLayoutSlot(json, &rect == &border ? "frame" : "panel", rect, kStripAnchorX,
                      kStripAnchorY);
    }
    Json::Value& list = json["animations"];
    list["activate"] = AnimationKeys().Translate("panel", {{0, 0, below}, {0.3f, 0, 0}}).Value();
    list["active"] = AnimationKeys().Translate("panel", {{0, 0, 0}, {1, 0, 0}}).Value();
    list["deactivate"] = AnimationKeys().Translate("panel", {{0, 0, 0}, {0.25f, 0, below}}).Value();
    list["inactive"] = AnimationKeys().Translate("panel", {{0, 0, below}}).Value();
    return sample;
}

} // namespace

void AddDialogSkeletons(LayoutFiles& layouts, std::vector<Sample>& samples)
{
    for (const DialogLayout& dialog : kDialogs)
    {
        Sample sample = DialogSkeleton(layouts, dialog);
        // One transparent region gives every slot its box; the first skeleton carries the page.
        if (&dialog == &kDialogs[0])
        {
            sample.page = std::make_unique<Canvas>(16, 16);
            sample.regions = {{"rect", 0, 0, 8, 8}};
            // The claim's sparkles take their pictures by these names.
            for (const char* picture :
                 {"magic_light", "liquid_circle2", "line_boom", "gradient_glow", "dot_boom"})
            {
                sample.regions.push_back({picture, 0, 0, 8, 8});
            }
        }
        samples.push_back(std::move(sample));
    }
    samples.push_back(StripSkeleton(layouts));
}

} // namespace Content
