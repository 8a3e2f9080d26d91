#pragma once
// The pieces the sample skeletons are made of: the editor's JSON for bones, slots, region
// attachments and animation keys, and one skeleton with its atlas page.

#include "Canvas.h"
#include "LayoutFiles.h"

#include <json/json.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Content
{

// Board skeletons are authored for a 256-pixel cell, layouts for a 1600-pixel screen side.
inline constexpr float kCell = 256.0f;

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

// Layouts are authored for a 1536-pixel screen side, skeletons for 1600.
inline constexpr float kLayoutSide = 1536.0f;
inline constexpr float kLayoutToSkeleton = 1600.0f / kLayoutSide;

Json::Value Bone(const char* name, const char* parent, float x = 0.0f, float y = 0.0f);
Json::Value Slot(const char* name, const char* bone, const char* attachment,
                 const char* blend = nullptr);
Json::Value RegionAttachment(float width, float height, float x = 0.0f, float y = 0.0f);
Json::Value Skeleton(const char* hash, float width, float height);
// The region "rect" boxed as the control's rect, taken relative to the point (layout units) where
// its bone stands. The skeleton's y runs up, the layout's down.
Json::Value LayoutAttachment(const LayoutRect& rect, float originX, float originY);
// A slot named as the control on the bone, showing the region "rect" boxed as the control's rect.
void AddLayoutSlot(Json::Value& json, const char* bone, const LayoutRect& rect, float originX,
                   float originY);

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
        Json::Value& list = json_["slots"][slot]["color"];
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
    // The slot's colour per key, "rrggbbaa" hex.
    AnimationKeys& Tint(const char* slot, std::initializer_list<std::pair<float, const char*>> keys)
    {
        Json::Value& list = json_["slots"][slot]["color"];
        for (const auto& [time, colour] : keys)
        {
            Json::Value value = Timed(time);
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
        json_["slots"][slot]["attachment"].append(value);
        return *this;
    }
    AnimationKeys& Event(float time, const char* name, const char* text)
    {
        Json::Value value = Timed(time);
        value["name"] = name;
        value["string"] = text;
        json_["events"].append(value);
        return *this;
    }

    const Json::Value& Value() const { return json_; }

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
        Json::Value& list = json_["bones"][bone][kind];
        for (const Key& key : keys)
        {
            Json::Value value = Timed(key.time);
            fill(value, key);
            list.append(value);
        }
        Ease(list);
        return *this;
    }

    Json::Value json_{Json::objectValue};
};

// Every chip move of the board on the bone "chip" standing still, but the hop and the break:
// for chips that only take part in the board's moves, such as drops and diamonds.
void AddPlainChipMoves(Json::Value& list);

} // namespace Content
