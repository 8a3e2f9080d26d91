#include "SceneSkeletons.h"

#include <string>

namespace Content
{

namespace
{

// The controls of "resources.desc" each part boxes its slots as, in layout units from the part's
// corner of the screen (y down): the diamonds part hangs from the top-right corner, the lives part
// from the top-left one. The first control of each part is its mount, whose centre carries the
// part's bone.
constexpr const char* kDiamondSlots[] = {
    "rect_res_mount_diamond",  "rect_res_diamond_icon",      "rect_res_diamonds",
    "button_res_add_diamonds", "button_res_add_diamonds_hl",
};

constexpr const char* kBounds = "rect_res_bounds";

// On a bone of their own at the diamonds mount's centre that no animation moves: the targets of
// the diamond flights stay put while the counter pops.
constexpr const char* kDiamondStaticSlots[] = {
    "rect_res_diamond_icon_static",
    "rect_diamond_to_interface",
    // The bar's lower edge across the screen: the dialogs below the bar stand under it.
    kBounds,
};

constexpr const char* kLivesSlots[] = {
    "res_mount_life", "res_ld_mount",        "rect_res_lives",         "res_lr_mount",
    "rect_res_lr",    "button_res_add_life", "button_res_add_life_hl",
};

const LayoutList kResources = {"resources.desc"};

// The part's bone at the centre of its mount (the first rect, unless given) and one slot per rect,
// boxed as the rect around it.
void AddPart(Json::Value& json, const char* bone, const std::vector<LayoutRect>& slots,
             const LayoutRect* mount = nullptr)
{
    const LayoutRect& centre = mount != nullptr ? *mount : slots[0];
    const float bx = centre.CentreX();
    const float by = centre.CentreY();
    json["bones"].append(Bone(bone, "root", bx * kLayoutToSkeleton, -by * kLayoutToSkeleton));
    for (const LayoutRect& rect : slots)
    {
        AddLayoutSlot(json, bone, rect, bx, by);
    }
}

// The part pops in, settles and breathes; "_new" adds a welcome bounce; leaving shrinks it.
void AddPartAnimations(Json::Value& list, const std::string& part, const char* bone,
                       const char* glow)
{
    list["activate_" + part] =
        AnimationKeys()
            .Scale(bone, {{0, 0.2f, 0.2f}, {0.2f, 1.08f, 1.08f}, {0.3f, 1, 1}})
            .Alpha(glow, {{0, 0, 0}, {0.2f, 1, 0}})
            .Value();
    list["activate_" + part + "_new"] =
        AnimationKeys()
            .Scale(bone,
                   {{0, 0.2f, 0.2f}, {0.25f, 1.25f, 1.25f}, {0.4f, 0.95f, 0.95f}, {0.5f, 1, 1}})
            .Rotate("rays", {{0, 0, 0}, {0.5f, 90, 0}})
            .Alpha(glow, {{0, 0, 0}, {0.25f, 1, 0}, {0.5f, 0.6f, 0}})
            .Value();
    list["active_" + part] =
        AnimationKeys().Scale(bone, {{0, 1, 1}, {1, 1.02f, 1.02f}, {2, 1, 1}}).Value();
    list["deactivate_" + part] = AnimationKeys()
                                     .Scale(bone, {{0, 1, 1}, {0.2f, 0.2f, 0.2f}})
                                     .Alpha(glow, {{0, 1, 0}, {0.2f, 0, 0}})
                                     .Value();
    list["inactive_" + part] = AnimationKeys().Scale(bone, {{0, 0, 0}}).Value();
}

// While board diamonds fly in, the counter pops up (as long as every flight lasts) and closes
// after the last has landed.
void AddDiamondsFieldAnimations(Json::Value& list)
{
    list["activate_diamonds_field"] =
        AnimationKeys()
            .Scale("diamonds",
                   {{0, 0.3f, 0.3f}, {0.3f, 1.15f, 1.15f}, {0.45f, 0.95f, 0.95f}, {0.6f, 1, 1}})
            .Alpha("rect_res_mount_diamond", {{0, 0, 0}, {0.3f, 1, 0}})
            .Value();
    list["deactivate_diamonds_field"] =
        AnimationKeys()
            .Scale("diamonds", {{0, 1, 1}, {0.1f, 1.1f, 1.1f}, {0.35f, 0.2f, 0.2f}})
            .Alpha("rect_res_mount_diamond", {{0, 1, 0}, {0.35f, 0, 0}})
            .Value();
}

// The resource bar's mounts: one instance plays the diamonds part, another the lives part.
Sample SceneResources(LayoutFiles& layouts)
{
    Sample sample{"scene_resources", "scene_resources", std::make_unique<Canvas>(64, 64), {}, {}};
    // One transparent region gives every rect slot its box.
    sample.regions = {{"rect", 0, 0, 8, 8}};

    Json::Value& json = sample.json = Skeleton("scene_resources", 1000, 140);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("rays", "root"));
    json["slots"].append(Slot("rays_around", "rays", nullptr, "additive"));
    json["slots"].append(Slot("rays_around2", "rays", nullptr, "additive"));
    const std::vector<LayoutRect> diamonds = layouts.Controls(kResources, kDiamondSlots);
    std::vector<LayoutRect> still = layouts.Controls(kResources, kDiamondStaticSlots);
    for (LayoutRect& rect : still)
    {
        // The bounds are measured from the screen's left edge, the diamonds part from its right.
        if (rect.name == kBounds)
        {
            rect.x0 -= kLayoutSide;
            rect.x1 -= kLayoutSide;
        }
    }
    AddPart(json, "diamonds", diamonds);
    AddPart(json, "diamonds_static", still, &diamonds[0]);
    AddPart(json, "lives", layouts.Controls(kResources, kLivesSlots));
    Json::Value& list = json["animations"];
    AddPartAnimations(list, "diamonds", "diamonds", "rect_res_mount_diamond");
    AddPartAnimations(list, "live", "lives", "rect_res_lives");
    AddDiamondsFieldAnimations(list);
    return sample;
}

} // namespace

void AddSceneSkeletons(LayoutFiles& layouts, std::vector<Sample>& samples)
{
    samples.push_back(SceneResources(layouts));
}

} // namespace Content
