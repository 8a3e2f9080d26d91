// The effects that tie an alchemy level to the map, on fixture skeletons: the level's glow and the
// carried elements survive the game scene's leave and are found by name, only the first glow
// closes, a landing the map sent bursts where the camera showed it, and the zoom's burst is drawn
// through the zoom at twice its size.

#include "game/play/FlightSkeletonsTestSupport.h"

#include "Engine/Effects/FXManager.h"
#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/AnimationState.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Sound/SoundHost.h"
#include "game/play/GameFX.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"
#include "game/play/IntersceneFX.h"
#include "game/play/StartAlchemyLevelSceneFX.h"
#include "game/scenes/ZoomPath.h"
#include "support/RecordingRenderer.h"
#include "support/RecordingSoundImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The screen is 1024 x 768 (the animation tests' size).
constexpr Engine::Point kScreenCentre{512.0f, 384.0f};

// The effect host, the animation cache and the frame time are globals, so what a test leaves in
// them would reach the next one. SetUp and TearDown bracket each test for that reason, and the
// helpers below read the globals directly.
class IntersceneEffectsTest : public Engine::Testing::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        // Played() counts the names that arrive in this log. The log is a member of the fixture,
        // so TearDown removes the recorder while the log still exists.
        RecordingSoundImpl::Install(sounds);
        FlightTesting::LoadFlightSkeletons([this](const std::string& path, const std::string& bytes)
                                           { Put(path, bytes); });
        savedFrame = Engine::FrameDeltaMs;
    }

    void TearDown() override
    {
        // Both queues are emptied before the base class tears down, because effects point at
        // animation instances. A leftover effect could also turn up in the next test's Carried()
        // or Active count.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        Engine::FrameDeltaMs = savedFrame;
        RecordingSoundImpl::Remove();
        AnimationTest::TearDown();
    }

    // Plays whole frames of 20 ms until at least ms has passed, so a length that is no multiple is
    // rounded up: 50 gives three frames, 60 ms. Nothing here moves a ZoomPath on; tests set its
    // Time themselves.
    void Run(float ms)
    {
        for (float done = 0.0f; done < ms; done += 20.0f)
        {
            Engine::FrameDeltaMs = 20.0f;
            // The first two updates take no argument and depend on the global frame time set
            // above, while the sound host is handed its step.
            Engine::AnimationCache::UpdateAll();
            TheFXHost.Update();
            SoundHost::Update(20.0f);
        }
    }

    // The returned pointers belong to the host and dangle once an effect finishes. Tests rely on
    // the order being the order of starting.
    static std::vector<IntersceneFX*> Carried()
    {
        std::vector<IntersceneFX*> found;
        GameFX::CollectIntersceneFX(found);
        return found;
    }

    // Gives the first carried effect with exactly this name, or null, which tests also use to see
    // that an effect has ended.
    static IntersceneFX* Find(const std::string& name)
    {
        for (IntersceneFX* effect : Carried())
        {
            if (effect->Name == name)
            {
                return effect;
            }
        }
        return nullptr;
    }

    // The map's bursts that have started, by the instance's position.
    static std::vector<Engine::Point> Bursts()
    {
        std::vector<Engine::Point> out;
        for (const auto& effect : TheFXHost.Active)
        {
            // The host holds effects of several types, so the cast picks out the animated ones.
            // One without an instance has no position to report and is skipped.
            const auto* animated = dynamic_cast<const Engine::AnimationFX*>(effect.get());
            if (animated != nullptr && animated->AnimationName == "mapfx" &&
                animated->Animation != nullptr)
            {
                out.push_back(animated->Animation->position);
            }
        }
        return out;
    }

    int Played(const std::string& sound) const
    {
        return static_cast<int>(
            std::count(sounds.playedNames.begin(), sounds.playedNames.end(), sound));
    }

    // Null at any missing stage, so a test can assert on the result before it reads the track.
    static const Skeletal::TrackEntry* Track0(Engine::SpineAnimation* instance)
    {
        return instance != nullptr && instance->GetState() != nullptr
                   ? instance->GetState()->GetCurrent(0)
                   : nullptr;
    }

    // Empties the cache of one skeleton's instances to play the case where it is missing. Effects
    // that point at such an instance must be deleted first, or they keep a dangling pointer.
    static void DropInstancesOf(const std::string& name)
    {
        std::erase_if(Engine::AnimationCache::Instances,
                      [&](const auto& instance) { return instance->name == name; });
    }

    RecordingSoundImpl::Log sounds;
    float savedFrame = 0.0f;
};

TEST_F(IntersceneEffectsTest, TheGlowAndACarriedElementOutliveTheGameScenesLeave)
{
    const float opening = GameFX::StartAlchemyLevelEndEffect({300.0f, 400.0f});
    EXPECT_FLOAT_EQ(opening, 1500.0f) << "the opening fitted to the glow's time";
    IntersceneFX* glow = Find("AlchemyLevelEnd");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->Layer, 7);
    EXPECT_FLOAT_EQ(glow->TotalDuration, 1500.0f);
    ASSERT_NE(glow->Animation, nullptr);
    EXPECT_TRUE(glow->Animation->keepAcrossScenes);
    const Skeletal::TrackEntry* track = Track0(glow->Animation);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->animation->Name(), "complete_effect_activate");
    // Two entries are queued on one track: the opening plays once and the loop waits behind it as
    // next.
    ASSERT_NE(track->next, nullptr) << "the steady loop follows the opening";
    EXPECT_EQ(track->next->animation->Name(), "complete_effect_active");
    EXPECT_TRUE(track->next->loop);

    // A final piece already playing its own animation.
    Engine::SpineAnimation* piece = Engine::AnimationCache::Acquire("alchemy_elements");
    // The glow uses this skeleton too, so the piece needs an instance of its own, or setting its
    // animation would replace the glow's opening.
    ASSERT_NE(piece, nullptr);
    piece->SetAnimation("interscene", false);
    piece->playing = true;
    // A quarter of a second in, a restart by the effect would be visible as a track time of 0
    // instead of 0.25.
    piece->Advance(0.25f);
    GameFX::StartElementInterscene({600.0f, 200.0f}, "fire", piece);
    IntersceneFX* fire = Find("fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->Layer, 8);
    EXPECT_FLOAT_EQ(fire->TotalDuration, 1200.0f) << "the length of the piece's animation";
    EXPECT_EQ(fire->Animation, piece);
    EXPECT_EQ(piece->GetCurrentAnimationName(), "interscene") << "left as the piece set it";
    EXPECT_NEAR(piece->GetTrackTime(), 0.25f, 1e-4f);
    EXPECT_TRUE(piece->keepAcrossScenes);

    // Something of the level that is not carried.
    GameFX::StartLoadingIndicator({10.0f, 10.0f});
    TheGameScene().Leave(false);
    EXPECT_TRUE(glow->Animation->playing);
    EXPECT_TRUE(piece->playing);
    Run(100.0f);
    // Comparing pointers shows that these are the same objects as before the leave, not new ones
    // under the old names.
    EXPECT_EQ(Find("AlchemyLevelEnd"), glow) << "the map finds them by name";
    EXPECT_EQ(Find("fire"), fire);
    EXPECT_EQ(Carried().size(), 2u);
    // Five frames of 20 ms on top of 0.25 s give 0.35 s; the tolerance leaves room for one frame
    // more or less.
    EXPECT_NEAR(piece->GetTrackTime(), 0.35f, 0.03f) << "the piece plays on";
}

TEST_F(IntersceneEffectsTest, WithoutItsSkeletonTheGlowHasNoPictureButIsFoundAndLands)
{
    DropInstancesOf("alchemy_elements");
    // With no opening to play there is no length to report, yet the effect itself is still made.
    EXPECT_FLOAT_EQ(GameFX::StartAlchemyLevelEndEffect({300.0f, 400.0f}), 0.0f);
    IntersceneFX* glow = Find("AlchemyLevelEnd");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->Animation, nullptr);
    GameFX::StartAlchemyCompleteEffect();
    // Set by hand in place of the map. This flag decides whether the end of the flight counts as a
    // landing.
    glow->MapEffect = true;
    // 80 frames, which is 100 ms more than the 1500 ms the glow lasts in the test above.
    Run(1600.0f);
    EXPECT_EQ(Find("AlchemyLevelEnd"), nullptr);
    EXPECT_EQ(Played("map_interscene_fx2.ogg"), 1) << "it landed after its time";
}

TEST_F(IntersceneEffectsTest, OnlyTheFirstGlowClosesAndAnUnsentOneFinishesSilently)
{
    GameFX::StartAlchemyCompleteEffect();
    EXPECT_TRUE(Carried().empty()) << "nothing to close";

    GameFX::StartAlchemyLevelEndEffect({300.0f, 400.0f});
    GameFX::StartAlchemyLevelEndEffect({700.0f, 400.0f});
    Engine::SpineAnimation* piece = Engine::AnimationCache::Acquire("alchemy_elements");
    ASSERT_NE(piece, nullptr);
    piece->SetAnimation("interscene", true);
    piece->playing = true;
    // The name is the beginning of the glow's own, so a search that matched loosely could close
    // this piece as well. Its animation must stay as set.
    GameFX::StartElementInterscene({600.0f, 200.0f}, "AlchemyLevel", piece);
    const std::vector<IntersceneFX*> carried = Carried();
    ASSERT_EQ(carried.size(), 3u);
    Run(200.0f);

    GameFX::StartAlchemyCompleteEffect();
    ASSERT_NE(Track0(carried[0]->Animation), nullptr);
    // The first of the two glows, 200 ms into its opening, switches to the closing at once. The
    // second is still opening, which shows that one call closes one glow.
    EXPECT_EQ(Track0(carried[0]->Animation)->animation->Name(), "complete_effect_deactivate");
    EXPECT_EQ(Track0(carried[0]->Animation)->next, nullptr) << "the loop is replaced too";
    EXPECT_EQ(Track0(carried[1]->Animation)->animation->Name(), "complete_effect_activate");
    EXPECT_EQ(piece->GetCurrentAnimationName(), "interscene");

    // The closing, 0.4 s at the third of the speed that the fitted opening left.
    Run(1300.0f);
    // An opening fitted to 1500 ms at a third of the speed is 500 ms long by itself; the closing's
    // 400 ms take 1200 ms in the same way, so 1300 ms are enough. The first glow is gone by now,
    // and its old pointer must not be followed.
    const std::vector<IntersceneFX*> left = Carried();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], carried[1]);
    EXPECT_EQ(left[1], carried[2]);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_EQ(Played("map_interscene_fx2.ogg"), 0);
}

// One row of the landing test. An empty bursts list means that no burst may appear, since its size
// is compared as well.
struct LandingCase
{
    const char* name;
    bool sent;
    bool zoomed;
    // Where the burst shows; none without it.
    std::vector<Engine::Point> bursts;
};

TEST_F(IntersceneEffectsTest, ALandingTheMapSentBurstsWhereTheCameraShowedItsEnd)
{
    // Half-way from the screen centre at scale 1 to (712, 234) at scale 3: the centre at
    // (612, 309) and the scale 1.5, so (700, 250) shows at 1.5 x (88, -59) + (512, 384).
    const Engine::Point end{700.0f, 250.0f};
    // The scale half-way is 1.5 and not 2: the mean of 1 and 1/3 is 2/3, and its inverse is 1.5.
    // The offset (88, -59) becomes (132, -88.5), which puts the burst at (644, 295.5). The last
    // row has a zoom but was not sent, so a zoom alone must cause nothing.
    const LandingCase cases[] = {
        {"sent while the camera zooms", true, true, {{644.0f, 295.5f}}},
        {"sent without a zoom", true, false, {end}},
        {"not sent", false, true, {}},
    };
    for (const LandingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        sounds.playedNames.clear();
        ZoomPath zoom;
        zoom.Start(kScreenCentre, {712.0f, 234.0f}, 1.0f, 3.0f, 1000.0f);
        zoom.Time = 500.0f;
        auto effect = std::make_unique<IntersceneFX>("AlchemyLevelEnd");
        effect->SetPoints({{100.0f, 100.0f}, end});
        effect->RemainingTime = effect->TotalDuration = 100.0f;
        effect->MapEffect = c.sent;
        // The effect keeps a pointer to this pass's local zoom, so it has to finish inside the
        // pass; its 100 ms are over well within the 200 ms run.
        effect->Zoom = c.zoomed ? &zoom : nullptr;
        TheFXHost.Add(std::move(effect));
        Run(200.0f);
        EXPECT_TRUE(Carried().empty());
        const std::vector<Engine::Point> bursts = Bursts();
        ASSERT_EQ(bursts.size(), c.bursts.size());
        for (size_t i = 0; i < bursts.size(); ++i)
        {
            EXPECT_NEAR(bursts[i].x, c.bursts[i].x, 0.5f);
            EXPECT_NEAR(bursts[i].y, c.bursts[i].y, 0.5f);
        }
        EXPECT_EQ(Played("map_interscene_fx2.ogg"), c.sent ? 1 : 0);
        // Bursts are still active here and would be counted again in the next case.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
    }
}

TEST_F(IntersceneEffectsTest, TheZoomsBurstSitsOnTheIconInMapSpaceAtTwiceItsSize)
{
    Engine::Testing::RendererScope renderer;
    Engine::Graphics::ScreenWidth = 1024.0f;
    Engine::Graphics::ScreenHeight = 768.0f;
    ZoomPath zoom;
    zoom.Start(kScreenCentre, {712.0f, 234.0f}, 1.0f, 3.0f, 1000.0f);
    // The effect follows this very object: the Time set further down shows in the matrix it draws
    // with. The zoom must therefore outlive the effect.
    GameFX::StartAlchemyLevelSceneFX({712.0f, 234.0f}, zoom, 1000.0f);
    ASSERT_EQ(TheFXHost.Active.size(), 1u);
    auto* burst = dynamic_cast<StartAlchemyLevelSceneFX*>(TheFXHost.Active[0].get());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->Layer, 7);
    EXPECT_FLOAT_EQ(burst->TotalDuration, 1000.0f);
    ASSERT_NE(burst->Animation, nullptr);
    EXPECT_EQ(burst->Animation->GetCurrentAnimationName(), "wow_boom");
    // The doubling sits on the skeleton's root, so the effect's own start and end scale stay at 1.
    EXPECT_FLOAT_EQ(burst->Animation->rootScaleX, 2.0f);
    EXPECT_FLOAT_EQ(burst->StartScale, 1.0f);
    EXPECT_FLOAT_EQ(burst->EndScale, 1.0f);

    zoom.Time = 500.0f;
    Run(20.0f);
    // Both lists are cleared together, because the loop below pairs them by counting and a
    // leftover entry in one would shift every index.
    renderer.renderer.calls.clear();
    renderer.renderer.matrices.clear();
    burst->Draw();
    EXPECT_FLOAT_EQ(burst->Animation->rootScaleX, 2.0f) << "the drawing keeps the size";
    // The zoom's view while it draws, then the view as it was.
    Engine::Matrix4 view;
    zoom.GetViewMatrix(500.0f, zoom.GetScale(500.0f), view);
    // Only the matrix calls log a matrix.
    std::vector<Engine::Matrix4> views;
    // Index of the next matrix. For the calls projection, view, a draw, view, the views are
    // matrices 1 and 2, as the draw takes up no entry.
    size_t matrix = 0;
    for (const std::string& call : renderer.renderer.calls)
    {
        if (call == "view")
        {
            views.push_back(renderer.renderer.matrices[matrix]);
        }
        if (call == "view" || call == "model" || call == "projection")
        {
            ++matrix;
        }
    }
    ASSERT_EQ(views.size(), 2u);
    EXPECT_NEAR(views[0].At(0, 0), 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(views[0].At(0, 3), view.At(0, 3));
    EXPECT_FLOAT_EQ(views[0].At(1, 3), view.At(1, 3));
    // The second view is back at scale 1 with no shift; otherwise whatever is drawn after the
    // burst would be zoomed too.
    EXPECT_FLOAT_EQ(views[1].At(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(views[1].At(0, 3), 0.0f);

    // Without its skeleton it runs its time alone.
    Engine::FXManager::DeleteAll(TheFXHost.Active);
    DropInstancesOf("wow_enter");
    GameFX::StartAlchemyLevelSceneFX({712.0f, 234.0f}, zoom, 1000.0f);
    ASSERT_EQ(TheFXHost.Active.size(), 1u);
    // 48 frames leave 40 ms of the 1000; the three frames after that reach 1020 and end it.
    Run(960.0f);
    EXPECT_EQ(TheFXHost.Active.size(), 1u);
    Run(60.0f);
    EXPECT_TRUE(TheFXHost.Active.empty());
}

} // namespace
