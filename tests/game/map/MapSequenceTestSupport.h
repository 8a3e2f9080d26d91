/*
 * Prepares and resets the global state that the map's sequence works on, so that a test can enter
 * the map and count frames. SetUp writes small skeleton files, builds the animation cache from
 * them and registers a user; a test may then add friends or decorations and moves time on with
 * Frame. The map scene, the effects host and the players outlive a test, so TearDown puts them
 * back by hand. A derived fixture calls this SetUp before its own work and this TearDown after it.
 */
#pragma once
// The map on its fixture layouts with the skeletons of its figures and decorations, recorded
// sounds, a set frame time and cell size, the user at a level, and frames run as the main loop
// runs them.

#include "game/map/MapSceneTestSupport.h"

#include "Engine/Effects/FXManager.h"
#include "Engine/Sound/SoundHost.h"
#include "game/board/LevelDesc.h"
#include "game/map/DescMapDrawable.h"
#include "game/play/GameFXHost.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/values/CellSize.h"
#include "support/RecordingSoundImpl.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace MapTesting
{

// A skeleton with nothing to draw and the named animations of the given seconds.
inline std::string TimedSkeletonJson(const std::map<std::string, float>& animations)
{
    std::string text = "{\"skeleton\":{\"spine\":\"3.6.53\"},\"bones\":[{\"name\":\"root\"}],"
                       "\"slots\":[],\"skins\":{\"default\":{},\"tree\":{}},\"animations\":{";
    bool first = true;
    for (const auto& [name, seconds] : animations)
    {
        // The second key's time gives the animation its length: 0.5 becomes a key at "0.500000",
        // so the animation lasts half a second. The comma goes before each name but the first, and
        // an empty map leaves a valid empty object.
        text += (first ? "\"" : ",\"") + name +
                "\":{\"bones\":{\"root\":{\"rotate\":[{\"time\":0,\"angle\":0},"
                "{\"time\":" +
                std::to_string(seconds) + ",\"angle\":10}]}}}";
        first = false;
    }
    return text + "}}";
}

class MapSequenceTest : public MapSceneTest
{
protected:
    void SetUp() override
    {
        MapSceneTest::SetUp();
        RecordingSoundImpl::Install(sounds);
        savedCellSize = CellSize;
        CellSize = 100.0f;
        Engine::FrameDeltaMs = 50.0f;
        // The level description and the list of levels that start by themselves begin empty; a
        // test that needs them fills them after this SetUp.
        TheLevelDesc = LevelDesc();
        GameplaySettings::MapAutoOpenNextLevel = {};
        Put("data/alchemy_decals.json", TimedSkeletonJson({{"avatar_activate", 0.5f},
                                                           {"avatar_active", 1.0f},
                                                           {"activate", 0.4f},
                                                           {"active", 1.0f},
                                                           {"last_level", 1.0f}}));
        for (const char* stage : {"stage1_decals", "stage2_decals"})
        {
            Put(std::string("data/") + stage + ".json",
                TimedSkeletonJson(
                    {{"tree_activate", 2.0f}, {"tree_active", 1.0f}, {"tree_deactivate", 0.8f}}));
        }
        // The skeleton files must be on disk before this, because the cache is then built from
        // them by name.
        Engine::FileSystem::Init();
        Engine::AnimationCache::CreateAll(
            1.0f, {"alchemy_decals", "stage1_decals", "stage2_decals"}, {}, 1.0f, 1.0f);
        SetUserLevel("level001.lvl");
    }

    void TearDown() override
    {
        // The map leaves first, while the players, effects and decorations it may use still exist.
        TheMapScene().Leave(false);
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        DescMapDrawable::Clear();
        Players::Clear();
        TheLevelDesc = LevelDesc();
        CurrentLevelId = LevelId{};
        CellSize = savedCellSize;
        TheMapScene().SequenceState = 0;
        TheMapScene().SequenceTimer = -1.0f;
        TheMapScene().AutoOpen = false;
        TheMapScene().Zoom = ZoomPath();
        TheMapScene().ZoomDescription = nullptr;
        TheMapScene().FriendAvatars.clear();
        // The recorder writes into this fixture's log, so it has to be removed before the fixture
        // is destroyed.
        RecordingSoundImpl::Remove();
        MapSceneTest::TearDown();
    }

    static void SetUserLevel(const std::string& file)
    {
        // Clearing drops friends as well as the old user, so AddFriend has to come after this
        // call.
        Players::Clear();
        auto user = std::make_unique<Player>();
        user->Id = Player::OfflineId;
        user->CurrentLevel = file;
        // The registry takes over the player; User is set from what Register returns because the
        // local pointer is empty after the move.
        Players::User = Players::Register(std::move(user), true);
    }

    static void AddFriend(const std::string& id, const std::string& file)
    {
        auto player = std::make_unique<Player>();
        player->Id = id;
        player->CurrentLevel = file;
        Players::Register(std::move(player), true);
    }

    // The decorations' descriptions, as "mapdecals.desc" gives them.
    void Describe(const std::string& text)
    {
        PutScrambledData("mapdecals.desc", text);
        DescMapDrawable::LoadAll("mapdecals.desc");
    }

    // One frame as the main loop runs it: the skeletons, the effects, then the map.
    static void Frame(float ms)
    {
        // The frame time stays set after the call. An effect the map starts in its update gets its
        // own first update in the next frame, since the effects have already run.
        Engine::FrameDeltaMs = ms;
        Engine::AnimationCache::UpdateAll();
        TheFXHost.Update();
        TheMapScene().Update();
    }

    bool Played(const std::string& sound) const
    {
        // The log is not emptied between frames, so a sound from earlier in the same test counts
        // too.
        return std::find(sounds.playedNames.begin(), sounds.playedNames.end(), sound) !=
               sounds.playedNames.end();
    }

    RecordingSoundImpl::Log sounds;
    float savedCellSize = 0.0f;
};

} // namespace MapTesting
