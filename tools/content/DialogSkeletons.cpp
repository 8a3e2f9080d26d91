#include "DialogSkeletons.h"

#include <algorithm>
#include <span>
#include <string>

namespace Content
{
namespace
{

// Kept equal to content/layouts/pause.desc and the controls of common2.desc the pause reads.
constexpr LayoutRect kPause[] = {
    {"rect_scene_border", 218, 163, 1318, 1123},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"rect_header", 528, 358, 1008, 428},
    {"rect_button_resume", 518, 563, 1018, 723},
    {"rect_button_resume_hl", 514, 559, 1022, 727},
    {"rect_button_resume_text", 568, 593, 968, 693},
    {"rect_button_resume_hl_text", 564, 589, 972, 697},
    {"button_replay", 368, 813, 538, 983},
    {"button_replay_hl", 363, 808, 543, 988},
    {"button_map", 578, 813, 748, 983},
    {"button_map_hl", 573, 808, 753, 988},
    {"rect_button_sound_on", 788, 813, 958, 983},
    {"rect_button_sound_on_hl", 783, 808, 963, 988},
    {"rect_button_music_on", 998, 813, 1168, 983},
    {"rect_button_music_on_hl", 993, 808, 1173, 988},
};

// Kept equal to content/layouts/settings.desc and the controls of common2.desc it reads.
constexpr LayoutRect kSettings[] = {
    {"rect_scene_border", 198, 243, 1338, 1293},   {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},     {"rect_header", 528, 358, 1008, 428},
    {"cmn_button_close", 1140, 359, 1252, 471},    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_button_sound_on", 468, 530, 668, 730},  {"rect_button_sound_on_hl", 462, 524, 674, 736},
    {"rect_button_music_on", 868, 530, 1068, 730}, {"rect_button_music_on_hl", 862, 524, 1074, 736},
    {"rect_button_push_on", 438, 850, 558, 970},   {"rect_button_push_off", 434, 846, 562, 974},
    {"rect_push_text", 588, 875, 1108, 945},
};

// Kept equal to content/layouts/quitgame.desc and the controls of common2.desc it reads.
constexpr LayoutRect kQuit[] = {
    {"rect_scene_border", 198, 243, 1338, 1293},     {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},       {"rect_header", 528, 358, 1008, 428},
    {"cmn_button_close", 1140, 359, 1252, 471},      {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_question_text", 408, 540, 1128, 760},     {"rect_button_yes", 408, 860, 738, 1000},
    {"rect_button_yes_hl", 404, 856, 742, 1004},     {"rect_button_yes_text", 463, 895, 683, 965},
    {"rect_button_yes_hl_text", 459, 891, 687, 969}, {"rect_button_no", 798, 860, 1128, 1000},
    {"rect_button_no_hl", 794, 856, 1132, 1004},     {"rect_button_no_text", 853, 895, 1073, 965},
    {"rect_button_no_hl_text", 849, 891, 1077, 969},
};

// Kept equal to content/layouts/messages.desc, scroll.desc and the controls of common2.desc the
// messages dialog reads.
constexpr LayoutRect kMessages[] = {
    {"cmn_mount", 318, 393, 1218, 1393},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_scene_border", 168, 293, 1268, 1423},
    {"rect_header", 528, 358, 1008, 428},
    {"rect_tab1", 188, 520, 318, 650},
    {"rect_tab2", 188, 680, 318, 810},
    {"rect_tab3", 188, 840, 318, 970},
    {"rect_tab4", 188, 1000, 318, 1130},
    {"tab", 188, 520, 318, 650},
    {"tab_hl", 178, 515, 318, 655},
    {"mail", 213, 545, 293, 625},
    {"mail_hl", 207, 539, 299, 631},
    {"send", 213, 545, 293, 625},
    {"send_hl", 207, 539, 299, 631},
    {"get", 213, 545, 293, 625},
    {"get_hl", 207, 539, 299, 631},
    {"invite", 213, 545, 293, 625},
    {"invite_hl", 207, 539, 299, 631},
    {"rect_checkbox_all_off", 378, 500, 458, 580},
    {"rect_checkbox_all_on", 374, 496, 462, 584},
    {"rect_checkbox_text", 478, 510, 848, 570},
    {"rect_clip", 358, 610, 1168, 1150},
    {"rect_row", 358, 610, 1168, 745},
    {"rect_checkbox_on", 378, 642, 448, 712},
    {"rect_checkbox_off", 378, 642, 448, 712},
    {"rect_checkbox_disabled", 378, 642, 448, 712},
    {"rect_checkbox_tap", 363, 617, 463, 737},
    {"rect_avatar", 483, 630, 578, 725},
    {"avatar_mount", 474, 621, 587, 734},
    {"rect_level", 553, 698, 603, 738},
    {"rect_name", 618, 632, 868, 676},
    {"rect_timer", 618, 680, 868, 724},
    {"rect_desc", 878, 652, 1078, 702},
    {"life_send_sign", 1088, 642, 1158, 712},
    {"life_got_sign", 1088, 642, 1158, 712},
    {"rect_button_all", 568, 1200, 968, 1330},
    {"rect_button_all_hl", 564, 1196, 972, 1334},
    {"rect_all_text_short", 603, 1230, 863, 1300},
    {"rect_all_hl_text_short", 599, 1226, 867, 1304},
    {"rect_all_text_long", 613, 1230, 923, 1300},
    {"rect_all_hl_text_long", 609, 1226, 927, 1304},
    {"button_all_sign", 873, 1230, 943, 1300},
    {"rect_character_air", 398, 560, 698, 900},
    {"rect_character_water", 838, 560, 1138, 900},
    {"mini_ball", 723, 810, 813, 900},
    {"rect_text_invite", 398, 930, 1138, 1130},
    {"rect_button_invite", 568, 1200, 968, 1330},
    {"rect_button_invite_hl", 564, 1196, 972, 1334},
    {"rect_button_invite_text", 683, 1230, 933, 1300},
    {"rect_button_invite_hl_text", 679, 1226, 937, 1304},
    {"rect_facebook", 603, 1230, 673, 1300},
    {"rect_lower_clip_border", 358, 1120, 1168, 1150},
    {"rect_scroll_line", 1180, 620, 1196, 1140},
    {"rect_scroll", 1170, 620, 1206, 676},
    {"rect_scroll_bottom", 1170, 1084, 1206, 1140},
};

// Kept equal to content/layouts/fbconnect.desc and the controls of common2.desc that the social
// connect dialog and the notification prompt read.
constexpr LayoutRect kConnect[] = {
    {"cmn_mount", 318, 393, 1218, 1393},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_scene_border", 168, 293, 1268, 1423},
    {"rect_header", 528, 358, 1008, 428},
    {"cmn_character_field", 378, 500, 1158, 880},
    {"rect_character_air", 418, 540, 718, 860},
    {"rect_character_water", 818, 540, 1118, 860},
    {"mini_ball", 723, 770, 813, 860},
    {"tape", 338, 850, 1198, 930},
    {"rect_notifications_tape", 338, 850, 1198, 930},
    {"rect_desc_line1", 398, 955, 1138, 1010},
    {"rect_desc_line2", 398, 1020, 1138, 1075},
    {"rect_desc_line3", 398, 1085, 1138, 1140},
    {"rect_notifications_desc_line", 398, 980, 1138, 1080},
    {"rect_diamonds_num", 653, 1160, 773, 1220},
    {"rect_diamond", 783, 1155, 853, 1225},
    {"cmn_diamond", 783, 1155, 853, 1225},
    {"rect_button_facebook", 568, 1240, 968, 1370},
    {"rect_button_facebook_hl", 564, 1236, 972, 1374},
    {"rect_button_facebook_text", 683, 1270, 933, 1340},
    {"rect_button_facebook_hl_text", 679, 1266, 937, 1344},
    {"rect_facebook", 603, 1270, 673, 1340},
    {"rect_button_yes", 568, 1200, 968, 1330},
    {"rect_button_yes_hl", 564, 1196, 972, 1334},
    {"rect_button_yes_text", 613, 1230, 923, 1300},
    {"rect_button_yes_hl_text", 609, 1226, 927, 1304},
};

struct DialogLayout
{
    const char* skeleton;
    std::span<const LayoutRect> controls;
};

// A new dialog adds its table above and its row here.
constexpr DialogLayout kDialogs[] = {
    {"scene_pause", kPause},       {"scene_settings", kSettings}, {"scene_quitgame", kQuit},
    {"scene_messages", kMessages}, {"scene_fbconnect", kConnect},
};

constexpr const char* kAtlas = "scene_dialogs";
constexpr const char* kBorder = "rect_scene_border";
// Slots that show a picture of their own: the scene draws them with the texture named after the
// attachment.
constexpr const char* kOwnPictures[] = {"mini_ball"};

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

Sample DialogSkeleton(const DialogLayout& dialog)
{
    const auto border =
        std::find_if(dialog.controls.begin(), dialog.controls.end(),
                     [](const LayoutRect& rect) { return std::string(rect.name) == kBorder; });
    // The scene stands the skeleton at the screen's centre: the frame's centre goes there.
    const float cx = (border->x0 + border->x1) * 0.5f;
    const float cy = (border->y0 + border->y1) * 0.5f;

    Sample sample{dialog.skeleton, kAtlas, nullptr, {}, {}};
    Json::Value& json = sample.json =
        Skeleton(dialog.skeleton, (border->x1 - border->x0) * kLayoutToSkeleton,
                 (border->y1 - border->y0) * kLayoutToSkeleton);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("frame", "root"));
    json["bones"].append(Bone("panel", "root"));
    for (const LayoutRect& rect : dialog.controls)
    {
        AddLayoutSlot(json, &rect == &*border ? "frame" : "panel", rect, cx, cy);
        if (std::find_if(std::begin(kOwnPictures), std::end(kOwnPictures),
                         [&](const char* name)
                         { return rect.name == std::string(name); }) != std::end(kOwnPictures))
        {
            ShowOwnPicture(json, rect.name);
        }
    }
    AddStateAnimations(json["animations"]);
    return sample;
}

} // namespace

void AddDialogSkeletons(std::vector<Sample>& samples)
{
    for (const DialogLayout& dialog : kDialogs)
    {
        Sample sample = DialogSkeleton(dialog);
        // One transparent region gives every slot its box; the first skeleton carries the page.
        if (&dialog == &kDialogs[0])
        {
            sample.page = std::make_unique<Canvas>(16, 16);
            sample.regions = {{"rect", 0, 0, 8, 8}};
        }
        samples.push_back(std::move(sample));
    }
}

} // namespace Content
