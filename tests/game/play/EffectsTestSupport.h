/*
 * Builds a fixture in which effects run against generated skeletons and measured time. One JSON
 * text, made from a table of animation lengths, is stored under every skeleton name and loaded
 * into the animation cache. SetUp also replaces global state (cell size, frame time, level
 * description, sound), and TearDown puts back the saved values and empties the effect host. Tests
 * start effects, advance them with Frame, then look at TheFXHost and the recorded sounds.
 */
#pragma once
// The game's effect host with a few test skeletons in the animation cache, a recording renderer,
// recorded sounds and a set frame time.

#include "Common_Source/Engine/Animation/AnimationTestSupport.h"
#include "Engine/Effects/AnimationFX.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Sound/SoundHost.h"
#include "game/board/LevelDesc.h"
#include "game/play/GameFX.h"
#include "game/play/GameFXHost.h"
#include "game/values/CellSize.h"
#include "support/RecordingSoundImpl.h"

#include <map>
#include <string>
#include <vector>

namespace EffectsTesting
{

// Seconds of each test animation; any other name is missing from the skeletons.
inline const std::map<std::string, float> kAnimationSeconds = {
    {"reaction_start", 0.5f},
    {"reaction_start_final", 0.6f},
    {"element_create", 0.5f},
    {"element_create_final", 0.6f},
    {"mapfx", 0.7f},
    {"break1", 0.3f},
    {"break_new2", 0.4f},
    {"break_effect", 0.45f},
    {"plate1_break", 0.35f},
    {"bomb_birth", 0.5f},
    {"bomb_boom", 0.6f},
    {"birth2", 0.8f},
    {"effect", 0.9f},
    {"idle", 1.0f},
    {"end_level_fm", 1.5f},
    {"fail_level_alchemy", 1.2f},
    {"start_level_alchemy1", 1.1f},
    {"start_level_alchemy2", 0.8f},
};

// One body bone under the root with a region; every animation turns the body, never the root.
inline std::string SkeletonJson()
{
    std::string animations;
    // Twelve animations of 0.5 seconds, explosion_line1 to explosion_line6 and explosion_smoke1 to
    // explosion_smoke6, which are not in kAnimationSeconds.
    for (int n = 1; n <= 6; ++n)
    {
        for (const char* kind : {"explosion_line", "explosion_smoke"})
        {
            animations += "\"" + std::string(kind) + std::to_string(n) +
                          "\": { \"bones\": { \"body\": { \"rotate\": [ { \"time\": 0, "
                          "\"angle\": 0 }, { \"time\": 0.5, \"angle\": 10 } ] } } },\n";
        }
    }
    for (const auto& [name, seconds] : kAnimationSeconds)
    {
        animations += "\"" + name +
                      "\": { \"bones\": { \"body\": { \"rotate\": [ { \"time\": 0, \"angle\": 0 "
                      "}, { \"time\": " +
                      std::to_string(seconds) + ", \"angle\": 10 } ] } } },\n";
    }
    // Cuts the last entry's comma and line break, as JSON allows no comma before the closing
    // brace.
    animations.resize(animations.size() - 2);
    return R"({
"skeleton": { "spine": "3.6.53" },
"bones": [ { "name": "root" }, { "name": "body", "parent": "root" } ],
"slots": [ { "name": "a", "bone": "body", "attachment": "red" } ],
"skins": { "default": { "a": { "red": { "width": 20, "height": 10 } } } },
"animations": {
)" + animations +
           "\n}\n}";
}

// The skeletons the starters name in the tests.
inline const std::vector<std::string> kSkeletons = {
    "alchemy_elements", "tiles",          "elements_break",  "diamond",        "obstacle_plate",
    "bomb_birth",       "bomb_boom",      "bomb_explosion",  "star_birth",     "booster_fx3",
    "booster_fx6",      "locate_booster", "character_water", "character_fire", "loading",
};

// A derived fixture calls this SetUp before its own steps and this TearDown after them, so that
// the host and the cache exist throughout its own work.
class EffectsTest : public Engine::Testing::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        RecordingSoundImpl::Install(sounds);
        // Saved before they are overwritten below: both are globals that outlive the test.
        savedCellSize = CellSize;
        savedFrame = Engine::FrameDeltaMs;
        CellSize = 100.0f;
        Engine::FrameDeltaMs = 20.0f;
        TheLevelDesc = LevelDesc();
        for (const std::string& name : kSkeletons)
        {
            // Each skeleton gets the same JSON, so any animation of the table can be played on any
            // of them.
            PutSkeleton(name, SkeletonJson());
        }
        // Init indexes the data folder, so it has to follow the writing of the skeletons and
        // precede their loading.
        Engine::FileSystem::Init();
        // The atlas list runs parallel to the names: 15 skeletons, 15 times "test".
        Engine::AnimationCache::CreateAll(
            1.0f, kSkeletons, std::vector<std::string>(kSkeletons.size(), "test"), 1.0f, 1.0f);
    }

    void TearDown() override
    {
        // The host is global, so effects left in either list would go on running in the next test.
        // They go before the base class tears down the animations they may point to.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        TheLevelDesc = LevelDesc();
        CellSize = savedCellSize;
        Engine::FrameDeltaMs = savedFrame;
        RecordingSoundImpl::Remove();
        AnimationTest::TearDown();
    }

    // One frame as the main loop runs it.
    void Frame(float ms)
    {
        // The animation cache and the host take no time argument and depend on this global; only
        // the sound host is handed the time. The value stays set after the call.
        Engine::FrameDeltaMs = ms;
        Engine::AnimationCache::UpdateAll();
        TheFXHost.Update();
        SoundHost::Update(ms);
    }

    // The last effect started or put on hold.
    Engine::AnimationFX* LastActive()
    {
        // Looks at the end of Active alone, so an effect still waiting in Delayed is not found.
        // Gives null when the list is empty or its last effect is no AnimationFX. The host owns
        // the result, so fetch it again after running frames.
        return TheFXHost.Active.empty()
                   ? nullptr
                   : dynamic_cast<Engine::AnimationFX*>(TheFXHost.Active.back().get());
    }

    bool Played(const std::string& sound) const
    {
        // Compares whole names, extension included, over everything recorded since SetUp.
        for (const std::string& name : sounds.playedNames)
        {
            if (name == sound)
            {
                return true;
            }
        }
        return false;
    }

    // Sounds are recorded here from Install to Remove, which TearDown calls while this member
    // still exists.
    RecordingSoundImpl::Log sounds;
    float savedCellSize = 0.0f;
    float savedFrame = 0.0f;
};

} // namespace EffectsTesting
