#include "HudSkeletons.h"

#include <string>

namespace Content
{
namespace
{

// The controls of the game scene's HUD, in the order of its layout files, one slot each: the
// portrait skeleton takes their rects from gamescene_v.desc, the landscape one from
// gamescene_h.desc.
constexpr const char* kHud[] = {
    "rect_gradient_up",
    "mount_up",
    "rect_mount_score",
    "rect_goal_mount1",
    "rect_goal_num1",
    "rect_goal_tick1",
    "rect_goal_mount2",
    "rect_goal_num2",
    "rect_goal_tick2",
    "rect_goal_mount3",
    "rect_goal_num3",
    "rect_goal_tick3",
    "rect_goal_mount4",
    "rect_goal_num4",
    "rect_goal_tick4",
    "rect_goal_mount5",
    "rect_goal_num5",
    "rect_goal_tick5",
    "more_tasks_mount",
    "rect_more_tasks_num",
    "tp_mount",
    "tp_mount_time",
    "tp_edge",
    "rect_tp_text_moves",
    "tp_plus",
    "score_mount",
    "rect_score0",
    "rect_score1",
    "rect_score2",
    "rect_score3",
    "rect_score4",
    "rect_score5",
    "scp_star_mount",
    "scp_fill",
    "rect_scp_fill2",
    "rect_scp_fill3",
    "scp_star",
    "rect_scp_star2",
    "rect_scp_star3",
    "rect_gradient_down",
    "mount_down",
    "rect_mount_pause",
    "rect_mount_down1",
    "rect_mount_down2",
    "rect_mount_down3",
    "rect_mount_down4",
    "pause",
    "pause_hl",
    "rect_ingame3",
    "rect_ingame3_hl",
    "rect_ingame4",
    "rect_ingame4_hl",
    "rect_ingame5",
    "rect_ingame5_hl",
    "rect_ingame6",
    "rect_ingame6_hl",
    "rect_ingame7",
    "rect_ingame7_hl",
    "rect_ingame_num",
    "ingame_tutorial",
    "ingame_apply_button",
    "ingame_apply_button_hl",
    "ingame_apply_button_gray",
    "rect_ingame_apply_icon",
    "ingame_apply_tutorial",
    "ingame_cancel_button",
    "ingame_cancel_button_hl",
    "alchemy_log_button",
    "alchemy_log_button_hl",
    "moves_tutorial",
};
// The level goal's window, from levelgoal.desc.
constexpr const char* kLevelGoal[] = {
    "rect_ls_goal_header", "rect_ls_goal",        "rect_ls_goal_mount1", "rect_ls_goal_mount2",
    "rect_ls_goal_mount3", "rect_ls_goal_mount4", "rect_ls_goal_num",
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
Sample LayoutSkeleton(const char* name, const std::vector<LayoutRect>& rects)
{
    Sample sample{name, "scene_hud", nullptr, {}, {}};
    Json::Value& json = sample.json = Skeleton(name, 1600, 1600);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("hud", "root"));
    for (const LayoutRect& rect : rects)
    {
        AddLayoutSlot(json, "hud", rect, 0.0f, 0.0f);
    }
    AddAnimations(json["animations"], kStateAnimations, std::size(kStateAnimations));
    return sample;
}

} // namespace

void AddHudSkeletons(LayoutFiles& layouts, std::vector<Sample>& samples)
{
    // One transparent region gives every slot its box; the first skeleton carries the page.
    Sample portrait =
        LayoutSkeleton("scene_gamescene_v", layouts.Controls({"gamescene_v.desc"}, kHud));
    portrait.page = std::make_unique<Canvas>(64, 64);
    portrait.regions = {{"rect", 0, 0, 8, 8}};
    Sample landscape =
        LayoutSkeleton("scene_gamescene_h", layouts.Controls({"gamescene_h.desc"}, kHud));
    for (Sample* scene : {&portrait, &landscape})
    {
        AddAnimations(scene->json["animations"], kGameSceneAnimations,
                      std::size(kGameSceneAnimations));
    }
    samples.push_back(std::move(portrait));
    samples.push_back(std::move(landscape));
    samples.push_back(
        LayoutSkeleton("scene_levelgoal", layouts.Controls({"levelgoal.desc"}, kLevelGoal)));
}

} // namespace Content
