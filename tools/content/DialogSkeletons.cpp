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

// Kept equal to content/layouts/alchemylog.desc, scroll.desc and the controls of common2.desc
// the alchemy log reads.
constexpr LayoutRect kAlchemyLog[] = {
    {"rect_scene_border", 198, 243, 1338, 1293},
    {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"rect_header", 528, 358, 1008, 428},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"rect_clip", 378, 495, 1100, 1058},
    {"rect_row", 378, 500, 1100, 640},
    {"rect_element1", 449, 510, 569, 630},
    {"plus", 594, 540, 654, 600},
    {"rect_element2", 679, 510, 799, 630},
    {"equal", 824, 540, 884, 600},
    {"rect_element_final", 909, 510, 1029, 630},
    {"rect_lower_clip_border", 378, 1008, 1100, 1058},
    {"rect_scroll_line", 1112, 505, 1128, 1050},
    {"rect_scroll", 1100, 505, 1140, 545},
    {"rect_scroll_bottom", 1100, 1010, 1140, 1050},
    {"sc_scroll", 1100, 505, 1140, 545},
};

struct DialogLayout
{
    const char* skeleton;
    std::span<const LayoutRect> controls;
};

// A new dialog adds its table above and its row here.
constexpr DialogLayout kDialogs[] = {
    {"scene_pause", kPause},
    {"scene_settings", kSettings},
    {"scene_quitgame", kQuit},
    {"scene_alchemylog", kAlchemyLog},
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
