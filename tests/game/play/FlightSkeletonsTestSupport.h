#pragma once
// Small fixture skeletons for the diamond flights and the effects carried to the map: the
// resource bar's diamonds part, the flying diamonds, the alchemy glow and the zoom's burst, on
// the test atlas of the animation tests. Lengths are given in seconds.

#include "Common_Source/Engine/Animation/AnimationTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace FlightTesting
{

struct Animation
{
    std::string name;
    float seconds;
};

// A skeleton with the bone "part" under the root; every animation turns "part" over its
// length; the slots hang from "part" unless their bone is "still", which no animation moves.
struct Slot
{
    std::string name;
    std::string bone;
    float x;
    float y;
    float width;
    float height;
};

inline std::string SkeletonJson(const std::vector<Slot>& slots,
                                const std::vector<Animation>& animations)
{
    std::string slotList;
    std::string skin;
    for (const Slot& slot : slots)
    {
        slotList += std::string(slotList.empty() ? "" : ",\n") + R"({ "name": ")" + slot.name +
                    R"(", "bone": ")" + slot.bone + R"(", "attachment": "red" })";
        skin += std::string(skin.empty() ? "" : ",\n") + "\"" + slot.name +
                R"(": { "red": { "x": )" + std::to_string(slot.x) +
                ", \"y\": " + std::to_string(slot.y) +
                ", \"width\": " + std::to_string(slot.width) +
                ", \"height\": " + std::to_string(slot.height) + " } }";
    }
    std::string list;
    for (const Animation& animation : animations)
    {
        list += std::string(list.empty() ? "" : ",\n") + "\"" + animation.name +
                R"(": { "bones": { "part": { "scale": [ { "time": 0, "x": 0.5, "y": 0.5 }, )" +
                R"({ "time": )" + std::to_string(animation.seconds) +
                R"(, "x": 1, "y": 1 } ] } } })";
    }
    return R"({
"skeleton": { "spine": "3.6.53" },
"bones": [ { "name": "root" }, { "name": "part", "parent": "root" },
           { "name": "still", "parent": "root" } ],
"slots": [ )" +
           slotList + R"( ],
"skins": { "default": { )" +
           skin + R"( } },
"animations": { )" +
           list + "\n} }";
}

// The diamonds part of the bar at (-200, -60) from the screen's top-right corner (y up in the
// skeleton): the icon and the rewards' target on the still bone, the mount on the moving one.
inline std::string ResourcesJson()
{
    return SkeletonJson(
        {
            {"rect_res_diamond_icon_static", "still", -200, -60, 80, 80},
            {"rect_diamond_to_interface", "still", -200, -60, 40, 40},
            {"rect_res_mount_diamond", "part", -150, -60, 200, 60},
        },
        {
            {"activate_diamonds_field", 0.6f},
            {"active_diamonds", 1.0f},
            {"deactivate_diamonds_field", 0.3f},
            {"activate_diamonds", 0.3f},
            {"activate_live", 0.3f},
        });
}

inline std::string PictureJson(const std::vector<Animation>& animations)
{
    return SkeletonJson({{"a", "part", 0, 0, 20, 20}}, animations);
}

// Every fixture skeleton by name.
inline std::vector<std::pair<std::string, std::string>> FlightSkeletons()
{
    return {
        {"scene_resources", ResourcesJson()},
        {"diamond", PictureJson({{"break_effect_fly", 0.4f}})},
        {"shop_diamond", PictureJson({{"shop_diamond_fx", 0.75f}})},
        {"alchemy_elements", PictureJson({{"complete_effect_activate", 0.5f},
                                          {"complete_effect_active", 1.0f},
                                          {"complete_effect_deactivate", 0.4f},
                                          {"mapfx", 0.7f},
                                          {"interscene", 1.2f},
                                          {"reaction_start", 0.5f}})},
        {"wow_enter", PictureJson({{"wow_boom", 0.8f}})},
        {"loading", PictureJson({{"idle", 1.0f}})},
    };
}

// Writes the skeletons and the test atlas into the data folder of a file-system test (through
// its Put), indexes them and makes their instances on the test atlas.
template <typename Put> void LoadFlightSkeletons(Put put)
{
    std::vector<std::string> names;
    for (const auto& [name, json] : FlightSkeletons())
    {
        put("data/" + name + ".json", json);
        names.push_back(name);
    }
    put("data/test.atlas", Engine::Testing::kTestAtlas);
    Engine::FileSystem::Init();
    Engine::AnimationCache::CreateAll(1.0f, names, std::vector<std::string>(names.size(), "test"),
                                      1.0f, 1.0f);
}

} // namespace FlightTesting
