// What each level icon shows in its state, what a stage draws (and hides while a reveal runs),
// the background pictures under and over the icons, the clouds a stage gets at Enter and opens,
// and the marker at the last open level.

#include "game/map/MapSceneTestSupport.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Render/Texture.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using ::testing::ElementsAre;

// A skeleton with nothing to draw and the named animations, one second each.
std::string SkeletonJson(const std::vector<std::string>& animations)
{
    // The names go into the JSON unescaped, so they must hold no quotes or backslashes. An empty
    // list gives an empty animations object.
    std::string text = "{\"skeleton\":{\"spine\":\"3.6.53\"},\"bones\":[{\"name\":\"root\"}],"
                       "\"slots\":[],\"skins\":{\"default\":{}},\"animations\":{";
    for (size_t i = 0; i < animations.size(); ++i)
    {
        // A comma precedes every name but the first, so two names give "a":{...},"b":{...}. The
        // rotation keys at 0 and 1 are what give each animation its length.
        text += (i == 0 ? "\"" : ",\"") + animations[i] +
                "\":{\"bones\":{\"root\":{\"rotate\":[{\"time\":0,\"angle\":0},"
                "{\"time\":1,\"angle\":10}]}}}";
    }
    return text + "}}";
}

// Adds to the map fixture the skeletons that the clouds and the marker play, and reads the result
// of a draw back from the recording renderer as texture names.
class MapIconsTest : public MapTesting::MapSceneTest
{
protected:
    // The skeleton files are put in place before the file system is initialised, and the cache is
    // filled last because it is asked for skeletons by those same names.
    void SetUp() override
    {
        MapSceneTest::SetUp();
        Put("data/alpha_clouds.json", SkeletonJson({"active", "deactivate"}));
        Put("data/beta_clouds.json", SkeletonJson({"active", "deactivate"}));
        Put("data/stagelast_clouds.json", SkeletonJson({"active", "deactivate"}));
        Put("data/alchemy_decals.json", SkeletonJson({"last_level"}));
        Engine::FileSystem::Init();
        Engine::AnimationCache::CreateAll(
            1.0f, {"alpha_clouds", "beta_clouds", "stagelast_clouds", "alchemy_decals"}, {}, 1.0f,
            1.0f);
    }
    void TearDown() override
    {
        // The scene is reached through TheMapScene() and is not owned by the fixture, so cloud
        // pointers left in its stages would carry over from one test to the next.
        for (MapStage& stage : TheMapScene().Stages)
        {
            stage.Clouds = nullptr;
        }
        Players::Clear();
        MapSceneTest::TearDown();
    }

    // The names of the textures bound while the stage draws its icons, in order.
    std::vector<std::string> DrawnTextures(size_t stage)
    {
        renderer.renderer.textures.clear();
        // With no current texture the first bind of this draw is recorded, even when the previous
        // draw ended on the same texture. Within one draw, neighbouring icons that use the same
        // texture give a single name.
        Engine::Graphics::CurrentTexture = nullptr;
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        TheMapScene().DrawStageLevels(stage, white);
        std::vector<std::string> names;
        for (const Engine::Texture* texture : renderer.renderer.textures)
        {
            if (texture != nullptr)
            {
                names.push_back(texture->name);
            }
        }
        return names;
    }

    static void SetUserLevel(const std::string& file)
    {
        // The old players go first, so the new offline user is the only one registered. Register
        // takes over the object, and User only points to it.
        Players::Clear();
        auto user = std::make_unique<Player>();
        user->Id = Player::OfflineId;
        user->CurrentLevel = file;
        Players::User = Players::Register(std::move(user), true);
    }
};

// One icon and its expected look. mainProgress goes to the numbered level itself, and progress to
// the side entry of the given kind. Progress 0 is locked, 1 is open, and from 2 on the level is
// passed with progress - 1 stars, so 4 shows level_star3.
struct LookCase
{
    const char* name;
    int index;
    int kind;
    int32_t mainProgress;
    int32_t progress;
    const char* mount;
    const char* overlay;
    const char16_t* number;
};

TEST_F(MapIconsTest, EachIconShowsItsState)
{
    // Kind 0 is the level itself, 1 its alchemy level, 2 its branch and 3 its comics page. Indices
    // count from 0, so index 2 with kind 2 is numbered 3+.
    const LookCase cases[] = {
        {"passed with 3 stars", 0, 0, 4, 4, "level_mount_opened", "level_star3", u"1"},
        {"passed with 1 star", 0, 0, 2, 2, "level_mount_opened", "level_star1", u"1"},
        {"open", 0, 0, 1, 1, "level_mount_opened", "", u"1"},
        {"locked", 0, 0, 0, 0, "level_mount_closed", "", u"1"},
        {"a locked branch has its number with +", 2, 2, 0, 0, "level_mount_closed", "", u"3+"},
        {"a passed branch", 2, 2, 1, 3, "level_mount_opened", "level_star2", u"3+"},
        {"an open alchemy level", 1, 1, 1, 1, "level_mount_alchemy", "level_mount_alchemy_open",
         u""},
        {"a locked alchemy level", 1, 1, 1, 0, "level_mount_alchemy", "level_mount_alchemy_closed",
         u""},
        {"a passed alchemy level gets nothing more", 1, 1, 2, 2, "level_mount_alchemy", "", u""},
        {"comics whose level is locked", 0, 3, 0, 0, "level_mount_closed", "", u""},
        {"comics whose level is open", 0, 3, 1, 0, "level_mount_comics", "", u""},
    };
    LevelPack& alpha = Pack("alpha");
    for (const LookCase& c : cases)
    {
        alpha.Levels[static_cast<size_t>(c.index)].Progress = c.mainProgress;
        // Kinds 0 and 3 take their state from the main level, so their progress column is not
        // used: the comics rows both have 0 there and differ only in mainProgress.
        if (c.kind != 0 && c.kind != 3)
        {
            alpha.GetEntry(c.index, c.kind)->Progress = c.progress;
        }
        // LookOf works from the pack alone, so this test needs no screen, stages or controls.
        const MapScene::IconLook look = MapScene::LookOf(alpha, c.index, c.kind);
        EXPECT_EQ(look.Mount, c.mount) << c.name;
        EXPECT_EQ(look.Overlay, c.overlay) << c.name;
        EXPECT_EQ(look.Number, c.number) << c.name;
    }
}

TEST_F(MapIconsTest, AStageDrawsItsIconsInOrderAndHidesThoseNotYetRevealed)
{
    // The pictures have to be collected before the draw, or the sky that closes each expected list
    // would be missing.
    OnScreen(768, 1024).PrepareDecals(LevelId{});
    LevelPack& alpha = Pack("alpha");
    // Level 1 is passed with one star, level 2 and its alchemy level are open, and level 3 stays
    // locked with its branch. This gives every kind of icon on the stage a known look.
    alpha.Levels[0].Progress = 2;
    alpha.Levels[1].Progress = 1;
    alpha.Alchemy[0].Progress = 1;
    // The picture over the icons comes last.
    EXPECT_THAT(DrawnTextures(0),
                ElementsAre("level_mount_opened.png", "level_star1.png", "level_mount_comics.png",
                            "level_mount_opened.png", "level_mount_alchemy.png",
                            "level_mount_alchemy_open.png", "level_mount_closed.png",
                            "alphaback_sky_over.png"))
        << "level 3 and its branch share one bind of the locked mount";

    // Without the optional control an open alchemy level shows its base mount only.
    TheMapScene().Controls.erase(
        std::find_if(TheMapScene().Controls.begin(), TheMapScene().Controls.end(),
                     [](const GUIControl& c) { return c.Name == "level_mount_alchemy_open"; }));
    EXPECT_THAT(DrawnTextures(0),
                ElementsAre("level_mount_opened.png", "level_star1.png", "level_mount_comics.png",
                            "level_mount_opened.png", "level_mount_alchemy.png",
                            "level_mount_closed.png", "alphaback_sky_over.png"));

    // While a reveal runs at level 1, every icon after it stays hidden; comics count as kind 0.
    MapLevelIcons::Records.resize(1);
    // A reveal runs while RecordIndex is below the number of records, here 0 of 1. Level 2, its
    // alchemy level, level 3 and the branch all come after level 1 and drop out, but the picture
    // over the icons is still drawn.
    MapLevelIcons::RecordIndex = 0;
    MapLevelIcons::RevealedLevel = {1, 0};
    EXPECT_THAT(DrawnTextures(0), ElementsAre("level_mount_opened.png", "level_star1.png",
                                              "level_mount_comics.png", "alphaback_sky_over.png"));
    // Past its records nothing is hidden.
    MapLevelIcons::RecordIndex = 1;
    // Seven and not eight, because the control of the open alchemy overlay was erased above and
    // stays erased.
    EXPECT_EQ(DrawnTextures(0).size(), 7u);
    EXPECT_TRUE(DrawnTextures(2).empty()) << "the placeholder draws no icons";
}

TEST_F(MapIconsTest, BackgroundPicturesAreCollectedAndDrawnUnderOrOverTheIcons)
{
    MapScene& map = OnScreen(768, 1024);
    map.PrepareDecals(LevelId{});
    EXPECT_EQ(map.DecorationWait, 100.0f) << "at least 100 ms";
    // The meadow and the sky of alpha; beta has no pictures, the placeholder no pack, and the
    // decoration tied to level 1 waits for the post-level sequence.
    ASSERT_EQ(map.Decals.size(), 2u);
    // Visited from the last control back.
    EXPECT_EQ(map.Decals[0].Texture->name, "alphaback_sky_over.png");
    // Over decides the pass that draws the picture: true puts it above the icons, false below
    // them.
    EXPECT_TRUE(map.Decals[0].Over);
    EXPECT_EQ(map.Decals[1].Texture->name, "alphaback_meadow.png");
    EXPECT_FALSE(map.Decals[1].Over);
    // A level number of -1 marks a picture that is not tied to a level.
    EXPECT_EQ(map.Decals[1].Level.number, -1);

    renderer.renderer.draws.clear();
    map.Scroll = 10.0f;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Passing false asks for the pictures under the icons, so of the two collected only the meadow
    // may be drawn.
    map.DrawStageDecals(0, false, white);
    ASSERT_EQ(renderer.renderer.draws.size(), 1u);
    // The meadow over its whole scaled rect, moved by the scroll.
    float top = 1e9f;
    // The two limits start beyond any real coordinate, so the first vertex replaces both.
    float bottom = -1e9f;
    for (const Engine::Vertex& v : renderer.renderer.draws[0].vertices)
    {
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    // The scaled rect runs from 0 to 1920 in y, and the scroll of 10 shifts it to 10 and 1930.
    EXPECT_NEAR(top, 10.0f, 0.01f);
    EXPECT_NEAR(bottom, 1930.0f, 0.01f);
    // The recorded draws are emptied again so that the check on stage 1 does not see the meadow.
    renderer.renderer.draws.clear();
    map.DrawStageDecals(1, false, white);
    EXPECT_TRUE(renderer.renderer.draws.empty());

    map.ClearDecals();
    EXPECT_TRUE(map.Decals.empty());
}

TEST_F(MapIconsTest, APackOfAnotherTypeHasNoPictures)
{
    MapScene& map = OnScreen(768, 1024);
    // The type changes after the stages were laid out, so the stage is still there and only its
    // pictures are refused.
    Pack("alpha").Type = 1;
    map.PrepareDecals(LevelId{});
    EXPECT_TRUE(map.Decals.empty());
}

// alpha holds the progress of the first stage's three levels and betaFirst that of the second
// stage's first level. opens tells whether the second stage's clouds change from "active" to
// "deactivate".
struct CloudsCase
{
    const char* name;
    std::vector<int32_t> alpha;
    int32_t betaFirst;
    LevelId passed;
    bool alphaClouds;
    bool betaClouds;
    bool opens;
};

TEST_F(MapIconsTest, CloudsAtEnterAndTheirOpening)
{
    const CloudsCase cases[] = {
        {"stage 2 not reached", {2, 1, 0}, 0, {}, false, true, false},
        {"stage 2 just reached by winning the last level of stage 1",
         {2, 2, 2},
         1,
         {3, 0},
         false,
         true,
         true},
        {"stage 2 reached before", {2, 2, 2}, 1, {}, false, false, false},
        {"a locked first stage", {0, 0, 0}, 0, {}, true, true, false},
    };
    for (const CloudsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        MapScene& map = OnScreen(768, 1024);
        for (size_t i = 0; i < c.alpha.size(); ++i)
        {
            Pack("alpha").Levels[i].Progress = c.alpha[i];
        }
        Pack("beta").Levels[0].Progress = c.betaFirst;
        // PassedLevel must be set before the clouds are loaded. With the same progress everywhere,
        // {3, 0} still gives the second stage clouds so that they can open, while an empty level
        // gives it none.
        map.PassedLevel = c.passed;
        map.LoadStageClouds();
        ASSERT_EQ(map.Stages.size(), 3u);
        EXPECT_EQ(map.Stages[0].Clouds != nullptr, c.alphaClouds);
        EXPECT_EQ(map.Stages[1].Clouds != nullptr, c.betaClouds);
        ASSERT_NE(map.Stages[2].Clouds, nullptr) << "the placeholder always has clouds";
        EXPECT_EQ(map.Stages[2].Clouds->GetCurrentAnimationName(), "active");
        EXPECT_EQ(map.Stages[2].Clouds->rootScaleX, 1.0f) << "portrait keeps the cache's scale";
        map.OpenStageClouds();
        if (map.Stages[1].Clouds != nullptr)
        {
            EXPECT_EQ(map.Stages[1].Clouds->GetCurrentAnimationName(),
                      c.opens ? "deactivate" : "active");
        }
        for (MapStage& stage : map.Stages)
        {
            if (stage.Clouds != nullptr)
            {
                // Each case stops and drops its clouds, so the next one sees only what
                // LoadStageClouds gives it.
                stage.Clouds->Stop();
                stage.Clouds = nullptr;
            }
        }
    }
    MapScene& map = OnScreen(1536, 768);
    map.LoadStageClouds();
    ASSERT_NE(map.Stages[2].Clouds, nullptr);
    // In landscape the map scale of 1.7 enters the clouds' scale, times 0.85, which makes 1.445.
    // In portrait the map scale of 1.25 leaves it at 1.
    EXPECT_NEAR(map.Stages[2].Clouds->rootScaleX, 0.85f * 1.7f, 1e-4f) << "landscape";
}

TEST_F(MapIconsTest, CloudsSitAtTheTopLeftOfTheirRect)
{
    MapScene& map = OnScreen(768, 1024);
    map.LoadStageClouds();
    ASSERT_NE(map.Stages[1].Clouds, nullptr);
    // The scroll is set after loading and before drawing, because the draw is what places the
    // skeleton. In y this gives -62.5 - 1920 + 30 = -1952.5.
    map.Scroll = 30.0f;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    map.DrawStageClouds(white);
    // rect_beta_clouds starts at (-100, -100): (-158.5, -62.5), moved by beta's offset
    // (0, -1920) and the scroll.
    EXPECT_NEAR(map.Stages[1].Clouds->position.x, -158.5f, 0.01f);
    EXPECT_NEAR(map.Stages[1].Clouds->position.y, -62.5f - 1920.0f + 30.0f, 0.01f);
}

TEST_F(MapIconsTest, TheLastLevelMarkerStandsAtTheLastOpenLevelUnlessTheGameIsDone)
{
    MapScene& map = OnScreen(768, 1024);
    Pack("alpha").Levels[0].Progress = 2;
    Pack("alpha").Levels[1].Progress = 1;
    // The marker's level comes from the user's current level file, here level 2, whose icon stands
    // at (154, 1500).
    SetUserLevel("level002.lvl");
    map.ShowLastLevelMarker();
    ASSERT_NE(map.LastLevelMarker, nullptr);
    EXPECT_EQ(map.LastLevelMarker->GetCurrentAnimationName(), "last_level");
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The position is checked only after a draw, since drawing moves the marker to its icon.
    map.DrawLastLevelMarker(white);
    EXPECT_NEAR(map.LastLevelMarker->position.x, 154.0f, 0.01f);
    EXPECT_NEAR(map.LastLevelMarker->position.y, 1500.0f, 0.01f);
    map.LastLevelMarker->Stop();
    // The pointer is cleared so that the null check below shows that the second call made no
    // marker, not that an old one was removed.
    map.LastLevelMarker = nullptr;

    // Past the last level: one past it is the end marker.
    SetUserLevel("level006.lvl");
    // The second stage ends with level 5, so level 6 has no icon to stand at.
    map.ShowLastLevelMarker();
    EXPECT_EQ(map.LastLevelMarker, nullptr);
}

} // namespace
