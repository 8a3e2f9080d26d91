#include "SkeletonGenerator.h"

#include "Canvas.h"
#include "ContentBuilder.h"

#include <json/json.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Content
{
namespace
{

// Board skeletons are authored for a 256-pixel cell, layouts for a 1600-pixel screen side.
constexpr float kCell = 256.0f;

// The animation names the board plays on a chip, in the board's order.
constexpr const char* kChipAnimations[] = {
    "stand", "hint",           "select_tap", "unselect_notap", "up_and_down", "unselect_tap",
    "break", "level_complete", "level_fail", "idle1",          "idle2",       "idle3",
    "idle4", "idle5",          "idle6",      "idle7"};

struct Region
{
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One skeleton with its atlas page.
struct Sample
{
    std::string name;
    std::string atlas;
    std::unique_ptr<Canvas> page;
    std::vector<Region> regions;
    Json::Value json;
};

Json::Value Bone(const char* name, const char* parent, float x = 0.0f, float y = 0.0f)
{
    Json::Value bone;
    bone["name"] = name;
    if (parent != nullptr)
    {
        bone["parent"] = parent;
        bone["x"] = x;
        bone["y"] = y;
    }
    return bone;
}

Json::Value Slot(const char* name, const char* bone, const char* attachment,
                 const char* blend = nullptr)
{
    Json::Value slot;
    slot["name"] = name;
    slot["bone"] = bone;
    if (attachment != nullptr)
    {
        slot["attachment"] = attachment;
    }
    if (blend != nullptr)
    {
        slot["blend"] = blend;
    }
    return slot;
}

Json::Value RegionAttachment(float width, float height, float x = 0.0f, float y = 0.0f)
{
    Json::Value attachment;
    attachment["width"] = width;
    attachment["height"] = height;
    if (x != 0.0f || y != 0.0f)
    {
        attachment["x"] = x;
        attachment["y"] = y;
    }
    return attachment;
}

// Keys of one animation; every key but the last eases in and out.
class AnimationKeys
{
public:
    struct Key
    {
        float time;
        float a;
        float b;
    };

    AnimationKeys& Rotate(const char* bone, std::initializer_list<Key> keys)
    {
        return Bones(bone, "rotate", keys, [](Json::Value& v, const Key& k) { v["angle"] = k.a; });
    }
    AnimationKeys& Scale(const char* bone, std::initializer_list<Key> keys)
    {
        return Bones(bone, "scale", keys, XY);
    }
    AnimationKeys& Translate(const char* bone, std::initializer_list<Key> keys)
    {
        return Bones(bone, "translate", keys, XY);
    }
    // The colour's alpha per key, white otherwise.
    AnimationKeys& Alpha(const char* slot, std::initializer_list<Key> keys)
    {
        Json::Value& list = m_Json["slots"][slot]["color"];
        for (const Key& key : keys)
        {
            char colour[16];
            std::snprintf(colour, sizeof colour, "ffffff%02x",
                          static_cast<unsigned>(key.a * 255.0f + 0.5f));
            Json::Value value = Timed(key.time);
            value["color"] = colour;
            list.append(value);
        }
        Ease(list);
        return *this;
    }
    AnimationKeys& Show(const char* slot, float time, const char* attachment)
    {
        Json::Value value = Timed(time);
        value["name"] = attachment != nullptr ? Json::Value(attachment) : Json::Value();
        m_Json["slots"][slot]["attachment"].append(value);
        return *this;
    }
    AnimationKeys& Event(float time, const char* name, const char* text)
    {
        Json::Value value = Timed(time);
        value["name"] = name;
        value["string"] = text;
        m_Json["events"].append(value);
        return *this;
    }

    const Json::Value& Value() const { return m_Json; }

private:
    static Json::Value Timed(float time)
    {
        Json::Value value;
        value["time"] = time;
        return value;
    }
    static void XY(Json::Value& v, const Key& k)
    {
        v["x"] = k.a;
        v["y"] = k.b;
    }
    static void Ease(Json::Value& list)
    {
        for (Json::ArrayIndex i = 0; i + 1 < list.size(); ++i)
        {
            Json::Value curve(Json::arrayValue);
            for (float c : {0.25f, 0.0f, 0.75f, 1.0f})
            {
                curve.append(c);
            }
            list[i]["curve"] = curve;
        }
    }
    template <typename Fill>
    AnimationKeys& Bones(const char* bone, const char* kind, std::initializer_list<Key> keys,
                         Fill fill)
    {
        Json::Value& list = m_Json["bones"][bone][kind];
        for (const Key& key : keys)
        {
            Json::Value value = Timed(key.time);
            fill(value, key);
            list.append(value);
        }
        Ease(list);
        return *this;
    }

    Json::Value m_Json{Json::objectValue};
};

Json::Value Skeleton(const char* hash, float width, float height)
{
    Json::Value json;
    json["skeleton"]["hash"] = hash;
    json["skeleton"]["spine"] = "3.6.53";
    json["skeleton"]["width"] = width;
    json["skeleton"]["height"] = height;
    return json;
}

// A spinner: a ring and a dot running round it.
Sample Loading()
{
    Sample sample{"loading", "loading", std::make_unique<Canvas>(128, 64), {}, {}};
    sample.page->Ring(32, 32, 26, 7, Rgb::Hex(0xF6D530), 1.0f);
    sample.page->Chip(96, 32, 12, Shape::Circle, Rgb::Hex(0xF39C21));
    sample.regions = {{"loading_ring", 0, 0, 64, 64}, {"loading_dot", 72, 8, 48, 48}};

    Json::Value& json = sample.json = Skeleton("loading", 128, 128);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("spinner", "root"));
    json["slots"].append(Slot("ring", "root", "loading_ring"));
    json["slots"].append(Slot("dot", "spinner", "loading_dot"));
    json["skins"]["default"]["ring"]["loading_ring"] = RegionAttachment(128, 128);
    json["skins"]["default"]["dot"]["loading_dot"] = RegionAttachment(48, 48, 0, 52);
    json["animations"]["idle"] = AnimationKeys()
                                     .Rotate("spinner", {{0, 0, 0}, {0.5f, -180, 0}, {1, -360, 0}})
                                     .Alpha("ring", {{0, 1, 0}, {0.5f, 0.6f, 0}, {1, 1, 0}})
                                     .Value();
    return sample;
}

// The red circle chip with a glow for hints and a rim for the bomb bonus.
Sample Element1()
{
    Sample sample{"element1", "elements", std::make_unique<Canvas>(512, 256), {}, {}};
    sample.page->Chip(128, 128, 100, Shape::Circle, Rgb::Hex(0xE8413C));
    sample.page->SoftDisc(384, 64, 60, Rgb::Hex(0xFFFFFF), 0.9f);
    sample.page->Ring(384, 192, 56, 8, Rgb::Hex(0xFFF3C4), 1.0f);
    sample.regions = {{"element1", 0, 0, 256, 256},
                      {"element_glow", 320, 0, 128, 128},
                      {"element_bomb", 320, 128, 128, 128}};

    Json::Value& json = sample.json = Skeleton("element1", kCell, kCell);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("chip", "root"));
    json["slots"].append(Slot("glow", "chip", nullptr, "additive"));
    json["slots"].append(Slot("chip", "chip", "element1"));
    json["slots"].append(Slot("bomb", "chip", nullptr));
    Json::Value& skin = json["skins"]["default"];
    skin["glow"]["element_glow"] = RegionAttachment(kCell, kCell);
    skin["chip"]["element1"] = RegionAttachment(kCell, kCell);
    skin["bomb"]["element_bomb"] = RegionAttachment(kCell * 0.9f, kCell * 0.9f);

    const auto chip = [](float time, float sx, float sy) -> AnimationKeys::Key {
        return {time, sx, sy};
    };
    std::vector<AnimationKeys> animations(std::size(kChipAnimations));
    animations[0].Scale("chip", {chip(0, 1, 1)});
    animations[1]
        .Scale("chip", {chip(0, 1, 1), chip(0.3f, 1.1f, 1.1f), chip(0.6f, 1, 1)})
        .Show("glow", 0, "element_glow")
        .Alpha("glow", {{0, 0, 0}, {0.3f, 0.8f, 0}, {0.6f, 0, 0}});
    animations[2].Scale("chip", {chip(0, 1, 1), chip(0.15f, 1.15f, 1.15f)});
    animations[3].Scale("chip", {chip(0, 1.15f, 1.15f), chip(0.15f, 1, 1)});
    animations[4].Translate("chip", {{0, 0, 0}, {0.2f, 0, 24}, {0.4f, 0, 0}});
    animations[5].Scale("chip",
                        {chip(0, 1.15f, 1.15f), chip(0.1f, 0.95f, 0.95f), chip(0.2f, 1, 1)});
    animations[6]
        .Scale("chip", {chip(0, 1, 1), chip(0.3f, 1.35f, 1.35f)})
        .Alpha("chip", {{0, 1, 0}, {0.3f, 0, 0}});
    animations[7]
        .Translate("chip", {{0, 0, 0}, {0.3f, 0, 48}, {0.6f, 0, 0}})
        .Rotate("chip", {{0, 0, 0}, {0.6f, -360, 0}});
    animations[8]
        .Scale("chip", {chip(0, 1, 1), chip(0.6f, 0.85f, 0.85f)})
        .Alpha("chip", {{0, 1, 0}, {0.6f, 0.5f, 0}});
    // Seven small idle moves: wobbles, squashes and hops of different sizes.
    for (int i = 0; i < 7; ++i)
    {
        AnimationKeys& idle = animations[9 + static_cast<size_t>(i)];
        const float size = 1.0f + 0.25f * static_cast<float>(i % 3);
        if (i % 2 == 0)
        {
            idle.Rotate("chip",
                        {{0, 0, 0}, {0.15f, 8 * size, 0}, {0.3f, -8 * size, 0}, {0.45f, 0, 0}});
        }
        else
        {
            idle.Scale("chip", {chip(0, 1, 1), chip(0.15f, 1 + 0.08f * size, 1 - 0.08f * size),
                                chip(0.3f, 1, 1)});
        }
    }
    Json::Value& list = json["animations"];
    for (size_t i = 0; i < animations.size(); ++i)
    {
        list[kChipAnimations[i]] = animations[i].Value();
        // A bonus chip plays the same move with its bomb rim shown.
        AnimationKeys bomb = animations[i];
        bomb.Show("bomb", 0, "element_bomb");
        list[std::string(kChipAnimations[i]) + "_bomb"] = bomb.Value();
    }
    return sample;
}

// A dialog layout: the panel whose slot gives the scene its border rect.
Sample ScenePause()
{
    Sample sample{"scene_pause", "scene_pause", std::make_unique<Canvas>(480, 520), {}, {}};
    sample.page->Panel(8, 8, 458, 498, Rgb::Hex(0xFFF6E5), Rgb::Hex(0x7A4B2A));
    sample.regions = {{"scene_panel", 0, 0, 480, 520}};

    Json::Value& json = sample.json = Skeleton("scene_pause", 960, 1040);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("panel", "root"));
    json["slots"].append(Slot("rect_scene_border", "panel", "scene_panel"));
    json["skins"]["default"]["rect_scene_border"]["scene_panel"] = RegionAttachment(960, 1040);
    Json::Value& list = json["animations"];
    list["activate"] = AnimationKeys()
                           .Scale("panel", {{0, 0.6f, 0.6f}, {0.25f, 1.05f, 1.05f}, {0.35f, 1, 1}})
                           .Alpha("rect_scene_border", {{0, 0, 0}, {0.2f, 1, 0}})
                           .Value();
    list["active"] =
        AnimationKeys().Scale("panel", {{0, 1, 1}, {1, 1.01f, 1.01f}, {2, 1, 1}}).Value();
    list["deactivate"] = AnimationKeys()
                             .Scale("panel", {{0, 1, 1}, {0.25f, 0.6f, 0.6f}})
                             .Alpha("rect_scene_border", {{0, 1, 0}, {0.25f, 0, 0}})
                             .Value();
    list["inactive"] = AnimationKeys().Alpha("rect_scene_border", {{0, 0, 0}}).Value();
    return sample;
}

std::string AtlasText(const Sample& sample)
{
    std::string text = "\n" + sample.atlas + ".png\n";
    text += "size: " + std::to_string(sample.page->Width()) + "," +
            std::to_string(sample.page->Height()) + "\n";
    text += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const Region& region : sample.regions)
    {
        const std::string size =
            std::to_string(region.width) + ", " + std::to_string(region.height);
        text += region.name + "\n  rotate: false\n  xy: " + std::to_string(region.x) + ", " +
                std::to_string(region.y) + "\n  size: " + size + "\n  orig: " + size +
                "\n  offset: 0, 0\n  index: -1\n";
    }
    return text;
}

std::string JsonText(const Json::Value& json)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["precision"] = 4;
    return Json::writeString(writer, json) + "\n";
}

} // namespace

bool SkeletonGenerator::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path folder = dataDir / "animations";
    Sample samples[] = {Loading(), Element1(), ScenePause()};
    for (const Sample& sample : samples)
    {
        std::string png;
        if (!EncodePng(sample.page->ToPicture(), true, png))
        {
            error = (folder / (sample.atlas + ".png")).string() + ": cannot be encoded";
            return false;
        }
        const std::pair<std::string, std::string> files[] = {
            {sample.name + ".json", JsonText(sample.json)},
            {sample.atlas + ".atlas", AtlasText(sample)},
            {sample.atlas + ".png", png}};
        for (const auto& [name, bytes] : files)
        {
            if (!WriteFileBytes(folder / name, bytes))
            {
                error = (folder / name).string() + ": cannot be written";
                return false;
            }
        }
    }
    return true;
}

} // namespace Content
