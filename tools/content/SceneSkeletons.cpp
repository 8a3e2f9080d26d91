#include "SceneSkeletons.h"

#include <string>

namespace Content
{

namespace
{

// The slots of one part of the bar: each rect slot's box is where the scene draws a control.
struct RectSlot
{
    const char* name;
    float width;
    float height;
    float x;
    float y;
};

constexpr RectSlot kDiamondSlots[] = {
    {"rect_res_mount_diamond", 330.0f, 104.0f, 0.0f, 0.0f},
    {"rect_res_diamond_icon", 96.0f, 96.0f, -118.0f, 0.0f},
    {"rect_res_diamonds", 190.0f, 70.0f, 36.0f, 0.0f},
};

constexpr RectSlot kLivesSlots[] = {
    {"rect_res_lives", 84.0f, 70.0f, -112.0f, 0.0f},
    {"rect_res_lr", 180.0f, 62.0f, 44.0f, 0.0f},
};

void AddRects(Json::Value& json, const char* bone, const RectSlot* slots, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        json["slots"].append(Slot(slots[i].name, bone, "rect"));
        json["skins"]["default"][slots[i].name]["rect"] =
            RegionAttachment(slots[i].width, slots[i].height, slots[i].x, slots[i].y);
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

// The resource bar's mounts: one instance plays the diamonds part, another the lives part.
Sample SceneResources()
{
    Sample sample{"scene_resources", "scene_resources", std::make_unique<Canvas>(64, 64), {}, {}};
    // One transparent region gives every rect slot its box.
    sample.regions = {{"rect", 0, 0, 8, 8}};

    Json::Value& json = sample.json = Skeleton("scene_resources", 400, 120);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("diamonds", "root"));
    json["bones"].append(Bone("lives", "root"));
    json["bones"].append(Bone("rays", "root"));
    json["slots"].append(Slot("rays_around", "rays", nullptr, "additive"));
    json["slots"].append(Slot("rays_around2", "rays", nullptr, "additive"));
    AddRects(json, "diamonds", kDiamondSlots, std::size(kDiamondSlots));
    AddRects(json, "lives", kLivesSlots, std::size(kLivesSlots));
    Json::Value& list = json["animations"];
    AddPartAnimations(list, "diamonds", "diamonds", "rect_res_mount_diamond");
    AddPartAnimations(list, "live", "lives", "rect_res_lives");
    return sample;
}

} // namespace

void AddSceneSkeletons(std::vector<Sample>& samples)
{
    samples.push_back(SceneResources());
}

} // namespace Content
