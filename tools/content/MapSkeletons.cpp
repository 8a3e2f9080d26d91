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

// The marker over the last open level: a golden arrow bobbing above the icon with a glow.
Sample Decals()
{
    Sample sample{"alchemy_decals", "alchemy_decals", std::make_unique<Canvas>(512, 256), {}, {}};
    sample.page->SoftDisc(128, 128, 120, Rgb::Hex(0xFFF3C4), 1.0f);
    sample.page->Chip(384, 140, 96, Shape::Triangle, Rgb::Hex(0xF6D530));
    sample.regions = {{"marker_glow", 0, 0, 256, 256}, {"marker_arrow", 256, 0, 256, 256}};

    Json::Value& json = sample.json = Skeleton("alchemy_decals", 300, 500);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("marker", "root", 0, 250));
    json["slots"].append(Slot("glow", "marker", "marker_glow", "additive"));
    json["slots"].append(Slot("arrow", "marker", "marker_arrow"));
    Json::Value& skin = json["skins"]["default"];
    skin["glow"]["marker_glow"] = RegionAttachment(260, 260);
    // Flipped so that the arrow points down at the icon.
    Json::Value arrow = RegionAttachment(150, 150);
    arrow["scaleY"] = -1.0f;
    skin["arrow"]["marker_arrow"] = arrow;
    json["animations"]["last_level"] =
        AnimationKeys()
            .Translate("marker", {{0, 0, 0}, {0.5f, 0, 40}, {1.0f, 0, 0}})
            .Alpha("glow", {{0, 0.5f, 0}, {0.5f, 1, 0}, {1.0f, 0.5f, 0}})
            .Value();
    return sample;
}

} // namespace

void AddMapSkeletons(std::vector<Sample>& samples)
{
    // The rects "rect_stage2_clouds" and "rect_stagelast_clouds" of the stage layouts.
    samples.push_back(CloudBank("stage2_clouds", 1936.0f, 3372.0f, 41, true));
    samples.push_back(CloudBank("stagelast_clouds", 1936.0f, 1100.0f, 43, false));
    samples.push_back(Decals());
}

} // namespace Content
