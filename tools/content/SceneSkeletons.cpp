#include "SceneSkeletons.h"

#include <string>

namespace Content
{

namespace
{

// The rects are as "resources.desc" gives them, in layout units from the part's corner of the
// screen (y down): the diamonds part hangs from the top-right corner, the lives part from the
// top-left one.
// Kept equal to content/layouts/resources.desc; the content tests compare every slot with its
// control. The first rect of each part is its mount, whose centre carries the part's bone.
constexpr LayoutRect kDiamondSlots[] = {
    {"rect_res_mount_diamond", -380, 20, -40, 120},
    {"rect_res_diamond_icon", -380, 10, -260, 130},
    {"rect_res_diamonds", -250, 35, -110, 105},
    {"button_res_add_diamonds", -120, 30, -40, 110},
    {"button_res_add_diamonds_hl", -124, 26, -36, 114},
};

// On a bone of their own at the diamonds mount's centre that no animation moves: the targets of
// the diamond flights stay put while the counter pops.
constexpr LayoutRect kDiamondStaticSlots[] = {
    {"rect_res_diamond_icon_static", -380, 10, -260, 130},
    {"rect_diamond_to_interface", -360, 30, -280, 110},
    // The bar's lower edge across the screen: the dialogs below the bar stand under it.
    {"rect_res_bounds", -1536, 0, 0, 140},
};

constexpr LayoutRect kLivesSlots[] = {
    {"res_mount_life", 40, 20, 380, 120},
    {"res_ld_mount", 20, 10, 140, 130},
    {"rect_res_lives", 45, 40, 115, 100},
    {"res_lr_mount", 150, 30, 360, 110},
    {"rect_res_lr", 170, 45, 340, 95},
    {"button_res_add_life", 390, 30, 470, 110},
    {"button_res_add_life_hl", 386, 26, 474, 114},
};

// The part's bone at the centre of its mount (the first rect, unless given) and one slot per rect,
// boxed as the rect around it.
void AddPart(Json::Value& json, const char* bone, const LayoutRect* slots, size_t count,
             const LayoutRect* mount = nullptr)
{
    const LayoutRect& centre = mount != nullptr ? *mount : slots[0];
    const float bx = (centre.x0 + centre.x1) * 0.5f;
    const float by = (centre.y0 + centre.y1) * 0.5f;
    json["bones"].append(Bone(bone, "root", bx * kLayoutToSkeleton, -by * kLayoutToSkeleton));
    for (size_t i = 0; i < count; ++i)
    {
        AddLayoutSlot(json, bone, slots[i], bx, by);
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
Sample SceneResources()
{
    Sample sample{"scene_resources", "scene_resources", std::make_unique<Canvas>(64, 64), {}, {}};
    // One transparent region gives every rect slot its box.
    sample.regions = {{"rect", 0, 0, 8, 8}};

    Json::Value& json = sample.json = Skeleton("scene_resources", 1000, 140);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("rays", "root"));
    json["slots"].append(Slot("rays_around", "rays", nullptr, "additive"));
    json["slots"].append(Slot("rays_around2", "rays", nullptr, "additive"));
    AddPart(json, "diamonds", kDiamondSlots, std::size(kDiamondSlots));
    AddPart(json, "diamonds_static", kDiamondStaticSlots, std::size(kDiamondStaticSlots),
            &kDiamondSlots[0]);
    AddPart(json, "lives", kLivesSlots, std::size(kLivesSlots));
    Json::Value& list = json["animations"];
    AddPartAnimations(list, "diamonds", "diamonds", "rect_res_mount_diamond");
    AddPartAnimations(list, "live", "lives", "rect_res_lives");
    AddDiamondsFieldAnimations(list);
    return sample;
}

} // namespace

void AddSceneSkeletons(std::vector<Sample>& samples)
{
    samples.push_back(SceneResources());
}

} // namespace Content
