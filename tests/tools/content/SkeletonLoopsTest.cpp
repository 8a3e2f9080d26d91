// The generated skeletons as the game plays them: every animation the game plays looping starts
// where it ends, so no loop jumps at its seam; and the level end's sparks show only while an
// earned star pops in, never on a lost level.

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/SelectBoosterNames.h"
#include "game/map/LevelEndNames.h"
#include "game/map/MapNames.h"
#include "game/play/GameSceneNames.h"
#include "game/scenes/AnimNames.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Content
{
namespace
{

namespace fs = std::filesystem;

struct Loop
{
    std::string skeleton;
    std::string animation;
};

Json::Value ReadSkeleton(const fs::path& file)
{
    std::ifstream in(file);
    Json::Value json;
    Json::CharReaderBuilder reader;
    std::string ignored;
    Json::parseFromStream(reader, in, &json, &ignored);
    return json;
}

std::vector<std::string> AnimationNames(const Json::Value& skeleton)
{
    return skeleton["animations"].getMemberNames();
}

// What the game plays with its loop flag set, by the game's own names: every layout skeleton's
// resting state and the resource bar's resting parts, the characters of the level end, the
// booster selection, the social dialogs and the tutorial, the wheel's turn, the board's chips,
// bonuses, obstacles and drop exits at rest, the loading spinner, the alchemy glow, and the
// map's icons, figure, carried effect and stage decorations.
std::vector<Loop> LoopsOf(const fs::path& animations)
{
    std::vector<Loop> loops = {
        {"character_water", "level_win"},
        {"character_fire", "fail_levelend"},
        {SelectBoosterNames::Character, SelectBoosterNames::CharacterAnimation},
        {GameSceneNames::TutorialCharacter, "active_tutorial"},
        {WheelNames::Skeleton, WheelNames::RotateLoop},
        {"drop1", "arrow_slot_idle"},
        {"loading", "idle"},
        {"alchemy_elements", "complete_effect_active"},
        {MapNames::Decals, MapNames::IconActive},
        {MapNames::Decals, MapNames::AvatarActive},
        {"alchemy_elements", MapNames::CarriedFly},
    };
    for (const auto characters :
         {AnimNames::InviteFriendsCharacters, AnimNames::FacebookConnectCharacters})
    {
        AnimNames::Pair skeletons;
        AnimNames::Pair skins;
        AnimNames::Pair names;
        characters(skeletons, skins, names);
        for (size_t i = 0; i < skeletons.size(); ++i)
        {
            loops.push_back({skeletons[i], names[i]});
        }
    }
    // The alchemy pieces at rest, picked up, congratulated and complete.
    for (const size_t state : {0, 2, 7, 9})
    {
        loops.push_back({"alchemy_elements", std::string(ElementAnimationNames[state])});
    }
    const std::string stand(ChipStateAnimationNames[0]);
    for (const char* chip :
         {"element1", "element2", "element3", "element4", "element5", "element6", "elementa"})
    {
        loops.push_back({chip, stand});
        loops.push_back({chip, stand + "_bomb"});
    }
    loops.push_back({"drop1", stand});
    loops.push_back({"diamond", stand});
    for (const auto& entry : fs::directory_iterator(animations))
    {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".json")
        {
            continue;
        }
        const Json::Value json = ReadSkeleton(entry.path());
        for (const std::string& animation : AnimationNames(json))
        {
            const bool scene = name.starts_with("scene_");
            const bool resting =
                scene && (animation == "active" ||
                          (name.starts_with("scene_resources") &&
                           (animation.starts_with("active") || animation.starts_with("inactive"))));
            const bool idle = name == "bombs_fx" && animation.starts_with("idle");
            const bool obstacle = name.starts_with("obstacle_") && animation.ends_with("_" + stand);
            const bool decal = name.ends_with(MapNames::StageDecalsSuffix) &&
                               name.starts_with("stage") && animation.ends_with("_active");
            const bool clouds =
                name.ends_with(MapNames::CloudsSuffix) && animation == MapNames::CloudsActive;
            if (resting || idle || obstacle || decal || clouds)
            {
                loops.push_back({name, animation});
            }
        }
    }
    return loops;
}

// A key's value as one comparable list: angles taken round the full turn.
std::vector<double> KeyValue(const std::string& kind, const Json::Value& key)
{
    if (kind == "rotate")
    {
        double angle = std::fmod(key.get("angle", 0.0).asDouble(), 360.0);
        if (angle < 0.0)
        {
            angle += 360.0;
        }
        return {std::fabs(angle - 360.0) < 1e-3 ? 0.0 : angle};
    }
    const double rest = kind == "scale" ? 1.0 : 0.0;
    return {key.get("x", rest).asDouble(), key.get("y", rest).asDouble()};
}

bool Same(const std::vector<double>& a, const std::vector<double>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (std::fabs(a[i] - b[i]) > 1e-3)
        {
            return false;
        }
    }
    return true;
}

// Each timeline whose first key differs from its last, as "part kind".
std::vector<std::string> Seams(const Json::Value& animation)
{
    std::vector<std::string> seams;
    for (const std::string& bone : animation["bones"].getMemberNames())
    {
        for (const std::string& kind : animation["bones"][bone].getMemberNames())
        {
            const Json::Value& keys = animation["bones"][bone][kind];
            if (!keys.empty() &&
                !Same(KeyValue(kind, keys[0]), KeyValue(kind, keys[keys.size() - 1])))
            {
                seams.push_back(bone + " " + kind);
            }
        }
    }
    for (const std::string& slot : animation["slots"].getMemberNames())
    {
        for (const std::string& kind : animation["slots"][slot].getMemberNames())
        {
            const Json::Value& keys = animation["slots"][slot][kind];
            const char* field = kind == "attachment" ? "name" : "color";
            if (!keys.empty() && keys[0][field] != keys[keys.size() - 1][field])
            {
                seams.push_back(slot + " " + kind);
            }
        }
    }
    return seams;
}

class SkeletonLoopsTest : public Testing::BuiltDataTest
{
protected:
    fs::path Animations() const { return Testing::BuiltData::Path() / "animations"; }
};

TEST_F(SkeletonLoopsTest, EveryAnimationTheGamePlaysLoopingStartsWhereItEnds)
{
    const std::vector<Loop> loops = LoopsOf(Animations());
    std::set<std::string> skeletons;
    for (const Loop& loop : loops)
    {
        const fs::path file = Animations() / (loop.skeleton + ".json");
        ASSERT_TRUE(fs::exists(file)) << loop.skeleton;
        const Json::Value animation = ReadSkeleton(file)["animations"][loop.animation];
        ASSERT_TRUE(animation.isObject()) << loop.skeleton << " " << loop.animation;
        for (const std::string& seam : Seams(animation))
        {
            ADD_FAILURE() << loop.skeleton << " " << loop.animation << ": " << seam
                          << " ends elsewhere than it starts";
        }
        skeletons.insert(loop.skeleton);
    }
    // The patterns found the layouts, the obstacles, the bonuses and the stage decorations.
    EXPECT_TRUE(skeletons.contains("scene_levelend"));
    EXPECT_TRUE(skeletons.contains("scene_resources"));
    EXPECT_TRUE(skeletons.contains("obstacle_plate"));
    EXPECT_TRUE(skeletons.contains("bombs_fx"));
    EXPECT_TRUE(skeletons.contains("stage2_decals"));
    EXPECT_TRUE(skeletons.contains("stage2_clouds"));
}

// The seam test itself: a key at the end that differs from the first, and a full turn.
TEST_F(SkeletonLoopsTest, ASeamIsAKeyEndingElsewhereButAFullTurnIsNone)
{
    Json::Value animation;
    std::istringstream(R"({
        "bones": {"body": {"scale": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 1, "y": 1}],
                           "rotate": [{"time": 0, "angle": 0}, {"time": 3, "angle": -360}]}},
        "slots": {"glow": {"color": [{"time": 0, "color": "ffffff00"},
                                     {"time": 1, "color": "ffffff00"}]}}})") >>
        animation;
    EXPECT_EQ(Seams(animation), std::vector<std::string>{"body scale"});
}

// The level end plays "activate" and then "active" on a lost level, and on a won one each
// earned star's animation with "active" queued after it.
TEST_F(SkeletonLoopsTest, TheLevelEndsSparksShowOnlyWhileAnEarnedStarPopsIn)
{
    Engine::FileSystem::Init();
    Engine::TextureManager::StaticInit();
    Engine::TextureManager::RegisterAllImages();
    Engine::AnimationCache::LoadList(0.5f, 0.48f, LevelEndNames::AnimationList, 0.64f);
    Engine::SpineAnimation* scene = Engine::AnimationCache::Acquire(LevelEndNames::Skeleton);
    ASSERT_NE(scene, nullptr);
    const auto sparksShown = [&]
    {
        std::vector<Engine::Vertex> quad;
        Engine::BlendMode blend = Engine::BlendMode::Alpha;
        std::string attachment;
        return scene->GetSlotQuad(0.0f, 0.0f, quad, LevelEndNames::Sparks, blend, attachment);
    };

    scene->Play("default", "activate", false);
    scene->QueueAnimation("active", true);
    for (int frame = 0; frame < 200; ++frame)
    {
        scene->Advance(0.02f);
        ASSERT_FALSE(sparksShown()) << "a lost level, frame " << frame;
    }

    for (const char* star : LevelEndNames::StarAnimations)
    {
        scene->Play("default", star, false);
        scene->QueueAnimation("active", true);
        scene->Advance(0.05f);
        EXPECT_TRUE(sparksShown()) << star << " pops in";
        for (int frame = 0; frame < 50; ++frame)
        {
            scene->Advance(0.02f);
        }
        EXPECT_FALSE(sparksShown()) << "after " << star;
    }
}

} // namespace
} // namespace Content
