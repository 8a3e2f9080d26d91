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

// Kept equal to content/layouts/levelend.desc, sb_le.desc and the controls of common2.desc the
// level end reads.
constexpr LayoutRect kLevelEnd[] = {
    {"rect_scene_border", 208, 30, 1328, 1350},
    {"sble_star_mount", 468, 70, 1068, 320},
    {"sble_star1", 528, 135, 688, 295},
    {"sble_star2", 673, 90, 863, 280},
    {"sble_star3", 848, 135, 1008, 295},
    {"cmn_mount_medium", 318, 393, 1218, 1143},
    {"cmn_mount_ribbon", 428, 303, 1108, 483},
    {"rect_header", 528, 358, 1008, 428},
    {"cmn_button_close", 1140, 359, 1252, 471},
    {"cmn_button_close_hl", 1136, 355, 1256, 475},
    {"cmn_character_field", 378, 520, 758, 900},
    {"cmn_character_field_on", 378, 520, 758, 900},
    {"rect_character", 378, 520, 758, 900},
    {"under_score", 798, 560, 1158, 880},
    {"rect_score_header", 828, 590, 1128, 660},
    {"rect_score", 828, 700, 1128, 830},
    {"rect_checkbox_share_on", 408, 960, 508, 1060},
    {"rect_checkbox_share_off", 404, 956, 512, 1064},
    {"rect_share_text", 528, 975, 1128, 1045},
    {"button_retry1", 418, 1170, 568, 1320},
    {"button_retry1_hl", 413, 1165, 573, 1325},
    {"rect_button_next", 628, 1170, 1078, 1320},
    {"rect_button_next_hl", 624, 1166, 1082, 1324},
    {"rect_button_next_text", 683, 1205, 1023, 1285},
    {"rect_button_next_hl_text", 679, 1201, 1027, 1289},
    {"rect_button_retry2", 543, 1170, 993, 1320},
    {"rect_button_retry2_hl", 539, 1166, 997, 1324},
    {"rect_button_retry2_text", 598, 1205, 938, 1285},
    {"rect_button_retry2_hl_text", 594, 1201, 942, 1289},
};

// The level end's stars pop in on bones of their own, one star animation each; the sparks behind
// them glow and turn.
constexpr const char* kStarBones[] = {"star1", "star2", "star3"};
constexpr const char* kStarSlots[] = {"sble_star1", "sble_star2", "sble_star3"};
constexpr LayoutRect kSparks = {"sparks1", 548, -35, 988, 405};

// Kept equal to content/layouts/friendsonlevel_v.desc: the portrait strip along the bottom edge,
// anchored at the bottom centre of the screen.
constexpr LayoutRect kStrip[] = {
    {"rect_fol_border", 0, 1336, 1536, 1536},
    {"rect_fol_clip", 40, 1352, 1496, 1520},
    {"rect_fol_friend1", 60, 1366, 220, 1506},
    {"rect_fol_friend2", 240, 1366, 400, 1506},
    {"rect_fol_facebook", 1206, 1381, 1316, 1491},
    {"fol_button_message", 164, 1450, 216, 1502},
    {"fol_button_message_hl", 161, 1447, 219, 1505},
    {"rect_fol_button_fb", 1196, 1376, 1476, 1496},
    {"rect_fol_button_fb_hl", 1192, 1372, 1480, 1500},
    {"rect_fol_button_fb_text", 1226, 1401, 1446, 1471},
    {"rect_fol_button_fb_hl_text", 1222, 1397, 1450, 1475},
    {"fol_button_fb", 1356, 1376, 1476, 1496},
    {"fol_button_fb_hl", 1352, 1372, 1480, 1500},
};
constexpr float kStripAnchorX = 768;
constexpr float kStripAnchorY = 1536;

struct DialogLayout
{
    const char* skeleton;
    std::span<const LayoutRect> controls;
    // Adds what only this dialog has (bones, slots, animations); the frame's centre is given.
    void (*extend)(Json::Value& json, float cx, float cy) = nullptr;
};

void AddLevelEndParts(Json::Value& json, float cx, float cy);

// A new dialog adds its table above and its row here.
constexpr DialogLayout kDialogs[] = {
    {"scene_pause", kPause},
    {"scene_settings", kSettings},
    {"scene_quitgame", kQuit},
    {"scene_alchemylog", kAlchemyLog},
    {"scene_levelend", kLevelEnd, AddLevelEndParts},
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
    if (dialog.extend != nullptr)
    {
        dialog.extend(json, cx, cy);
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
void AddLevelEndParts(Json::Value& json, float cx, float cy)
{
    const float k = kLayoutToSkeleton;
    Json::Value& animations = json["animations"];
    for (size_t i = 0; i < std::size(kStarSlots); ++i)
    {
        const LayoutRect* rect =
            std::find_if(std::begin(kLevelEnd), std::end(kLevelEnd),
                         [&](const LayoutRect& r) { return std::string(r.name) == kStarSlots[i]; });
        const float sx = (rect->x0 + rect->x1) * 0.5f;
        const float sy = (rect->y0 + rect->y1) * 0.5f;
        json["bones"].append(Bone(kStarBones[i], "panel", (sx - cx) * k, -(sy - cy) * k));
        (*FindSlot(json, kStarSlots[i]))["bone"] = kStarBones[i];
        json["skins"]["default"][kStarSlots[i]]["rect"] =
            RegionAttachment((rect->x1 - rect->x0) * k, (rect->y1 - rect->y0) * k);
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
    json["slots"].append(Slot(kSparks.name, "sparks", "levelend_sparks", "additive"));
    Json::Value sparks =
        RegionAttachment((kSparks.x1 - kSparks.x0) * k, (kSparks.y1 - kSparks.y0) * k);
    sparks["path"] = "rect";
    json["skins"]["default"][kSparks.name]["levelend_sparks"] = sparks;
    animations["active"] = AnimationKeys()
                               .Scale("panel", {{0, 1, 1}, {1, 1, 1}})
                               .Rotate("sparks", {{0, 0}, {3, -120}, {6, -240}, {9, -360}})
                               .Value();
}

// The friends strip: its slots around the screen point it stands on, the four state animations
// of the scenes it plays beside.
Sample StripSkeleton()
{
    const float k = kLayoutToSkeleton;
    Sample sample{"scene_friendsonlevel", kAtlas, nullptr, {}, {}};
    Json::Value& json = sample.json = Skeleton("scene_friendsonlevel", 1536 * k, 200 * k);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("frame", "root"));
    json["bones"].append(Bone("panel", "root"));
    for (const LayoutRect& rect : kStrip)
    {
        AddLayoutSlot(json, &rect == &kStrip[0] ? "frame" : "panel", rect, kStripAnchorX,
                      kStripAnchorY);
    }
    Json::Value& list = json["animations"];
    list["activate"] = AnimationKeys().Translate("panel", {{0, 0, -200 * k}, {0.3f, 0, 0}}).Value();
    list["active"] = AnimationKeys().Translate("panel", {{0, 0, 0}, {1, 0, 0}}).Value();
    list["deactivate"] =
        AnimationKeys().Translate("panel", {{0, 0, 0}, {0.25f, 0, -200 * k}}).Value();
    list["inactive"] = AnimationKeys().Translate("panel", {{0, 0, -200 * k}}).Value();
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
    samples.push_back(StripSkeleton());
}

} // namespace Content
