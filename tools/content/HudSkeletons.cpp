#include "HudSkeletons.h"

#include <string>

namespace Content
{
namespace
{

// Kept equal to content/layouts/gamescene_v.desc, gamescene_h.desc and levelgoal.desc; the
// content tests compare every slot with its control.
constexpr LayoutRect kPortrait[] = {
    {"rect_gradient_up", -768, 0, 768, 420},
    {"mount_up", -768, 0, 768, 330},
    {"rect_mount_score", -20, 12, 760, 318},
    {"rect_goal_mount1", -750, 25, -625, 140},
    {"rect_goal_num1", -750, 140, -625, 190},
    {"rect_goal_tick1", -680, 90, -625, 145},
    {"rect_goal_mount2", -615, 25, -490, 140},
    {"rect_goal_num2", -615, 140, -490, 190},
    {"rect_goal_tick2", -545, 90, -490, 145},
    {"rect_goal_mount3", -480, 25, -355, 140},
    {"rect_goal_num3", -480, 140, -355, 190},
    {"rect_goal_tick3", -410, 90, -355, 145},
    {"rect_goal_mount4", -345, 25, -220, 140},
    {"rect_goal_num4", -345, 140, -220, 190},
    {"rect_goal_tick4", -275, 90, -220, 145},
    {"rect_goal_mount5", -210, 25, -85, 140},
    {"rect_goal_num5", -210, 140, -85, 190},
    {"rect_goal_tick5", -140, 90, -85, 145},
    {"more_tasks_mount", -90, 40, -10, 120},
    {"rect_more_tasks_num", -80, 50, -20, 110},
    {"tp_mount", 0, 20, 240, 300},
    {"tp_mount_time", 30, 40, 210, 220},
    {"tp_edge", 114, 40, 126, 130},
    {"rect_tp_text_moves", 40, 215, 200, 265},
    {"tp_plus", 185, 25, 235, 75},
    {"score_mount", 260, 20, 750, 160},
    {"rect_score0", 300, 45, 360, 135},
    {"rect_score1", 370, 45, 430, 135},
    {"rect_score2", 440, 45, 500, 135},
    {"rect_score3", 510, 45, 570, 135},
    {"rect_score4", 580, 45, 640, 135},
    {"rect_score5", 650, 45, 710, 135},
    {"scp_star_mount", 260, 190, 750, 290},
    {"scp_fill", 280, 207, 430, 269},
    {"rect_scp_fill2", 440, 207, 590, 269},
    {"rect_scp_fill3", 600, 207, 715, 269},
    {"scp_star", 398, 205, 462, 269},
    {"rect_scp_star2", 558, 205, 622, 269},
    {"rect_scp_star3", 653, 205, 717, 269},
    {"rect_gradient_down", -768, -420, 768, 0},
    {"mount_down", -768, -200, 576, 0},
    {"rect_mount_pause", -768, -200, -544, 0},
    {"rect_mount_down1", -768, -200, -320, 0},
    {"rect_mount_down2", -768, -200, -96, 0},
    {"rect_mount_down3", -768, -200, 128, 0},
    {"rect_mount_down4", -768, -200, 352, 0},
    {"pause", -730, -175, -590, -35},
    {"pause_hl", -734, -179, -586, -31},
    {"rect_ingame3", 389, -180, 539, -30},
    {"rect_ingame3_hl", 385, -184, 543, -26},
    {"rect_ingame4", 165, -180, 315, -30},
    {"rect_ingame4_hl", 161, -184, 319, -26},
    {"rect_ingame5", -59, -180, 91, -30},
    {"rect_ingame5_hl", -63, -184, 95, -26},
    {"rect_ingame6", -283, -180, -133, -30},
    {"rect_ingame6_hl", -287, -184, -129, -26},
    {"rect_ingame7", -507, -180, -357, -30},
    {"rect_ingame7_hl", -511, -184, -353, -26},
    {"rect_ingame_num", 440, -72, 488, -32},
    {"ingame_tutorial", 364, -205, 564, -5},
    {"ingame_apply_button", -512, -185, -352, -25},
    {"ingame_apply_button_hl", -516, -189, -348, -21},
    {"ingame_apply_button_gray", -512, -185, -352, -25},
    {"rect_ingame_apply_icon", -477, -150, -387, -60},
    {"ingame_apply_tutorial", -537, -210, -327, 0},
    {"ingame_cancel_button", -278, -175, -138, -35},
    {"ingame_cancel_button_hl", -282, -179, -134, -31},
    {"alchemy_log_button", -59, -180, 91, -30},
    {"alchemy_log_button_hl", -63, -184, 95, -26},
    {"moves_tutorial", -15, 5, 255, 315},
};
constexpr LayoutRect kLandscape[] = {
    {"rect_gradient_up", 0, -768, 560, 768},
    {"mount_up", 0, -768, 440, 768},
    {"rect_mount_score", 12, 120, 428, 520},
    {"rect_goal_mount1", 25, -750, 140, -635},
    {"rect_goal_num1", 145, -720, 270, -665},
    {"rect_goal_tick1", 90, -690, 145, -635},
    {"rect_goal_mount2", 25, -620, 140, -505},
    {"rect_goal_num2", 145, -590, 270, -535},
    {"rect_goal_tick2", 90, -560, 145, -505},
    {"rect_goal_mount3", 25, -490, 140, -375},
    {"rect_goal_num3", 145, -460, 270, -405},
    {"rect_goal_tick3", 90, -430, 145, -375},
    {"rect_goal_mount4", 25, -360, 140, -245},
    {"rect_goal_num4", 145, -330, 270, -275},
    {"rect_goal_tick4", 90, -300, 145, -245},
    {"rect_goal_mount5", 25, -230, 140, -115},
    {"rect_goal_num5", 145, -200, 270, -145},
    {"rect_goal_tick5", 90, -170, 145, -115},
    {"more_tasks_mount", 290, -740, 370, -660},
    {"rect_more_tasks_num", 300, -730, 360, -670},
    {"tp_mount", 60, -100, 380, 100},
    {"tp_mount_time", 80, -80, 240, 80},
    {"tp_edge", 154, -80, 166, 0},
    {"rect_tp_text_moves", 230, -40, 340, 40},
    {"tp_plus", 320, -95, 370, -45},
    {"score_mount", 20, 130, 420, 290},
    {"rect_score0", 45, 165, 95, 255},
    {"rect_score1", 103, 165, 153, 255},
    {"rect_score2", 161, 165, 211, 255},
    {"rect_score3", 219, 165, 269, 255},
    {"rect_score4", 277, 165, 327, 255},
    {"rect_score5", 335, 165, 385, 255},
    {"scp_star_mount", 20, 320, 420, 420},
    {"scp_fill", 35, 337, 155, 399},
    {"rect_scp_fill2", 160, 337, 280, 399},
    {"rect_scp_fill3", 285, 337, 392, 399},
    {"scp_star", 123, 335, 187, 399},
    {"rect_scp_star2", 248, 335, 312, 399},
    {"rect_scp_star3", 325, 335, 389, 399},
    {"rect_gradient_down", -560, -768, 0, 768},
    {"mount_down", -240, -576, 0, 768},
    {"rect_mount_pause", -240, 544, 0, 768},
    {"rect_mount_down1", -240, 320, 0, 768},
    {"rect_mount_down2", -240, 96, 0, 768},
    {"rect_mount_down3", -240, -128, 0, 768},
    {"rect_mount_down4", -240, -352, 0, 768},
    {"pause", -190, 590, -50, 730},
    {"pause_hl", -194, 586, -46, 734},
    {"rect_ingame3", -195, -539, -45, -389},
    {"rect_ingame3_hl", -199, -543, -41, -385},
    {"rect_ingame4", -195, -315, -45, -165},
    {"rect_ingame4_hl", -199, -319, -41, -161},
    {"rect_ingame5", -195, -91, -45, 59},
    {"rect_ingame5_hl", -199, -95, -41, 63},
    {"rect_ingame6", -195, 133, -45, 283},
    {"rect_ingame6_hl", -199, 129, -41, 287},
    {"rect_ingame7", -195, 357, -45, 507},
    {"rect_ingame7_hl", -199, 353, -41, 511},
    {"rect_ingame_num", -144, -431, -96, -391},
    {"ingame_tutorial", -220, -564, -20, -364},
    {"ingame_apply_button", -200, 352, -40, 512},
    {"ingame_apply_button_hl", -204, 348, -36, 516},
    {"ingame_apply_button_gray", -200, 352, -40, 512},
    {"rect_ingame_apply_icon", -165, 387, -75, 477},
    {"ingame_apply_tutorial", -225, 327, -15, 537},
    {"ingame_cancel_button", -190, 138, -50, 278},
    {"ingame_cancel_button_hl", -194, 134, -46, 282},
    {"alchemy_log_button", -195, -91, -45, 59},
    {"alchemy_log_button_hl", -199, -95, -41, 63},
    {"moves_tutorial", 45, -115, 395, 115},
};
constexpr LayoutRect kLevelGoal[] = {
    {"rect_ls_goal_header", -520, -360, 520, -230}, {"rect_ls_goal", -420, -200, 420, 120},
    {"rect_ls_goal_mount1", -380, -180, -210, -10}, {"rect_ls_goal_mount2", -185, -180, -15, -10},
    {"rect_ls_goal_mount3", 10, -180, 180, -10},    {"rect_ls_goal_mount4", 205, -180, 375, -10},
    {"rect_ls_goal_num", -380, 0, -210, 80},
};

// The scene's own animations: the four states, the task windows and the more-tasks intro. They
// only set the time the scene waits; the slots stand still so the controls keep their rects.
struct Timed
{
    const char* name;
    float seconds;
};

constexpr Timed kStateAnimations[] = {
    {"activate", 0.3f}, {"active", 1.0f}, {"deactivate", 0.3f}, {"inactive", 0.0f}};

constexpr Timed kGameSceneAnimations[] = {
    {"complete_task", 1.0f},     {"complete_task2", 1.0f},      {"complete_task_mt", 1.0f},
    {"complete_task2_mt", 1.0f}, {"more_tasks_activate", 1.0f},
};

void AddAnimations(Json::Value& list, const Timed* animations, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const float end = animations[i].seconds;
        list[animations[i].name] = AnimationKeys().Scale("hud", {{0, 1, 1}, {end, 1, 1}}).Value();
    }
}

// One slot per control, the rects relative to the anchor.
Sample LayoutSkeleton(const char* name, const LayoutRect* rects, size_t count)
{
    Sample sample{name, "scene_hud", nullptr, {}, {}};
    Json::Value& json = sample.json = Skeleton(name, 1600, 1600);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("hud", "root"));
    for (size_t i = 0; i < count; ++i)
    {
        AddLayoutSlot(json, "hud", rects[i], 0.0f, 0.0f);
    }
    AddAnimations(json["animations"], kStateAnimations, std::size(kStateAnimations));
    return sample;
}

} // namespace

void AddHudSkeletons(std::vector<Sample>& samples)
{
    // One transparent region gives every slot its box; the first skeleton carries the page.
    Sample portrait = LayoutSkeleton("scene_gamescene_v", kPortrait, std::size(kPortrait));
    portrait.page = std::make_unique<Canvas>(64, 64);
    portrait.regions = {{"rect", 0, 0, 8, 8}};
    Sample landscape = LayoutSkeleton("scene_gamescene_h", kLandscape, std::size(kLandscape));
    for (Sample* scene : {&portrait, &landscape})
    {
        AddAnimations(scene->json["animations"], kGameSceneAnimations,
                      std::size(kGameSceneAnimations));
    }
    samples.push_back(std::move(portrait));
    samples.push_back(std::move(landscape));
    samples.push_back(LayoutSkeleton("scene_levelgoal", kLevelGoal, std::size(kLevelGoal)));
}

} // namespace Content
