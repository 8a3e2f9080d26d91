// The decorations tied to levels: the control names that make them, what a pass of their level
// plays and when, the effects carried from a level flying or fading, and the camera zoom.

#include "game/map/MapSequenceTestSupport.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/Skeletal/AnimationState.h"
#include "game/play/GameFX.h"
#include "game/play/IntersceneFX.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Describes the tree decal and not its icon, which needs a record of its own with Icon=1. The
// three times add up to the 3200 ms that the map sequence waits, and MapCenterYLevel makes the map
// scroll to level 4 instead of the level just won.
constexpr const char* kTree = "<DescMapDrawable>\n{\n   Name=tree\n   IntersceneFXDelay=500\n"
                              "   IntersceneFXFlyTime=1000\n   AnimationDelay=1700\n"
                              "   MapCenterYLevel={ 4, 0 }\n   CompleteFXDeactivate=0\n}\n";

class MapDecorationsTest : public MapTesting::MapSequenceTest
{
protected:
    void SetUp() override
    {
        MapSequenceTest::SetUp();
        // Many expected numbers rest on this size: the screen centre is (384, 512).
        Engine::Graphics::ScreenWidth = 768.0f;
        Engine::Graphics::ScreenHeight = 1024.0f;
        // The fixture's tree of level 1, its target and zoom point, and a sign on level 2.
        PutScrambledData("map_stage1.desc",
                         MapTesting::AlphaLayout() +
                             MapTesting::Control("rect_tree_to", 300, 1000, 500, 1200) +
                             MapTesting::Control("rect_res_tree_to", 10, 10, 30, 30) +
                             MapTesting::Control("rect_tree_zoom", 500, 2000, 700, 2200) +
                             MapTesting::Control("rect_tree_icon_level002_over", 0, 0, 50, 50));
        // The carried effects play their flight and fade on this skeleton.
        Put("data/carried.json",
            MapTesting::TimedSkeletonJson({{"interscene", 1.0f},
                                           {"interscene_fade", 0.5f},
                                           {"complete_effect_activate", 1.0f},
                                           {"complete_effect_deactivate", 0.7f}}));
        Engine::FileSystem::Init();
        // Loads the one skeleton that Carry acquires, so it has to follow the Put above and the
        // start of the file system.
        Engine::AnimationCache::CreateAll(1.0f, {"carried"}, {}, 1.0f, 1.0f);
    }

    // An effect as the level hands it over: still at the point, its skeleton playing.
    static IntersceneFX* Carry(const std::string& name, Engine::Point at)
    {
        auto effect = std::make_unique<IntersceneFX>(name);
        // The layer 7 and the 5000 ms differ from what a flight or a fade sets later (layer 8, and
        // 800 or 1000 ms), so a changed effect can be told from an untouched one.
        effect->SetPath(7, at, 5000.0f);
        effect->SetAnimation(Engine::AnimationCache::Acquire("carried"), "", "interscene", at,
                             false);
        // The host owns the effect after the move. The raw pointer is taken before it and is good
        // until the host's list is deleted.
        IntersceneFX* raw = effect.get();
        TheFXHost.Add(std::move(effect));
        return raw;
    }

    // Four different edge values, so a check of x1 against 3 would notice swapped edges.
    static GUIControl Named(const std::string& name)
    {
        GUIControl control;
        control.Name = name;
        control.Rect = {1.0f, 2.0f, 3.0f, 4.0f};
        return control;
    }

    // Level 1 won for the first time: the map comes back with the walk from it.
    static void ReturnFromWinningLevelOne()
    {
        // Progress 2 is a pass with one star, and 1 on the next entry means that level 2 is open
        // but not passed.
        Pack("alpha").Levels[0].Progress = 2;
        Pack("alpha").Levels[1].Progress = 1;
        MapScene& map = TheMapScene();
        // The passed level is what makes a decoration new. The avatar's From and To alone only
        // describe the walk.
        map.PassedLevel = {1, 0};
        map.PlayerAvatar.From = {1, 0};
        map.PlayerAvatar.To = {2, 0};
    }
};

TEST_F(MapDecorationsTest, ControlNamesMakeDecorationsOfTheirLevels)
{
    struct Case
    {
        const char* control;
        // Progress of level 1 and of the alchemy level 2.
        int32_t progress;
        int32_t alchemy;
        // The level just passed, as the map would hand it over; the default stands for none.
        LevelId given;
        // Whether the control yields a decoration; the fields after it hold defaults when it
        // doesn't.
        bool taken;
        const char* name;
        LevelId level;
        bool icon;
        bool over;
        bool deactivate;
    };
    // A plain decoration needs a passed level, so progress 2 makes the tree and 1 doesn't. A
    // deactivate one is the reverse: it stands until the pass, and once more when that level was
    // just won. The name is what lies between rect_ and the marker and may hold underscores
    // itself, as big_tree does. A level that no pack holds gives nothing.
    const Case cases[] = {
        {"rect_tree_decal_level001", 2, 0, {}, true, "tree", {1, 0}, false, false, false},
        {"rect_tree_decal_level001", 1, 0, {}, false, "", {}, false, false, false},
        {"rect_tree_decal_level001_over", 3, 0, {}, true, "tree", {1, 0}, false, true, false},
        {"rect_tree_decal_level001_deactivate", 1, 0, {}, true, "tree", {1, 0}, false, false, true},
        {"rect_tree_decal_level001_deactivate", 2, 0, {}, false, "", {}, false, false, false},
        // On the return from winning it, it is there once more to go away.
        {"rect_tree_decal_level001_deactivate",
         2,
         0,
         {1, 0},
         true,
         "tree",
         {1, 0},
         false,
         false,
         true},
        {"rect_big_tree_icon_level001", 2, 0, {}, true, "big_tree", {1, 0}, true, false, false},
        {"rect_lab_icon_alchemy002", 2, 2, {}, true, "lab", {2, 1}, true, false, false},
        {"rect_lab_icon_alchemy002", 2, 1, {}, false, "", {}, false, false, false},
        {"rect_tree_decal_level009", 2, 2, {}, false, "", {}, false, false, false},
        // The marker and the key must agree: a decal named with an icon key is nothing.
        {"rect_tree_decal_icon_level001x", 2, 0, {}, false, "", {}, false, false, false},
    };
    MapScene& map = OnScreen(768, 1024);
    for (const Case& c : cases)
    {
        // Both values are set for each case because the pack keeps what the case before left in
        // it.
        Pack("alpha").Levels[0].Progress = c.progress;
        // This is the alchemy entry of level 2, which the lab controls depend on.
        Pack("alpha").GetEntry(1, 1)->Progress = c.alchemy;
        std::vector<MapDecal> list;
        map.CollectNamedDecal(0, Named(c.control), c.given, list);
        // Must stop the test on a mismatch, since the first element is read below.
        ASSERT_EQ(list.size(), c.taken ? 1u : 0u) << c.control << " " << c.progress;
        if (!c.taken)
        {
            continue;
        }
        const MapDecal& decal = list[0];
        EXPECT_EQ(decal.Name, c.name) << c.control;
        EXPECT_EQ(decal.Level, c.level) << c.control;
        EXPECT_EQ(decal.Icon, c.icon) << c.control;
        EXPECT_EQ(decal.Over, c.over) << c.control;
        EXPECT_EQ(decal.Deactivate, c.deactivate) << c.control;
        EXPECT_EQ(decal.Stage, 0);
        EXPECT_EQ(decal.Rect.x1, 3.0f);
    }

    // A pack of another type has no decorations at all.
    Pack("alpha").Levels[0].Progress = 2;
    // Level 1 is passed again just above, so the type is the one thing left that can empty the
    // list.
    Pack("alpha").Type = 1;
    std::vector<MapDecal> none;
    map.CollectDecals(0, {}, none);
    EXPECT_TRUE(none.empty());
    Pack("alpha").Type = 0;
}

TEST_F(MapDecorationsTest, OnlyTheLevelJustPassedPlaysAndStageForAnimationsMovesIt)
{
    // Two records share the name tree and are told apart by Icon, so the decal and the sign get
    // different stages and delays.
    Describe(std::string(kTree) +
             "<DescMapDrawable>\n{\n   Name=tree\n   Icon=1\n   StageForAnimations=2\n}\n");
    ReturnFromWinningLevelOne();
    // Level 2 is passed too, so its sign appears, but the level just won is still level 1, so the
    // sign must not count as new.
    Pack("alpha").Levels[1].Progress = 2;
    MapScene& map = TheMapScene();
    map.Enter();
    // Both pointers lead into the map's own list, so they are used before the map is left and
    // entered again.
    const MapDecal* tree = nullptr;
    const MapDecal* sign = nullptr;
    for (const MapDecal& decal : map.Decals)
    {
        // Decals without a name are skipped; of the named ones, the icon is the sign and the other
        // is the tree.
        if (!decal.Name.empty())
        {
            (decal.Icon ? sign : tree) = &decal;
        }
    }
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(tree->New) << "level 1 was just passed";
    EXPECT_EQ(tree->Animation, nullptr) << "it waits for its timer";
    EXPECT_FLOAT_EQ(tree->FlyTimer, 500.0f);
    EXPECT_FLOAT_EQ(tree->AnimationTimer, 1700.0f);
    EXPECT_FALSE(sign->New) << "level 2 was passed before";
    // The description counts stages from 1 and the decal from 0.
    EXPECT_EQ(sign->Stage, 1) << "StageForAnimations 2 is the second stage";
    ASSERT_NE(sign->Animation, nullptr) << "an old decoration plays at once";
    EXPECT_EQ(sign->Animation->GetCurrentAnimationName(), "active");
    EXPECT_EQ(map.SequenceTimer, 3200.0f);

    // The same return after a replay: nothing is new.
    map.Leave(false);
    map.DecorationWait = 0.0f;
    // The walk is set up again but PassedLevel is not, so the avatar's move alone must not make a
    // decoration new.
    map.PlayerAvatar.From = {1, 0};
    map.PlayerAvatar.To = {2, 0};
    map.Enter();
    for (const MapDecal& decal : map.Decals)
    {
        EXPECT_FALSE(decal.New) << decal.Name;
    }
    // With nothing new the map waits a mere 100 ms instead of 3200.
    EXPECT_EQ(map.SequenceTimer, 100.0f);
}

TEST_F(MapDecorationsTest, ThePassedLevelsDecorationPlaysInItsTimedOrder)
{
    Describe(kTree);
    ReturnFromWinningLevelOne();
    MapScene& map = TheMapScene();
    map.Enter();
    // The sequence waits for the sum of the three times, although the animation timer itself runs
    // from Enter and fires at 1700.
    EXPECT_EQ(map.SequenceTimer, 500.0f + 1000.0f + 1700.0f);
    const MapDecal* tree = nullptr;
    for (const MapDecal& decal : map.Decals)
    {
        // Keeps the earlier match when the name differs, so the search needs no break.
        tree = decal.Name == "tree" ? &decal : tree;
    }
    ASSERT_NE(tree, nullptr);
    // The map scrolls to the description's MapCenterYLevel, not to the figure's level.
    const float scroll = map.Scroll;
    // Scrolling to level 4 by hand must change nothing, which shows that Enter had already
    // scrolled there. The level then stands at y 512, half the screen height.
    map.ScrollToLevel({4, 0});
    EXPECT_EQ(map.Scroll, scroll);
    EXPECT_FLOAT_EQ(map.GetLevelPosition({4, 0}).y, 512.0f);
    // Guards the check above: if both levels gave the same scroll, it would prove nothing.
    map.ScrollToLevel({1, 0});
    EXPECT_NE(map.Scroll, scroll);
    // The touches below use fixed screen points, so the map has to be back where Enter left it.
    map.Scroll = scroll;

    // Time after Enter in 100 ms frames: the fly at 500, the animation at 1700 (2 s long, so the
    // wait grows from the 1500 ms left to 2000), the state 0 at 3200 and touches at 3700.
    int elapsed = 0;
    // Takes a time since Enter, not a duration: elapsed carries over between calls, so the times
    // must rise. until(500) after until(400) runs a single frame.
    const auto until = [&](int ms)
    {
        while (elapsed < ms)
        {
            Frame(100.0f);
            elapsed += 100;
        }
    };
    // One frame before the fly is due, so together with the next check it pins the start to 500
    // ms.
    until(400);
    EXPECT_FALSE(Played("map_interscene_fx1.ogg"));
    until(500);
    EXPECT_TRUE(Played("map_interscene_fx1.ogg")) << "the fly starts";
    until(1600);
    EXPECT_EQ(tree->Animation, nullptr);
    until(1700);
    ASSERT_NE(tree->Animation, nullptr);
    EXPECT_EQ(tree->Animation->GetCurrentAnimationName(), "tree_activate");
    EXPECT_TRUE(Played("map_tree_activate.ogg"));
    // At 1700 ms, 1500 of the 3200 are left, but the animation lasts 2000, so the longer wait wins
    // and ends at 3700.
    EXPECT_FLOAT_EQ(map.DecorationWait, 2000.0f);
    until(3100);
    EXPECT_EQ(map.SequenceState, 0);
    until(3200);
    // The sequence may step on more than once in a frame, so the check asks for at least 1.
    EXPECT_GE(map.SequenceState, 1);
    until(3600);
    // The same point is pressed again at 3700, so the wait is the one difference between the
    // refused and the accepted touch.
    map.OnTouchDown(600, 100);
    EXPECT_FALSE(map.LevelPressed) << "the animation's own length still holds touches";
    map.OnTouchUp(600, 100);
    until(3700);
    map.OnTouchDown(600, 100);
    EXPECT_TRUE(map.LevelPressed);
    map.OnTouchUp(600, 100);
    until(4000);
    EXPECT_EQ(tree->Animation->GetCurrentAnimationName(), "tree_active") << "then it loops";
}

TEST_F(MapDecorationsTest, EachKindOfDecorationPlaysItsOwnAnimationAndVoice)
{
    struct Case
    {
        bool icon;
        bool isNew;
        bool deactivate;
        const char* skeleton;
        const char* first;
        // Empty when nothing follows.
        const char* then;
    };
    // Icons share one skeleton with plain animation names, while the others take the skeleton of
    // their stage and put their own name in front. A new decoration plays activate once and then
    // goes over to the active loop; one that deactivates ends there, and an old one starts in the
    // loop.
    const Case cases[] = {
        {true, false, false, "alchemy_decals", "active", ""},
        {true, true, false, "alchemy_decals", "activate", "active"},
        {true, true, true, "alchemy_decals", "activate", ""},
        {false, false, false, "stage2_decals", "tree_active", ""},
        {false, true, false, "stage2_decals", "tree_activate", "tree_active"},
        {false, true, true, "stage2_decals", "tree_deactivate", ""},
    };
    for (const Case& c : cases)
    {
        MapDecal decal;
        decal.Name = "tree";
        // Index 1 is the second stage, hence stage2_decals in the cases.
        decal.Stage = 1;
        decal.Icon = c.icon;
        decal.New = c.isNew;
        decal.Deactivate = c.deactivate;
        EXPECT_EQ(decal.GetSkeletonName(), c.skeleton);
        EXPECT_EQ(decal.GetAnimationName(), c.first);
        // The argument becomes the root scale and the result is the length in milliseconds, which
        // the map uses to hold touches.
        const float ms = decal.StartAnimation(0.5f);
        ASSERT_NE(decal.Animation, nullptr) << c.first;
        EXPECT_EQ(decal.Animation->GetCurrentAnimationName(), c.first);
        EXPECT_EQ(decal.Animation->rootScaleX, 0.5f);
        EXPECT_GT(ms, 0.0f) << c.first;
        const bool loops = decal.Animation->GetState()->GetCurrent(0)->loop;
        EXPECT_EQ(loops, !c.isNew) << c.first;
        // The queued entry behind the current one; it exists just where the case names a follow-up
        // animation.
        const Skeletal::TrackEntry* next = decal.Animation->GetState()->GetCurrent(0)->next;
        EXPECT_EQ(next != nullptr, *c.then != '\0') << c.first;
        decal.Animation->Stop();
    }
    MapDecal missing;
    missing.Name = "tree";
    // Index 5 asks for a sixth stage's skeleton, which doesn't exist, so the start must fail
    // quietly with a length of 0.
    missing.Stage = 5;
    EXPECT_EQ(missing.StartAnimation(1.0f), 0.0f) << "no skeleton for a sixth stage";
}

TEST_F(MapDecorationsTest, ADecorationWithoutDelaysStillPlaysInItsFirstUpdate)
{
    // The icon variant of the shipped mill gives no delays at all.
    Describe("<DescMapDrawable>\n{\n   Name=tree\n   Icon=1\n   IntersceneFXFlyTime=600\n}\n");
    ReturnFromWinningLevelOne();
    // Replaces the layout from SetUp before Enter reads it, which moves the icon from level 2 to
    // level 1, the level just won.
    PutScrambledData("map_stage1.desc",
                     MapTesting::AlphaLayout() +
                         MapTesting::Control("rect_tree_icon_level001", 0, 0, 50, 50));
    MapScene& map = TheMapScene();
    map.Enter();
    MapDecal* sign = nullptr;
    for (MapDecal& decal : map.Decals)
    {
        sign = decal.Icon ? &decal : sign;
    }
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->New);
    // The fly time of 600 is the one value given, and both delays count as 0.
    EXPECT_EQ(map.SequenceTimer, 600.0f);
    // One short frame is enough: timers that start at 0 must fire in the first update instead of
    // being taken for unused.
    Frame(20.0f);
    ASSERT_NE(sign->Animation, nullptr) << "a delay of 0 fires at once";
    EXPECT_EQ(sign->Animation->GetCurrentAnimationName(), "activate");
    EXPECT_TRUE(Played("map_activate.ogg"));
    EXPECT_TRUE(Played("map_interscene_fx1.ogg"));
}

TEST_F(MapDecorationsTest, CarriedEffectsFlyToTheirTargetOrFade)
{
    MapScene& map = OnScreen(768, 1024);
    map.PreviousLastOpenLevel = {1, 0};
    const Engine::Point offset = map.StageOffset(0);
    const Engine::Point onTheMap = map.GetControlPosition(0, "rect_tree_to");

    struct Case
    {
        Engine::Point start;
        bool toInterface;
        // The two points before the target: away from it first.
        float firstY;
        float secondY;
    };
    // Starts 500 above and 500 below the target, so the first move has to go in opposite
    // directions.
    const float above = onTheMap.y - 500.0f;
    const float below = onTheMap.y + 500.0f;
    // The effect backs off by 50 and then 100 before it flies. From above the target it goes
    // further up, to smaller y, and from below further down. The interface target lies near the
    // top of the screen, so a start at 500 gives 550 and 600.
    const Case cases[] = {
        {{100.0f, above}, false, above - 50.0f, above - 100.0f},
        {{100.0f, below}, false, below + 50.0f, below + 100.0f},
        {{100.0f, 500.0f}, true, 550.0f, 600.0f},
    };
    for (const Case& c : cases)
    {
        IntersceneFX* effect = Carry("tree", c.start);
        // A second effect at the same place under another name shows that the flight picks by
        // name.
        IntersceneFX* other = Carry("rock", c.start);
        map.FlyInterSceneFX(800.0f, "tree", c.toInterface);
        // The path is the start, the two points of the back-off and the target.
        ASSERT_EQ(effect->InputPoints.size(), 4u);
        EXPECT_EQ(effect->InputPoints[1].x, 100.0f);
        EXPECT_FLOAT_EQ(effect->InputPoints[1].y, c.firstY);
        EXPECT_FLOAT_EQ(effect->InputPoints[2].y, c.secondY);
        // For the interface the target control spans 10 to 30, so its centre 20 at the scale 0.5
        // gives 10 on both axes.
        const Engine::Point end = effect->InputPoints[3];
        if (c.toInterface)
        {
            // The resource bar's target, at the GUI scale 0.5 and not moved with the map.
            EXPECT_FLOAT_EQ(end.x, 10.0f);
            EXPECT_FLOAT_EQ(end.y, 10.0f);
        }
        else
        {
            EXPECT_FLOAT_EQ(end.y, onTheMap.y);
            EXPECT_FLOAT_EQ(end.x, onTheMap.x);
        }
        EXPECT_EQ(effect->EasingType, 1);
        EXPECT_EQ(effect->RemainingTime, 800.0f);
        EXPECT_EQ(effect->TotalDuration, 800.0f);
        EXPECT_EQ(effect->Layer, 8);
        EXPECT_EQ(effect->StartScale, 1.5f);
        EXPECT_EQ(effect->EndScale, 1.5f);
        EXPECT_EQ(effect->Animation->rootScaleX, 1.5f) << "applied at once";
        EXPECT_TRUE(effect->Loop);
        EXPECT_TRUE(effect->MapEffect) << "it bursts where it lands";
        EXPECT_EQ(other->InputPoints.size(), 1u) << "another name stays";
        EXPECT_FALSE(other->MapEffect);
        // Frees both effects, so the two pointers are dead from here on and the next case starts
        // with an empty host.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
    }

    // Without a target control the effect flies to (0, 0) moved by the stage.
    IntersceneFX* lost = Carry("nowhere", {100.0f, 500.0f});
    // A missing control counts as the point (0, 0) of its stage, so y is the stage offset alone.
    map.FlyInterSceneFX(800.0f, "nowhere", false);
    EXPECT_FLOAT_EQ(lost->InputPoints.back().y, offset.y);

    // The fade: everything but the level's glow fades where it is.
    IntersceneFX* glow = Carry("AlchemyLevelEnd", {10.0f, 10.0f});
    IntersceneFX* element = Carry("fire", {20.0f, 20.0f});
    // Goes over the carried effects without a name to pick by, and treats the level's glow apart
    // from the rest.
    map.FadeInterSceneFX();
    EXPECT_EQ(glow->Layer, 7) << "the glow closes instead";
    EXPECT_EQ(glow->Animation->GetCurrentAnimationName(), "complete_effect_deactivate");
    EXPECT_EQ(element->RemainingTime, 1000.0f);
    EXPECT_EQ(element->TotalDuration, 1000.0f);
    EXPECT_EQ(element->Layer, 8);
    // The fade must end, so the loop flag is off and the completion predicate stops the animation
    // after one run.
    EXPECT_FALSE(element->Loop);
    EXPECT_EQ(element->Animation->rootScaleX, 1.5f);
    EXPECT_EQ(element->Animation->GetCurrentAnimationName(), "interscene_fade");
    EXPECT_EQ(element->Animation->completionPredicate, &Engine::StopOnComplete);
}

TEST_F(MapDecorationsTest, CarriedEffectsThatNoDecorationReceivesFadeAtEnter)
{
    struct Case
    {
        const char* what;
        bool described;
        bool fades;
    };
    const Case cases[] = {
        {"the passed level's decoration takes them", true, false},
        {"no decoration of the passed level", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Descriptions outlast a case, so without this the tree of the first case would still
        // receive the effects in the second.
        DescMapDrawable::Clear();
        // With a description for rock alone, the tree of the passed level has none, so nothing
        // takes over the carried effects.
        Describe(c.described ? kTree : "<DescMapDrawable>\n{\n   Name=rock\n}\n");
        ReturnFromWinningLevelOne();
        IntersceneFX* glow = Carry("AlchemyLevelEnd", {10.0f, 10.0f});
        IntersceneFX* element = Carry("tree", {20.0f, 20.0f});
        MapScene& map = TheMapScene();
        map.Enter();
        // Carry gives 5000 ms and a fade sets exactly 1000, so this value marks an effect that
        // fades.
        EXPECT_EQ(element->RemainingTime == 1000.0f, c.fades);
        EXPECT_EQ(glow->Animation->GetCurrentAnimationName() == "complete_effect_deactivate",
                  c.fades)
            << "or the glow would stay over every scene";
        map.Leave(false);
        // Ends a wait that the first case may have left, so the second Enter starts like the
        // first.
        map.DecorationWait = 0.0f;
        Engine::FXManager::DeleteAll(TheFXHost.Active);
    }
}

TEST_F(MapDecorationsTest, AZoomGoesInStaysAndComesBackOnlyWhenZoomedIn)
{
    struct Case
    {
        float scale;
        // Frames of 100 ms while zooming: in 800, stay 1200 from the frame after, the way back
        // of 600 starting in the frame the stay ends; or in only.
        int zoomingFrames;
    };
    // At 1.3 the zoom takes 26 frames: 800 ms in, 1200 ms stay and 600 ms back. A scale of 1 has
    // nothing to come back from, so it ends after the 8 frames of zooming in.
    const Case cases[] = {{1.3f, 8 + 12 + 6}, {1.0f, 8}};
    MapScene& map = OnScreen(768, 1024);
    for (const Case& c : cases)
    {
        // The map keeps a pointer to this local, and at scale 1 it is still set after the loop, so
        // it is cleared before the case ends.
        DescMapDrawable description;
        description.ZoomScale = c.scale;
        description.ZoomInTime = 800.0f;
        description.ZoomStayTime = 1200.0f;
        description.ZoomOutTime = 600.0f;
        IntersceneFX* carried = Carry("fire", {10.0f, 10.0f});
        map.ZoomDescription = &description;
        map.ZoomTo({200.0f, 300.0f});
        EXPECT_TRUE(map.IsZooming());
        EXPECT_EQ(map.ZoomTime, 800.0f);
        int frames = 0;
        bool followed = true;
        // The bound makes a zoom that doesn't end fail on the frame count instead of hanging the
        // test.
        while (map.IsZooming() && frames < 100)
        {
            Engine::FrameDeltaMs = 100.0f;
            map.UpdateZoom();
            // Checked after each update: the effect points to the camera's zoom while it runs and
            // to nothing in the very frame it ends.
            followed = followed && (carried->Zoom == (map.IsZooming() ? &map.Zoom : nullptr));
            ++frames;
        }
        EXPECT_EQ(frames, c.zoomingFrames) << c.scale;
        EXPECT_TRUE(followed) << "the carried effect moves with the camera";
        EXPECT_EQ(carried->Zoom, nullptr);
        EXPECT_EQ(map.ZoomDescription, c.scale > 1.0f ? nullptr : &description)
            << "the way back forgets the description";
        EXPECT_NEAR(map.Zoom.GetScale(0.0f), 1.0f, 1e-3f) << "the plain view again";
        map.ZoomDescription = nullptr;
        Engine::FXManager::DeleteAll(TheFXHost.Active);
    }
}

TEST_F(MapDecorationsTest, TheZoomMovesTheViewOntoThePointAndBackToTheCentre)
{
    MapScene& map = OnScreen(768, 1024);
    DescMapDrawable description;
    description.ZoomScale = 2.0f;
    description.ZoomInTime = 400.0f;
    description.ZoomStayTime = 100.0f;
    description.ZoomOutTime = 400.0f;
    map.ZoomDescription = &description;
    map.ZoomTo({200.0f, 300.0f});
    // Four frames of 100 ms use up the 400 ms of zooming in exactly.
    for (int i = 0; i < 4; ++i)
    {
        Engine::FrameDeltaMs = 100.0f;
        map.UpdateZoom();
    }
    // 384 is half the screen width, so the point that was at x 200 now stands in the middle.
    EXPECT_NEAR(map.Zoom.ToScreen({200.0f, 300.0f}).x, 384.0f, 0.5f) << "the point is centred";
    EXPECT_NEAR(map.Zoom.GetScale(map.Zoom.Time), 2.0f, 1e-3f);
    EXPECT_EQ(map.ZoomStayTimer, 100.0f) << "the stay starts counting next frame";
    // The frame time of 100 ms is still set from the loop, so this one update uses up the whole
    // stay and starts the way back with its full 400 ms.
    map.UpdateZoom();
    EXPECT_EQ(map.ZoomTime, 400.0f) << "the way back began";
    for (int i = 0; i < 4; ++i)
    {
        map.UpdateZoom();
    }
    EXPECT_FALSE(map.IsZooming());
    // In the plain view the screen centre maps to itself, so any shift left over from the zoom
    // would show here.
    EXPECT_NEAR(map.Zoom.ToScreen({384.0f, 512.0f}).y, 512.0f, 0.5f);
}

} // namespace

namespace
{

TEST_F(MapDecorationsTest, AStageIsDrawnWhileADecorationMovedIntoItShows)
{
    MapScene& map = OnScreen(768, 1024);
    // A value far out of range is cut to the end of the scroll, where the first stage fills the
    // view.
    map.ClampScroll(-1e9f);
    ASSERT_FALSE(map.IsStageVisible(1)) << "the second stage lies above the screen";
    // In the second stage's frame, by level 1 of the first: the stages meet at y 3072 of it.
    DescMapDrawable description;
    MapDecal decal;
    decal.Name = "tree";
    decal.Stage = 1;
    // Turns layout units into map units, as the rectangle is written in the coordinates of the
    // layout.
    const float s = map.MapScale * 0.5f;
    // The heights 2700 and 2900 belong to the first stage. Adding 3072 expresses them in the frame
    // of the second, which puts the rectangle outside its own stage at 5772 and on the screen.
    decal.Rect = {300.0f * s, (3072.0f + 2700.0f) * s, 500.0f * s, (3072.0f + 2900.0f) * s};
    map.Decals.push_back(decal);
    EXPECT_FALSE(map.IsStageVisible(1)) << "without a description it is never drawn";
    // The list holds a copy of the decal, so the description has to be set on that element and not
    // on the local.
    map.Decals.back().Description = &description;
    EXPECT_TRUE(map.IsStageVisible(1));
    // The list would otherwise keep a pointer to the description, which ends with this test.
    map.Decals.clear();
}

} // namespace
