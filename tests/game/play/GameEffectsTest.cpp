/*
 * Starts the game's visual effects through `GameFX` and reads back what lands in `TheFXHost`: an
 * effect without delay goes straight to `Active`, a delayed one waits in `Delayed` until enough
 * frames have passed. The fixture's `Frame` advances time by hand, and `LastActive` gives the
 * animation effect to inspect. The host, the animation cache and the level description are shared
 * state, so tests that start several effects in a row empty `Active` between rounds. Later tests
 * cover effects that end early, get collected, or turn into another effect at the end of their
 * path.
 */
#include "game/play/EffectsTestSupport.h"

#include "Engine/Animation/SpineBatch.h"
#include "game/board/QSField.h"
#include "game/play/IntersceneFX.h"
#include "game/play/PlayBoardListener.h"
#include "game/play/ReactionFX.h"

#include <cmath>
#include <functional>
#include <memory>

namespace
{

using EffectsTesting::EffectsTest;
using GameEffectsTest = EffectsTest;

// Shared start point. The spinner and line tests measure from it, so expected offsets are written
// relative to it and not as absolute numbers.
const Engine::Point kAt{300.0f, 200.0f};

// One row per starter. The row's lambda runs, the single resulting effect is compared field by
// field, and the host is emptied for the next row.
TEST_F(GameEffectsTest, EachStarterPutsItsAnimationOnItsLayerForItsDuration)
{
    // Must be set before the loop, because the lambdas run there and not when the table is built.
    // The rows that pass colour index 0 expect names ending in 1, the first entry here.
    TheLevelDesc.Subset = {"1", "2", "3", "4", "5", "6"};
    struct Case
    {
        const char* what;
        std::function<void()> start;
        int layer;
        const char* skeleton;
        const char* skin;
        const char* animation;
        // Milliseconds. Where a starter takes a duration the row expects the same number back (250
        // in, 250 out); the other rows expect a fixed length.
        float duration;
        // Compared with the effect's `Deferred` flag; only the tile break and the obstacle hit
        // expect it set.
        bool batched;
        bool loop;
    };
    // What a looping effect reports as its duration, so the two looping rows compare with the
    // constant and not with an animation length.
    const float day = Engine::FXManager::kLoopingDurationMs;
    const Case cases[] = {
        {"reaction", [] { GameFX::StartReaction(kAt, false, 250.0f); }, 1, "alchemy_elements", "",
         "reaction_start", 250.0f, false, false},
        {"final reaction", [] { GameFX::StartReaction(kAt, true, 250.0f); }, 1, "alchemy_elements",
         "", "reaction_start_final", 250.0f, false, false},
        {"element create", [] { GameFX::StartElementCreate(kAt, true, 400.0f, 0.0f); }, 5,
         "alchemy_elements", "", "element_create_final", 400.0f, false, false},
        {"tile break", [] { GameFX::StartTileBreak(kAt, 2); }, 2, "tiles", "tilef2", "break1",
         300.0f, true, false},
        {"chip break", [] { GameFX::StartChipBreak(kAt, 0); }, 3, "elements_break", "break_new1",
         "break_new2", 400.0f, false, false},
        {"diamond break", [] { GameFX::StartChipBreak(kAt, 250); }, 3, "diamond", "default",
         "break_effect", 450.0f, false, false},
        {"obstacle hit", [] { GameFX::StartObstacleHit(kAt, "plate", 1); }, 4, "obstacle_plate", "",
         "plate1_break", 350.0f, true, false},
        {"bomb birth", [] { GameFX::StartBombBirth(kAt, 320.0f); }, 5, "bomb_birth", "default",
         "bomb_birth", 320.0f, false, false},
        {"star birth", [] { GameFX::StartStarBirth(2); }, 7, "star_birth", "", "birth2", 800.0f,
         false, false},
        {"booster", [] { GameFX::StartBoosterEffect(3, 0, kAt); }, 5, "booster_fx3", "", "effect",
         900.0f, false, false},
        {"colour bomb booster", [] { GameFX::StartBoosterEffect(6, 0, kAt); }, 5, "booster_fx6",
         "element1", "effect", 900.0f, false, false},
        {"locate booster", [] { GameFX::StartLocateBooster(4, kAt); }, 5, "locate_booster",
         "booster4", "idle", day, false, true},
        {"fail character", [] { GameFX::StartAlchemyFailCharacter(kAt); }, 7, "character_fire", "",
         "fail_level_alchemy", 1200.0f, false, false},
        {"loading", [] { GameFX::StartLoadingIndicator(kAt); }, 7, "loading", "", "idle", day,
         false, true},
        {"map burst", [] { GameFX::StartMapFX(kAt); }, 7, "alchemy_elements", "", "mapfx", 700.0f,
         false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.start();
        // Exactly one holds only because the previous round cleared the list. It also proves that
        // the starter made no second effect.
        ASSERT_EQ(TheFXHost.Active.size(), 1u);
        Engine::AnimationFX* effect = LastActive();
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(effect->Animation, nullptr);
        EXPECT_EQ(effect->Layer, c.layer);
        EXPECT_EQ(effect->Animation->name, c.skeleton);
        EXPECT_EQ(effect->SkinName, c.skin);
        EXPECT_EQ(effect->AnimationName, c.animation);
        EXPECT_NEAR(effect->TotalDuration, c.duration, 0.5f);
        EXPECT_EQ(effect->Deferred, c.batched);
        EXPECT_EQ(effect->Loop, c.loop);
        EXPECT_TRUE(effect->Animation->playing);
        // A reusable instance could be handed to another effect while this one still plays it.
        EXPECT_FALSE(effect->Animation->reusable) << "kept for the effect's life";
        EXPECT_TRUE(TheFXHost.Delayed.empty());
        // Without this the second row would find two effects and stop at the size check.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
    }
}

// A starter that finds no picture must fail quietly: no entry in the host, a null pointer or a
// zero length, yet the sound is still heard.
TEST_F(GameEffectsTest, UnknownPicturesMakeNoEffectButTheSoundStillPlays)
{
    GameFX::StartObstacleHit(kAt, "nothing", 1);
    GameFX::StartBoosterEffect(8, 0, kAt);
    EXPECT_EQ(GameFX::StartLocateBooster(2, kAt), nullptr);
    // With the cache emptied even names that exist elsewhere in these tests cannot be found, so
    // the calls below take the no-picture path.
    Engine::AnimationCache::DeleteAll();
    GameFX::StartBombBirth(kAt, 300.0f);
    EXPECT_TRUE(TheFXHost.Active.empty());
    EXPECT_TRUE(Played("bonus_birth.ogg"));
    // Both start away from 0, so the zeros checked below prove that the failed call writes its
    // outputs.
    float first = 1.0f;
    float second = 1.0f;
    EXPECT_EQ(GameFX::StartAlchemyTaskIntro(kAt, first, second), nullptr);
    EXPECT_EQ(first, 0.0f);
    EXPECT_EQ(second, 0.0f);
    // The result is delay plus animation length. With no animation the length is 0 and the 40 ms
    // delay is left.
    EXPECT_FLOAT_EQ(GameFX::StartLevelEndCharacter(kAt, true, 5.0f, 40.0f), 40.0f);
    EXPECT_FLOAT_EQ(GameFX::StartAlchemyFailCharacter(kAt), 0.0f);
}

TEST_F(GameEffectsTest, DelayedEffectsAppearOnlyAfterTheirDelay)
{
    GameFX::StartElementCreate(kAt, false, 400.0f, 50.0f);
    ASSERT_EQ(TheFXHost.Delayed.size(), 1u);
    EXPECT_TRUE(TheFXHost.Active.empty());
    EXPECT_FALSE(Played("alch_create_element.ogg"));
    // The delay is 50 ms. Two frames reach 40 ms, still too early; the third reaches 60 ms and the
    // effect starts.
    Frame(20.0f);
    Frame(20.0f);
    EXPECT_TRUE(TheFXHost.Active.empty());
    Frame(20.0f);
    ASSERT_NE(LastActive(), nullptr);
    EXPECT_TRUE(LastActive()->Animation->playing);
    EXPECT_EQ(LastActive()->AnimationName, "element_create");
    EXPECT_TRUE(Played("alch_create_element.ogg")) << "the sound waits as long";
}

// Explosions always pass through `Delayed`, here with 10 ms against a frame of 20 ms, so the next
// update starts both. Unlike the delayed element above, their sound plays at once.
TEST_F(GameEffectsTest, TwoBombExplosionsInOneFrameStartAtTheNextUpdateOnTwoInstances)
{
    Engine::FrameDeltaMs = 20.0f;
    GameFX::StartBombBoom(kAt);
    GameFX::StartBombBoom(Engine::Point{kAt.x + 100.0f, kAt.y});
    ASSERT_EQ(TheFXHost.Delayed.size(), 2u);
    EXPECT_FLOAT_EQ(TheFXHost.Delayed[0].delay, 10.0f);
    EXPECT_TRUE(TheFXHost.Active.empty());
    EXPECT_TRUE(Played("bonus_boom.ogg"));
    Frame(20.0f);
    ASSERT_EQ(TheFXHost.Active.size(), 2u);
    auto* a = dynamic_cast<Engine::AnimationFX*>(TheFXHost.Active[0].get());
    auto* b = dynamic_cast<Engine::AnimationFX*>(TheFXHost.Active[1].get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Sharing one instance would make both explosions play at a single position.
    EXPECT_NE(a->Animation, b->Animation);
    EXPECT_TRUE(a->Animation->playing);
    EXPECT_TRUE(b->Animation->playing);
    EXPECT_EQ(a->Layer, 5);
}

// A cell is 100 units. The length in cells is rounded to pick the picture, at least number 1, and
// the stretch is length divided by that number: 2.4 cells take picture 2 at 1.2, 2.5 cells take
// picture 3 at 0.833, 0.3 cells take picture 1 at 0.3.
TEST_F(GameEffectsTest, LinesAreTurnedAndStretchedToTheirLength)
{
    struct Case
    {
        const char* what;
        Engine::Point to;
        const char* line;
        float stretch;
        // Degrees on a screen whose y grows downwards, so straight down is 90 and up to the right
        // is 315.
        float angle;
    };
    const Case cases[] = {
        {"2.4 cells", {kAt.x + 240.0f, kAt.y}, "explosion_line2", 1.2f, 0.0f},
        {"2.5 cells", {kAt.x + 250.0f, kAt.y}, "explosion_line3", 2.5f / 3.0f, 0.0f},
        {"under half a cell", {kAt.x + 30.0f, kAt.y}, "explosion_line1", 0.3f, 0.0f},
        {"no length", kAt, "explosion_line1", 0.0f, 0.0f},
        {"up at 45 degrees",
         {kAt.x + 100.0f * std::sqrt(2.0f), kAt.y - 100.0f * std::sqrt(2.0f)},
         "explosion_line2",
         1.0f,
         315.0f},
        {"down the column", {kAt.x, kAt.y + 300.0f}, "explosion_line3", 1.0f, 90.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameFX::StartLine(kAt, c.to);
        ASSERT_EQ(TheFXHost.Active.size(), 2u);
        // The line is added first, on layer 0, and its smoke second, on layer 5; both get the same
        // stretch and rotation.
        const int layers[] = {0, 5};
        for (size_t i = 0; i < 2; ++i)
        {
            auto* effect = dynamic_cast<Engine::AnimationFX*>(TheFXHost.Active[i].get());
            ASSERT_NE(effect, nullptr);
            ASSERT_NE(effect->Animation, nullptr);
            EXPECT_EQ(effect->Layer, layers[i]);
            EXPECT_NEAR(effect->Animation->rootScaleX, c.stretch, 1e-4f);
            EXPECT_FLOAT_EQ(effect->Animation->rootScaleY, 1.0f);
            // The skeleton turns the other way from the screen angle, hence the minus sign.
            EXPECT_NEAR(effect->Animation->GetRootRotation(), -c.angle, 1e-2f);
        }
        // The first 14 characters are "explosion_line", so what remains is the number the smoke
        // must share with its line.
        EXPECT_EQ(LastActive()->AnimationName, "explosion_smoke" + std::string(c.line).substr(14));
        EXPECT_EQ(dynamic_cast<Engine::AnimationFX*>(TheFXHost.Active[0].get())->AnimationName,
                  c.line);
        Engine::FXManager::DeleteAll(TheFXHost.Active);
    }
}

TEST_F(GameEffectsTest, TheLevelEndCharacterReportsItsLengthBeforeTheSpeed)
{
    // At speed 5 the animation is over in 300 ms, but the returned value stays at the unscaled
    // 1500 ms.
    EXPECT_FLOAT_EQ(GameFX::StartLevelEndCharacter(kAt, true, 5.0f, 0.0f), 1500.0f);
    ASSERT_NE(LastActive(), nullptr);
    EXPECT_EQ(LastActive()->Animation->name, "character_water");
    EXPECT_EQ(LastActive()->Layer, 7);
    EXPECT_FLOAT_EQ(LastActive()->Animation->GetStateTimeScale(), 5.0f);

    // 1200 ms of animation plus the 100 ms delay. The delayed effect is looked up in `Delayed`, as
    // `Active` still holds the first character.
    EXPECT_FLOAT_EQ(GameFX::StartLevelEndCharacter(kAt, false, 1.0f, 100.0f), 1300.0f);
    ASSERT_EQ(TheFXHost.Delayed.size(), 1u);
    auto* lost = dynamic_cast<Engine::AnimationFX*>(TheFXHost.Delayed[0].effect.get());
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->AnimationName, "fail_level_alchemy");
}

// The board's loss: the character waits for the lose wave (1600 ms) and the state lasts both.
TEST_F(GameEffectsTest, TheLoseCharacterStartsAfterTheLoseWave)
{
    // Listener and centre are in place before the state changes, since the change itself queues
    // the character.
    QSField board;
    board.SetListener(ThePlayBoardListener());
    board.SetCenter(kAt);
    board.SetState(QSField::LoseAnimation);
    ASSERT_EQ(TheFXHost.Delayed.size(), 1u);
    EXPECT_FLOAT_EQ(TheFXHost.Delayed[0].delay, 1600.0f);
    auto* lost = dynamic_cast<Engine::AnimationFX*>(TheFXHost.Delayed[0].effect.get());
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->AnimationName, "fail_level_alchemy");
    // Wave, then the character's 1200 ms, then 50 ms more: 2850 ms in all.
    EXPECT_FLOAT_EQ(board.StateTimer, 1600.0f + 1200.0f + 50.0f);
}

TEST_F(GameEffectsTest, TheTaskIntroQueuesItsSecondPartOnTheSameInstance)
{
    float first = 0.0f;
    float second = 0.0f;
    Engine::SpineAnimation* intro = GameFX::StartAlchemyTaskIntro(kAt, first, second);
    ASSERT_NE(intro, nullptr);
    EXPECT_NEAR(first, 1100.0f, 0.5f);
    EXPECT_NEAR(second, 800.0f, 0.5f);
    // 60 frames of 20 ms make 1200 ms: past the first part's 1100 ms and well before the second
    // ends at 1900 ms.
    for (int i = 0; i < 60; ++i)
    {
        Frame(20.0f);
    }
    EXPECT_EQ(intro->GetCurrentAnimationName(), "start_level_alchemy2");
}

TEST_F(GameEffectsTest, StoppingTheSpinnerEndsEveryOneAtThatPointOnly)
{
    // One unit away is enough to count as another place, so this spinner must survive the stop.
    const Engine::Point elsewhere{kAt.x, kAt.y + 1.0f};
    GameFX::StartLoadingIndicator(kAt);
    GameFX::StartLoadingIndicator(kAt);
    GameFX::StartLoadingIndicator(elsewhere);
    ASSERT_EQ(TheFXHost.Active.size(), 3u);
    GameFX::StopLoadingIndicator(kAt);
    Frame(20.0f);
    ASSERT_EQ(TheFXHost.Active.size(), 1u);
    EXPECT_EQ(LastActive()->Animation->position.y, elsewhere.y);
}

TEST_F(GameEffectsTest, TheLocateMarkerLoopsUntilTheBoardFinishesIt)
{
    Engine::AnimationFX* marker = GameFX::StartLocateBooster(5, kAt);
    ASSERT_NE(marker, nullptr);
    // 2000 ms pass without the marker ending by itself. The host owns it, so the pointer must not
    // be used after the frame that follows `Finish`.
    for (int i = 0; i < 100; ++i)
    {
        Frame(20.0f);
    }
    ASSERT_EQ(TheFXHost.Active.size(), 1u);
    marker->Finish();
    Frame(20.0f);
    EXPECT_TRUE(TheFXHost.Active.empty());
}

TEST_F(GameEffectsTest, ElementFlightsLandAtOnceAndOnlyThey)
{
    GameFX::StartLoadingIndicator(kAt);
    auto flight = std::make_unique<ReactionFX>(7, 1);
    // A flight with its whole 800 ms ahead, so its disappearance below cannot come from running
    // out of time.
    flight->RemainingTime = flight->TotalDuration = 800.0f;
    TheFXHost.Add(std::move(flight));
    TheFXHost.Add(std::make_unique<ReactionFX>(0, 0));
    GameFX::FinishReactionFX();
    ASSERT_EQ(TheFXHost.Active.size(), 1u);
    EXPECT_NE(LastActive(), nullptr);
}

TEST_F(GameEffectsTest, CarriedEffectsAreCollectedAndBurstWhereTheirPathEnds)
{
    auto glow = std::make_unique<IntersceneFX>("AlchemyLevelEnd");
    glow->SetPoints({kAt, Engine::Point{500.0f, 500.0f}});
    glow->RemainingTime = glow->TotalDuration = 100.0f;
    glow->MapEffect = true;
    // Kept because ownership moves to the host below; the pointer stays usable while the host
    // holds the effect.
    IntersceneFX* carried = glow.get();
    GameFX::StartMapFX(kAt);
    TheFXHost.Add(std::move(glow));
    TheFXHost.Add(std::make_unique<IntersceneFX>("fire"));
    // The null entry shows that collecting replaces the old content: two results, not three. The
    // map burst added first is not among them.
    std::vector<IntersceneFX*> found{nullptr};
    GameFX::CollectIntersceneFX(found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], carried);
    EXPECT_EQ(found[1]->Name, "fire");

    // 140 ms, enough to pass the 100 ms path. The earlier burst has the same animation name, so
    // the x of 500 is what tells the new one apart.
    for (int i = 0; i < 7; ++i)
    {
        Frame(20.0f);
    }
    ASSERT_NE(LastActive(), nullptr);
    EXPECT_EQ(LastActive()->AnimationName, "mapfx");
    EXPECT_NEAR(LastActive()->Animation->position.x, 500.0f, 0.1f);
    EXPECT_TRUE(Played("map_interscene_fx2.ogg"));
}

TEST(ReactionFXTest, FadesInGrowsAndFadesOut)
{
    ReactionFX flight(1, 0);
    flight.TotalDuration = 1000.0f;
    const struct
    {
        float remaining;
        float scale;
        float alpha;
    } cases[] = {{1000.0f, 0.5f, 0.0f},
                 {750.0f, 0.625f, 0.5f},
                 {300.0f, 0.85f, 1.0f},
                 {50.0f, 0.975f, 0.5f}};
    for (const auto& c : cases)
    {
        flight.RemainingTime = c.remaining;
        Engine::Color colour;
        flight.GetColor(colour);
        EXPECT_NEAR(flight.GetCurrentScale(), c.scale, 1e-5f);
        EXPECT_NEAR(colour.a, c.alpha, 1e-5f);
    }
}

} // namespace
