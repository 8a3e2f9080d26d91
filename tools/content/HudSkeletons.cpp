#include "HudSkeletons.h"

#include "game/play/GameSceneHud.h"

#include <string>

namespace Content
{
namespace
{

// The controls of the game scene's HUD, in the order of its layout files, one slot each: the
// portrait skeleton takes their rects from gamescene_v.desc, the landscape one from
// gamescene_h.desc. The layouts give them as screen rects of the reference screen; each slot
// lies where its control lies from the anchor of its mount, the top or the bottom one.
constexpr const char* kHudTop[] = {
    "rect_gradient_up", "mount_up",         "rect_mount_score", "rect_goal_mount1",
    "rect_goal_num1",   "rect_goal_tick1",  "rect_goal_mount2", "rect_goal_num2",
    "rect_goal_tick2",  "rect_goal_mount3", "rect_goal_num3",   "rect_goal_tick3",
    "rect_goal_mount4", "rect_goal_num4",   "rect_goal_tick4",  "rect_goal_mount5",
    "rect_goal_num5",   "rect_goal_tick5",  "more_tasks_mount", "rect_more_tasks_num",
    "tp_mount",         "tp_mount_time",    "tp_edge",          "rect_tp_text_moves",
    "tp_plus",          "score_mount",      "rect_score0",      "rect_score1",
    "rect_score2",      "rect_score3",      "rect_score4",      "rect_score5",
    "scp_star_mount",   "scp_fill",         "rect_scp_fill2",   "rect_scp_fill3",
    "scp_star",         "rect_scp_star2",   "rect_scp_star3",   "rect_diamond_to_interface",
    "moves_tutorial",
};
constexpr const char* kHudBottom[] = {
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

// The skeleton with its bones and state animations and no slot yet.
Sample LayoutSkeleton(const char* name)
{
    Sample sample{name, "scene_hud", nullptr, {}, {}};
    Json::Value& json = sample.json = Skeleton(name, 1600, 1600);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("hud", "root"));
    AddAnimations(json["animations"], kStateAnimations, std::size(kStateAnimations));
    return sample;
}

// One slot per control, placed from the origin: the point of the reference screen the skeleton
// stands on.
void AddSlots(Sample& sample, const std::vector<LayoutRect>& rects, const Engine::Point& origin)
{
    for (const LayoutRect& rect : rects)
    {
        AddLayoutSlot(sample.json, "hud", rect, origin.x, origin.y);
    }
}

Sample HudSkeleton(const char* name, LayoutFiles& layouts, const char* file, bool portrait)
{
    const Engine::Point screen = HudReferenceScreen(portrait);
    Sample sample = LayoutSkeleton(name);
    AddSlots(sample, layouts.Controls({file}, kHudTop),
             GameSceneHud::TopAnchor(screen.x, screen.y));
    AddSlots(sample, layouts.Controls({file}, kHudBottom),
             GameSceneHud::BottomAnchor(screen.x, screen.y));
    AddAnimations(sample.json["animations"], kGameSceneAnimations, std::size(kGameSceneAnimations));
    return sample;
}

} // namespace

Engine::Point HudReferenceScreen(bool portrait)
{
    return portrait ? Engine::Point{kReferenceShorter, kReferenceLonger}
                    : Engine::Point{kReferenceLonger, kReferenceShorter};
}

std::span<const char* const> HudControls(bool top)
{
    return top ? std::span<const char* const>(kHudTop) : std::span<const char* const>(kHudBottom);
}

void AddHudSkeletons(LayoutFiles& layouts, std::vector<Sample>& samples)
{
    // One transparent region gives every slot its box; the first skeleton carries the page.
    Sample portrait = HudSkeleton("scene_gamescene_v", layouts, "gamescene_v.desc", true);
    portrait.page = std::make_unique<Canvas>(64, 64);
    portrait.regions = {{"rect", 0, 0, 8, 8}};
    samples.push_back(std::move(portrait));
    samples.push_back(HudSkeleton("scene_gamescene_h", layouts, "gamescene_h.desc", false));
    // The level goal's window stands at the screen's centre.
    const Engine::Point screen = HudReferenceScreen(false);
    Sample goal = LayoutSkeleton("scene_levelgoal");
    AddSlots(goal, layouts.Controls({"levelgoal.desc"}, kLevelGoal),
             {screen.x / 2.0f, screen.y / 2.0f});
    samples.push_back(std::move(goal));
}

} // namespace Content
