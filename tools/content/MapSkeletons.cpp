#include "MapSkeletons.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace Content
{

namespace
{

// Stage layouts are authored in 1536-unit screens and scaled by 1.25 in portrait, where a
// 1600-unit skeleton spans the screen width: this many skeleton units cover one layout unit.
// Landscape needs fewer, so a bank sized this way covers its rect in both orientations.
constexpr float kCloudUnitsPerLayoutUnit = 1.25f * 1600.0f / 1536.0f;
constexpr float kPuffSpacing = 520.0f;
constexpr int kDriftBones = 4;
// The stage under the bank shows only faintly.
constexpr float kFillAlpha = 0.88f;

// A fixed sequence of numbers in 0..1, the same on every build.
class Sequence
{
public:
    explicit Sequence(uint32_t seed) : state_(seed) {}
    float Next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<float>((state_ >> 16) & 0x7FFF) / 32767.0f;
    }

private:
    uint32_t state_;
};

std::unique_ptr<Canvas> CloudPage(std::vector<Region>& regions)
{
    auto page = std::make_unique<Canvas>(256, 384);
    // A puff: overlapping soft discs, shaded blue-grey underneath.
    // Every disc stays inside the region, so no puff shows a cut edge.
    page->SoftDisc(128, 140, 104, Rgb::Hex(0xC9DDF0), 1.0f);
    page->SoftDisc(98, 120, 78, Rgb::Hex(0xFFFFFF), 1.0f);
    page->SoftDisc(156, 114, 84, Rgb::Hex(0xFFFFFF), 1.0f);
    page->SoftDisc(128, 94, 70, Rgb::Hex(0xFFFFFF), 1.0f);
    // The bank's body: a sheet that fades in at the top and out at the bottom, kept apart from
    // the puff so that filtering takes nothing from its neighbour.
    const Rgb light = Rgb::Hex(0xF4F9FF);
    const Rgb shade = Rgb::Hex(0xDDEBF7);
    page->Band(272, 296, light, 0.0f, light, 1.0f);
    page->Band(296, 352, light, 1.0f, shade, 1.0f);
    page->Band(352, 376, shade, 1.0f, shade, 0.0f);
    regions.push_back({"cloud_puff", 0, 0, 256, 256});
    regions.push_back({"cloud_fill", 0, 272, 256, 104});
    return page;
}

void SetSlotAlpha(Json::Value& slot, float alpha)
{
    char colour[16];
    std::snprintf(colour, sizeof colour, "ffffff%02x", static_cast<unsigned>(alpha * 255.0f));
    slot["color"] = colour;
}

// A bank of clouds from the skeleton's origin (the top-left corner of its rect) over the width
// and height of the rect in layout units: "active" drifts, looped; "deactivate" parts and fades.
Sample CloudBank(const std::string& name, float layoutWidth, float layoutHeight, uint32_t seed,
                 bool withPage)
{
    Sample sample{name, "map_clouds", nullptr, {}, {}};
    if (withPage)
    {
        sample.page = CloudPage(sample.regions);
    }
    const float width = layoutWidth * kCloudUnitsPerLayoutUnit;
    const float height = layoutHeight * kCloudUnitsPerLayoutUnit;
    Json::Value& json = sample.json = Skeleton(name.c_str(), width, height);
    json["bones"].append(Bone("root", nullptr));
    std::vector<std::string> drift;
    for (int i = 0; i < kDriftBones; ++i)
    {
        drift.push_back("drift" + std::to_string(i));
        json["bones"].append(Bone(drift.back().c_str(), "root"));
    }
    Json::Value& skin = json["skins"]["default"];
    json["slots"].append(Slot("fill", "root", "cloud_fill"));
    SetSlotAlpha(json["slots"][json["slots"].size() - 1], kFillAlpha);
    // Past the rect's sides, so that its edges never show on screen.
    skin["fill"]["cloud_fill"] =
        RegionAttachment(width * 1.2f, height * 1.1f, width * 0.5f, -height * 0.5f);
    Sequence random(seed);
    std::vector<std::string> puffs;
    const int columns = static_cast<int>(std::ceil(width / kPuffSpacing)) + 1;
    const int rows = static_cast<int>(std::ceil(height / kPuffSpacing)) + 1;
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            const std::string slot = "puff" + std::to_string(puffs.size());
            const std::string& bone = drift[puffs.size() % drift.size()];
            json["slots"].append(Slot(slot.c_str(), bone.c_str(), "cloud_puff"));
            const float size = 760.0f + random.Next() * 260.0f;
            const float x =
                static_cast<float>(column) * kPuffSpacing + (random.Next() - 0.5f) * 160;
            const float y = static_cast<float>(row) * kPuffSpacing + (random.Next() - 0.5f) * 160;
            skin[slot]["cloud_puff"] = RegionAttachment(size, size * 0.8f, x, -y);
            puffs.push_back(slot);
        }
    }

    Json::Value& list = json["animations"];
    AnimationKeys active;
    AnimationKeys parting;
    for (size_t i = 0; i < drift.size(); ++i)
    {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float lift = i < 2 ? 1.0f : -1.0f;
        active.Translate(
            drift[i].c_str(),
            {{0, 0, 0}, {3.0f + static_cast<float>(i) * 0.4f, side * 40, lift * 24}, {6.8f, 0, 0}});
        parting.Translate(drift[i].c_str(), {{0, 0, 0}, {1.6f, side * width * 0.45f, lift * 300}});
    }
    parting.Alpha("fill", {{0, kFillAlpha, 0}, {0.9f, 0, 0}});
    for (const std::string& puff : puffs)
    {
        parting.Alpha(puff.c_str(), {{0, 1, 0}, {0.4f, 1, 0}, {1.5f, 0, 0}});
    }
    list["active"] = active.Value();
    list["deactivate"] = parting.Value();
    return sample;
}

// One page for the map's small figures: the marker over the last open level, the player's
// figure that carries the picture, and the mill's sign by its level icon (skin "mill").
std::unique_ptr<Canvas> DecalsPage(std::vector<Region>& regions)
{
    auto page = std::make_unique<Canvas>(512, 512);
    page->SoftDisc(128, 128, 120, Rgb::Hex(0xFFF3C4), 1.0f);
    page->Chip(384, 140, 96, Shape::Triangle, Rgb::Hex(0xF6D530));
    // The figure: a golden ring with a cream face under the picture, and a pointer below.
    page->Disc(80, 336, 76, Rgb::Hex(0x7A4B2A));
    page->Disc(80, 336, 70, Rgb::Hex(0xF6D530));
    page->Ring(80, 336, 64, 4, Rgb::Hex(0xFFF3C4), 1.0f);
    page->Disc(224, 336, 60, Rgb::Hex(0xFFF6E5));
    page->Chip(80, 464, 40, Shape::Triangle, Rgb::Hex(0xE8413C));
    // The mill's sign: a sky-blue board with a tiny windmill on it, its sails turned into a
    // cross under a yellow hub, a red roof and a cream tower with a blue door.
    page->Panel(300, 268, 420, 388, Rgb::Hex(0x7EC8F0), Rgb::Hex(0x7A4B2A));
    page->Panel(346, 320, 374, 376, Rgb::Hex(0xFFF6E5), Rgb::Hex(0x7A4B2A));
    page->Disc(360, 368, 5, Rgb::Hex(0x3C8CE8));
    page->Chip(360, 318, 15, Shape::Triangle, Rgb::Hex(0xE8413C));
    page->Stroke(336, 298, 384, 346, 7, Rgb::Hex(0xF39C21));
    page->Stroke(384, 298, 336, 346, 7, Rgb::Hex(0xF39C21));
    page->Disc(360, 322, 6, Rgb::Hex(0xF6D530));
    page->SoftDisc(472, 328, 38, Rgb::Hex(0xFFF3C4), 1.0f);
    regions = {{"marker_glow", 0, 0, 256, 256},     {"marker_arrow", 256, 0, 256, 256},
               {"avatar_ring", 0, 256, 160, 160},   {"avatar_face", 160, 272, 128, 128},
               {"avatar_pointer", 32, 416, 96, 96}, {"mill_sign", 296, 264, 128, 128},
               {"mill_glow", 432, 288, 80, 80}};
    return page;
}

// The slots of one use are hidden by the animations of the others, so that the one skeleton
// shows only the figure that plays.
void Hide(AnimationKeys& keys, std::initializer_list<const char*> slots)
{
    for (const char* slot : slots)
    {
        keys.Show(slot, 0.0f, nullptr);
    }
}

// The marker over the last open level, a golden arrow bobbing above the icon with a glow; the
// player's figure, which greets at its level and then bobs gently; and the mill's sign, which
// lights up when its level is passed.
Sample Decals()
{
    Sample sample{"alchemy_decals", "alchemy_decals", nullptr, {}, {}};
    sample.page = DecalsPage(sample.regions);

    Json::Value& json = sample.json = Skeleton("alchemy_decals", 300, 500);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("marker", "root", 0, 250));
    json["bones"].append(Bone("avatar", "root", 0, 150));
    json["bones"].append(Bone("sign", "root", 60, -60));
    json["slots"].append(Slot("glow", "marker", "marker_glow", "additive"));
    json["slots"].append(Slot("arrow", "marker", "marker_arrow"));
    // Without a setup attachment: only the figure's own animations show these.
    json["slots"].append(Slot("avatar_pointer", "avatar", nullptr));
    json["slots"].append(Slot("avatar_ring", "avatar", nullptr));
    json["slots"].append(Slot("rect_avatar", "avatar", nullptr));
    // Their attachments are in the skin "mill" only.
    json["slots"].append(Slot("sign_glow", "sign", "mill_glow", "additive"));
    json["slots"].append(Slot("sign", "sign", "mill_sign"));
    Json::Value& skin = json["skins"]["default"];
    skin["glow"]["marker_glow"] = RegionAttachment(260, 260);
    // Flipped so that the arrow points down at the icon.
    Json::Value arrow = RegionAttachment(150, 150);
    arrow["scaleY"] = -1.0f;
    skin["arrow"]["marker_arrow"] = arrow;
    Json::Value pointer = RegionAttachment(70, 70, 0, -88);
    pointer["scaleY"] = -1.0f;
    skin["avatar_pointer"]["avatar_pointer"] = pointer;
    skin["avatar_ring"]["avatar_ring"] = RegionAttachment(160, 160);
    skin["rect_avatar"]["avatar_face"] = RegionAttachment(104, 104);
    Json::Value& mill = json["skins"]["mill"];
    mill["sign_glow"]["mill_glow"] = RegionAttachment(170, 170);
    mill["sign"]["mill_sign"] = RegionAttachment(120, 120);

    const std::initializer_list<const char*> marker = {"glow", "arrow"};
    Json::Value& list = json["animations"];
    AnimationKeys lastLevel;
    lastLevel.Translate("marker", {{0, 0, 0}, {0.5f, 0, 40}, {1.0f, 0, 0}})
        .Alpha("glow", {{0, 0.5f, 0}, {0.5f, 1, 0}, {1.0f, 0.5f, 0}});
    list["last_level"] = lastLevel.Value();

    const auto figure = [](AnimationKeys& keys)
    {
        keys.Show("avatar_pointer", 0, "avatar_pointer")
            .Show("avatar_ring", 0, "avatar_ring")
            .Show("rect_avatar", 0, "avatar_face");
    };
    AnimationKeys greet;
    figure(greet);
    Hide(greet, marker);
    greet.Scale("avatar", {{0, 0.2f, 0.2f}, {0.3f, 1.15f, 1.15f}, {0.5f, 1, 1}})
        .Translate("avatar", {{0, 0, -60}, {0.3f, 0, 20}, {0.5f, 0, 0}});
    list["avatar_activate"] = greet.Value();
    AnimationKeys bob;
    figure(bob);
    Hide(bob, marker);
    bob.Translate("avatar", {{0, 0, 0}, {0.8f, 0, 14}, {1.6f, 0, 0}});
    list["avatar_active"] = bob.Value();

    AnimationKeys light;
    Hide(light, marker);
    light.Scale("sign", {{0, 0.3f, 0.3f}, {0.35f, 1.2f, 1.2f}, {0.6f, 1, 1}})
        .Alpha("sign_glow", {{0, 0, 0}, {0.3f, 1, 0}, {0.6f, 0.4f, 0}});
    list["activate"] = light.Value();
    AnimationKeys shine;
    Hide(shine, marker);
    shine.Alpha("sign_glow", {{0, 0.4f, 0}, {0.9f, 0.9f, 0}, {1.8f, 0.4f, 0}})
        .Rotate("sign", {{0, -3, 0}, {0.9f, 3, 0}, {1.8f, -3, 0}});
    list["active"] = shine.Value();
    return sample;
}

std::unique_ptr<Canvas> MillPage(std::vector<Region>& regions)
{
    auto page = std::make_unique<Canvas>(512, 512);
    // The tower: a cream body with a brown outline, a blue door and two windows.
    page->Panel(8, 8, 200, 330, Rgb::Hex(0xFFF6E5), Rgb::Hex(0x7A4B2A));
    page->Panel(80, 250, 128, 328, Rgb::Hex(0x3C8CE8), Rgb::Hex(0x7A4B2A));
    page->Disc(104, 120, 18, Rgb::Hex(0x7EC8F0));
    page->Disc(104, 190, 14, Rgb::Hex(0x7EC8F0));
    // The roof, red, and the hub of the sails.
    page->Chip(316, 80, 72, Shape::Triangle, Rgb::Hex(0xE8413C));
    page->Chip(448, 64, 30, Shape::Circle, Rgb::Hex(0xF6D530));
    // One sail: a wooden arm with an orange cloth.
    page->Stroke(260, 196, 260, 500, 10, Rgb::Hex(0x7A4B2A));
    page->Panel(266, 230, 330, 490, Rgb::Hex(0xF39C21), Rgb::Hex(0x7A4B2A));
    // A sparkle for the moment it is finished.
    page->SoftDisc(430, 300, 70, Rgb::Hex(0xFFF3C4), 1.0f);
    regions = {{"mill_tower", 0, 0, 208, 340},
               {"mill_roof", 236, 0, 160, 160},
               {"mill_hub", 410, 26, 76, 76},
               {"mill_sail", 248, 190, 90, 316},
               {"mill_sparkle", 356, 226, 148, 148}};
    return page;
}

// The mill of the second stage, which stands by level 5 at the stages' seam: built and set
// turning when the level is first passed, turning gently ever after, and able to fade away. It
// fills its rect.
Sample Mill(const LayoutRect& rect)
{
    Sample sample{"stage2_decals", "stage2_decals", nullptr, {}, {}};
    sample.page = MillPage(sample.regions);
    const float k = kLayoutToSkeleton;
    const float w = rect.Width() * k;
    const float h = rect.Height() * k;
    Json::Value& json = sample.json = Skeleton("stage2_decals", w, h);
    // The skeleton's origin is the rect's top-left corner; its y runs up.
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("mill", "root", w * 0.5f, -h));
    json["bones"].append(Bone("sails", "mill", 0, h * 0.7f));
    json["slots"].append(Slot("sparkle", "mill", "mill_sparkle", "additive"));
    json["slots"].append(Slot("tower", "mill", "mill_tower"));
    json["slots"].append(Slot("roof", "mill", "mill_roof"));
    Json::Value& skin = json["skins"]["default"];
    skin["sparkle"]["mill_sparkle"] = RegionAttachment(w, w, 0, h * 0.7f);
    skin["tower"]["mill_tower"] = RegionAttachment(w * 0.5f, h * 0.72f, 0, h * 0.36f);
    skin["roof"]["mill_roof"] = RegionAttachment(w * 0.56f, w * 0.4f, 0, h * 0.76f);
    const float sail = h * 0.46f;
    for (int i = 0; i < 4; ++i)
    {
        const std::string bone = "sail" + std::to_string(i);
        Json::Value arm = Bone(bone.c_str(), "sails");
        arm["rotation"] = 90.0f * static_cast<float>(i);
        json["bones"].append(arm);
        json["slots"].append(Slot(bone.c_str(), bone.c_str(), "mill_sail"));
        Json::Value cloth = RegionAttachment(sail * 0.28f, sail, 0, sail * 0.5f);
        skin[bone]["mill_sail"] = cloth;
    }
    json["slots"].append(Slot("hub", "sails", "mill_hub"));
    skin["hub"]["mill_hub"] = RegionAttachment(w * 0.16f, w * 0.16f);

    Json::Value& list = json["animations"];
    list["mill_activate"] = AnimationKeys()
                                .Scale("mill", {{0, 0.1f, 0.1f}, {0.5f, 1.1f, 1.1f}, {0.8f, 1, 1}})
                                .Rotate("sails", {{0, 0, 0}, {0.8f, -90, 0}, {1.6f, -360, 0}})
                                .Alpha("sparkle", {{0, 0, 0}, {0.5f, 1, 0}, {1.6f, 0, 0}})
                                .Value();
    list["mill_active"] =
        AnimationKeys()
            .Rotate("sails", {{0, 0, 0}, {1.5f, -120, 0}, {3.0f, -240, 0}, {4.5f, -360, 0}})
            .Alpha("sparkle", {{0, 0, 0}, {4.5f, 0, 0}})
            .Value();
    AnimationKeys away;
    away.Scale("mill", {{0, 1, 1}, {0.8f, 0.2f, 0.2f}}).Alpha("sparkle", {{0, 0, 0}, {0.8f, 0, 0}});
    for (const char* slot : {"tower", "roof", "hub", "sail0", "sail1", "sail2", "sail3"})
    {
        away.Alpha(slot, {{0, 1, 0}, {0.8f, 0, 0}});
    }
    list["mill_deactivate"] = away.Value();
    return sample;
}

} // namespace

void AddMapSkeletons(LayoutFiles& layouts, std::vector<Sample>& samples)
{
    const LayoutRect stage2 = layouts.Control({"map_stage2.desc"}, "rect_stage2_clouds");
    const LayoutRect last = layouts.Control({"map_stagelast.desc"}, "rect_stagelast_clouds");
    samples.push_back(CloudBank("stage2_clouds", stage2.Width(), stage2.Height(), 41, true));
    samples.push_back(CloudBank("stagelast_clouds", last.Width(), last.Height(), 43, false));
    samples.push_back(Decals());
    samples.push_back(Mill(layouts.Control({"map_stage2.desc"}, "rect_mill_decal_level005")));
}

} // namespace Content
