/*
 * Checks one animation instance against a small known skeleton: slot geometry and colours, drawing
 * and batching, playback and completion, and what a clone, a reset or a bad file leaves behind.
 * The tests take instances from the cache through Make, drive them with Advance in seconds, then
 * read the pose or the recorded draws. The expected numbers are worked out from the fixture's
 * skeleton and atlas, so a change there moves them. Skeleton y points up and screen y down, which
 * is why heights come out negative.
 */
#include "Common_Source/Engine/Animation/AnimationTestSupport.h"

#include "Engine/Platform/Skeletal/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Engine::Testing
{
namespace
{

using SpineAnimationTest = AnimationTest;

// With the default point the rectangle is relative to the animation's own origin.
Rect SlotRect(const SpineAnimation& animation, const std::string& slot, Point at = {})
{
    Rect rect;
    animation.GetSlotRect(rect, slot, at);
    return rect;
}

void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.x0, expected.x0, 1e-3f);
    EXPECT_NEAR(actual.y0, expected.y0, 1e-3f);
    EXPECT_NEAR(actual.x1, expected.x1, 1e-3f);
    EXPECT_NEAR(actual.y1, expected.y1, 1e-3f);
}

// The bone's local rotation in degrees. It is 0 in the setup pose, and "once" turns it evenly from
// 0 to 90 over one second, so it tells how far that animation has played.
float BodyRotation(SpineAnimation& animation)
{
    return animation.GetSkeleton()->FindBone("body")->rotation;
}

TEST_F(SpineAnimationTest, SlotRectFollowsPositionScaleAndSkin)
{
    SpineAnimation* hero = Make();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->HasSkeleton());
    // A 20 x 10 region on a bone at (100, 50), y turned downward.
    ExpectRect(SlotRect(*hero, "a"), {90, -55, 110, -45});
    // The point is added after the y turn: 200 + 90 = 290 and 300 - 55 = 245.
    ExpectRect(SlotRect(*hero, "a", {200, 300}), {290, 245, 310, 255});

    hero->SetScale(2.0f, 2.0f);
    // The root scale moves the bone as well as growing the region: a 40 x 20 box around (200,
    // -100).
    ExpectRect(SlotRect(*hero, "a"), {180, -110, 220, -90});

    hero->Play("other", "once", false);
    // The other skin shows a 40 x 40 picture in the same slot. At scale 2 that is 80 x 80 around
    // the same centre (200, -100).
    ExpectRect(SlotRect(*hero, "a", {0, 0}), {160, -140, 240, -60});
    // An unknown skin keeps the current one.
    hero->SetSkin("missing");
    ExpectRect(SlotRect(*hero, "a", {0, 0}), {160, -140, 240, -60});

    // Stopping returns to the setup pose but keeps the root scale.
    hero->Stop();
    EXPECT_FALSE(hero->playing);
    ExpectRect(SlotRect(*hero, "a"), {160, -140, 240, -60});

    // A slot without an attachment, a slot with a mesh and an unknown slot give a zero rectangle:
    // only regions have one.
    ExpectRect(SlotRect(*hero, "empty"), {0, 0, 0, 0});
    ExpectRect(SlotRect(*hero, "mesh"), {0, 0, 0, 0});
    ExpectRect(SlotRect(*hero, "nothing"), {0, 0, 0, 0});
}

TEST_F(SpineAnimationTest, SlotColourAndQuad)
{
    SpineAnimation* hero = Make();
    hero->alpha = 0.5f;
    Color colour;
    hero->GetSlotColor(colour, "a");
    // Slot ff800080 x attachment ffffff80 x alpha 0.5.
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
    // Channels multiply: green is 0x80 from the slot times 0xff from the attachment. The
    // instance's alpha enters the alpha channel only.
    EXPECT_NEAR(colour.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(colour.b, 0.0f);
    EXPECT_NEAR(colour.a, (128.0f / 255.0f) * (128.0f / 255.0f) * 0.5f, 1e-6f);

    // An unknown slot and a slot showing nothing read as opaque white, without the instance's
    // alpha of 0.5.
    for (const char* white : {"nothing", "empty"})
    {
        hero->GetSlotColor(colour, white);
        EXPECT_EQ(colour.a, 1.0f) << white;
        EXPECT_EQ(colour.r, 1.0f) << white;
    }

    std::vector<Vertex> quad;
    // Starts as something other than the expected value, so the check below proves that the call
    // wrote it.
    BlendMode blend = BlendMode::Copy;
    std::string attachment;
    ASSERT_TRUE(hero->GetSlotQuad(0, 0, quad, "glow", blend, attachment));
    EXPECT_EQ(blend, BlendMode::Additive);
    EXPECT_EQ(attachment, "green");
    ASSERT_EQ(quad.size(), 6u);
    // Bottom-left, upper-left, upper-right, upper-right, bottom-right, bottom-left.
    const float corners[6][4] = {{95, -45, 0, 1},  {95, -55, 0, 0},  {105, -55, 1, 0},
                                 {105, -55, 1, 0}, {105, -45, 1, 1}, {95, -45, 0, 1}};
    // The 10 x 10 region is centred on (100, -50). The texture coordinates run from 0 to 1 over
    // the region itself, not over its place on the atlas page, where green starts at u 10/32.
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(quad[i].x, corners[i][0]) << i;
        EXPECT_FLOAT_EQ(quad[i].y, corners[i][1]) << i;
        EXPECT_EQ(quad[i].u, corners[i][2]) << i;
        EXPECT_EQ(quad[i].v, corners[i][3]) << i;
        EXPECT_EQ(quad[i].z, 0.0f);
    }
    // A mesh has no quad: the call reports false and leaves the six vertices from before.
    EXPECT_FALSE(hero->GetSlotQuad(0, 0, quad, "mesh", blend, attachment));
    EXPECT_EQ(quad.size(), 6u);
}

TEST_F(SpineAnimationTest, DrawSplitsByTextureAndBlend)
{
    SpineAnimation* hero = Make();
    const BlendFactor source = Graphics::BlendSource();
    const BlendFactor destination = Graphics::BlendDestination();
    hero->Draw(false, ColorWhite);
    // a | glow (additive) | b | mesh (other page).
    const auto& draws = scope.renderer.draws;
    // Order must be kept, so a and b cannot join across the additive slot between them. Each
    // region is two triangles, six vertices; the mesh is a single triangle.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].vertices.size(), 6u);
    EXPECT_EQ(draws[1].vertices.size(), 6u);
    EXPECT_EQ(draws[2].vertices.size(), 6u);
    EXPECT_EQ(draws[3].vertices.size(), 3u);
    // Three draws use page one, yet it is bound once: a bind is recorded only when the page
    // changes.
    EXPECT_EQ(scope.renderer.textures,
              (std::vector<Texture*>{Page("page1.png"), Page("page2.png")}));
    EXPECT_TRUE(SpineBatch::Vertices.empty());
    // The blend is restored after each flush.
    EXPECT_EQ(Graphics::BlendSource(), source);
    EXPECT_EQ(Graphics::BlendDestination(), destination);

    // With b moved before a, the two normal slots of one page share a draw.
    scope.renderer.draws.clear();
    hero->Play("", "reorder", true);
    // A step of zero applies the draw order key at time 0 without moving on. Its offset of -2
    // takes b from place 2 to place 0, giving b, a, glow, mesh.
    hero->Advance(0.0f);
    hero->Draw(false, ColorWhite);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].vertices.size(), 12u);
}

TEST_F(SpineAnimationTest, BatchModeAppendsRegionsOnlyForTheCallerToFlush)
{
    SpineAnimation* hero = Make();
    hero->position = {10, 20};
    hero->Draw(true, {0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_TRUE(scope.renderer.draws.empty());
    // Three regions, the mesh left out.
    ASSERT_EQ(SpineBatch::Vertices.size(), 18u);
    const Vertex& first = SpineBatch::Vertices[0];
    // The first vertex is the bottom-left corner of a, moved by the instance's position.
    EXPECT_FLOAT_EQ(first.x, 10 + 90);
    EXPECT_FLOAT_EQ(first.y, 20 - 45);
    EXPECT_EQ(first.z, 2.0f);
    // Full red times the tint of 0.5 is 127.5, cut down to 127. Blue is 0 because the slot's own
    // colour has none.
    EXPECT_EQ(first.color[0], 127);
    EXPECT_EQ(first.color[2], 0);
    // The batch knows its page, so the caller's flush can bind the right picture.
    EXPECT_EQ(SpineBatch::Page, Page("page1.png"));

    SpineAnimation::FlushBatchWithTexture(Page("page1.png"));
    EXPECT_EQ(SpineBatch::Page, nullptr);
    ASSERT_EQ(scope.renderer.draws.size(), 1u);
    EXPECT_EQ(scope.renderer.draws[0].vertices.size(), 18u);
    EXPECT_TRUE(SpineBatch::Vertices.empty());
    // The first flush emptied the batch, so a second one issues no draw.
    SpineAnimation::FlushBatchWithTexture(Page("page1.png"));
    EXPECT_EQ(scope.renderer.draws.size(), 1u);
}

TEST_F(SpineAnimationTest, DrawSlotWithTextureMapsTheQuadIntoTheUVRect)
{
    SpineAnimation* hero = Make();
    hero->DrawSlotWithTexture("b", {0.5f, 0.25f, 0.75f, 0.5f}, 0, 0);
    // The mesh slot adds no vertices, so the count below is b's six alone.
    hero->DrawSlotWithTexture("mesh", {0, 0, 1, 1}, 0, 0);
    ASSERT_EQ(SpineBatch::Vertices.size(), 6u);
    // The quad's 0 to 1 coordinates are mapped into the given rectangle. Vertex 0 is bottom-left,
    // (0, 1), so it lands on u 0.5 and v 0.25 + 0.25 = 0.5; vertex 2 is upper-right, (1, 0), and
    // lands on (0.75, 0.25).
    EXPECT_FLOAT_EQ(SpineBatch::Vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(SpineBatch::Vertices[0].v, 0.5f);
    EXPECT_FLOAT_EQ(SpineBatch::Vertices[2].u, 0.75f);
    EXPECT_FLOAT_EQ(SpineBatch::Vertices[2].v, 0.25f);
    EXPECT_EQ(SpineBatch::Vertices[0].color[3], 255);
    EXPECT_TRUE(scope.renderer.draws.empty());
}

TEST_F(SpineAnimationTest, ClippingCutsTheSlotsUpToTheEndSlot)
{
    PutSkeleton("clipped", R"({
"bones": [ { "name": "root" } ],
"slots": [
  { "name": "clip", "bone": "root", "attachment": "clip" },
  { "name": "a", "bone": "root", "attachment": "red" },
  { "name": "b", "bone": "root", "attachment": "blue" }
],
"skins": { "default": {
  "clip": { "clip": { "type": "clipping", "end": "a", "vertexCount": 3,
                      "vertices": [ -10, -10, 10, -10, -10, 10 ] } },
  "a": { "red": { "width": 20, "height": 20 } },
  "b": { "blue": { "width": 20, "height": 20 } }
} }
})");
    SpineAnimation* clipped = Make("clipped");
    clipped->Draw(true, ColorWhite);
    // The lower-left half of a's 20 x 20 square is left; b comes whole after it.
    const std::vector<Vertex>& out = SpineBatch::Vertices;
    ASSERT_GT(out.size(), 6u);
    ASSERT_EQ(out.size() % 3, 0u);
    // How many triangles the clipper makes of a is left open. Only b's count is fixed: its six
    // vertices come last.
    const size_t clippedCount = out.size() - 6;
    float area = 0.0f;
    for (size_t i = 0; i < clippedCount; i += 3)
    {
        const Vertex& p = out[i];
        const Vertex& q = out[i + 1];
        const Vertex& r = out[i + 2];
        // Half the cross product of two edges is the triangle's area. The sum must be half of a's
        // 400, whichever way a was cut up.
        area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2.0f;
        for (const Vertex* v : {&p, &q, &r})
        {
            // Screen y is the skeleton's turned: inside means x + y <= 0 in skeleton space.
            EXPECT_LE(v->x - v->y, 1e-3f);
        }
    }
    EXPECT_NEAR(area, 200.0f, 1e-2f);
    // The third vertex of b is its upper-right corner, which lies outside the clip triangle:
    // clipping ended with slot a.
    EXPECT_FLOAT_EQ(out[clippedCount + 2].x, 10.0f);
    EXPECT_FLOAT_EQ(out[clippedCount + 2].y, -10.0f);
}

TEST_F(SpineAnimationTest, CompletionOfOneShotLoopAndQueuedEntries)
{
    SpineAnimation* hero = Make();
    std::vector<int> told;
    int callbacks = 0;
    hero->AddListener([&](int track) { told.push_back(track); });
    hero->completionCallback = [](SpineAnimation&, void* user) { ++*static_cast<int*>(user); };
    hero->completionUser = &callbacks;

    hero->Play("", "two", true);
    // Two whole passes of the two-second loop go by, and neither counts as a completion.
    hero->Advance(5.0f);
    EXPECT_TRUE(told.empty());

    hero->Play("", "once", false);
    hero->Advance(0.9f);
    EXPECT_TRUE(told.empty());
    hero->Advance(0.2f);
    // The track is already past its end here. Completion is told when the end is crossed, not on
    // each later step.
    hero->Advance(1.0f);
    EXPECT_EQ(told, std::vector<int>{0});
    EXPECT_EQ(callbacks, 1);
    // Completing does not stop the instance; that takes a predicate or a listener that calls Stop.
    EXPECT_TRUE(hero->playing);

    // A zero-length animation completes once too.
    told.clear();
    hero->Play("", "hide", false);
    hero->Advance(0.016f);
    hero->Advance(0.016f);
    EXPECT_EQ(told, std::vector<int>{0});

    // A follower takes over the name instead of the listeners being told.
    told.clear();
    hero->Play("", "once", false);
    ASSERT_NE(hero->QueueAnimation("two", true), nullptr);
    EXPECT_EQ(hero->QueueAnimation("nope", true), nullptr);
    // Crosses the end of "once" at 1 second, where the queued loop takes over.
    hero->Advance(1.1f);
    EXPECT_EQ(hero->GetCurrentAnimationName(), "two");
    hero->Advance(4.0f);
    EXPECT_TRUE(told.empty());
    // One call came from "once" and one from "hide"; the entry with a follower added none.
    EXPECT_EQ(callbacks, 2);
}

TEST_F(SpineAnimationTest, StoppingOnCompletionIsSafe)
{
    SpineAnimation* hero = Make();
    hero->completionPredicate = StopOnComplete;
    hero->Play("", "once", false);
    hero->Advance(0.5f);
    EXPECT_NEAR(BodyRotation(*hero), 45.0f, 1e-3f);
    hero->Advance(0.6f);
    EXPECT_FALSE(hero->playing);
    // Stopping puts the bone back to the setup pose, rather than leaving it at the last frame's 90
    // degrees.
    EXPECT_EQ(BodyRotation(*hero), 0.0f);
    EXPECT_EQ(hero->GetCurrentAnimationName(), "");

    // A listener that stops, then plays again while it is told.
    SpineAnimation* other = AnimationCache::Acquire("hero");
    ASSERT_NE(other, nullptr);
    int told = 0;
    // The stopped instance is free again, so this is hero itself, reset: the stop predicate set
    // above is gone and only the listener acts.
    other->AddListener(
        [&](int)
        {
            ++told;
            other->Stop();
            other->Play("", "once", false);
        });
    other->Play("", "once", false);
    other->Advance(1.5f);
    // The half second left over from the first step is not carried into the restarted animation.
    // This step alone brings it to 0.5 seconds and 45 degrees; with the rest carried over it would
    // complete a second time.
    other->Advance(0.5f);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(other->playing);
    EXPECT_NEAR(BodyRotation(*other), 45.0f, 1e-3f);
}

TEST_F(SpineAnimationTest, PlayOfAMissingAnimationStops)
{
    SpineAnimation* hero = Make();
    hero->Play("", "once", false);
    hero->Advance(0.5f);
    ASSERT_TRUE(hero->playing);
    // Play stops what was running even when the new name is unknown. SetAnimation below differs:
    // it returns null and leaves the current animation alone.
    hero->Play("", "nope", false);
    EXPECT_FALSE(hero->playing);
    EXPECT_EQ(BodyRotation(*hero), 0.0f);
    EXPECT_EQ(hero->GetDuration(), 0.0f);

    hero->Play("", "two", false);
    EXPECT_EQ(hero->SetAnimation("nope", false), nullptr);
    EXPECT_EQ(hero->GetCurrentAnimationName(), "two");
    ASSERT_NE(hero->SetAnimation("once", false), nullptr);
    EXPECT_EQ(hero->GetCurrentAnimationName(), "once");
}

TEST_F(SpineAnimationTest, DurationTimeScaleTrackTimeAndRootRotation)
{
    SpineAnimation* hero = Make();
    // With no animation there is no length to fit, so the time scale stays at 1.
    hero->FitDuration(500.0f);
    EXPECT_EQ(hero->timeScale, 1.0f);
    hero->Play("", "two", false);
    EXPECT_FLOAT_EQ(hero->GetDuration(), 2000.0f);
    // Durations are in milliseconds: 2000 at scale 1 fitted into 500 needs scale 4.
    hero->FitDuration(500.0f);
    EXPECT_FLOAT_EQ(hero->timeScale, 4.0f);
    EXPECT_FLOAT_EQ(hero->GetDuration(), 500.0f);
    // Fitting again keeps to the length at scale 1.
    hero->FitDuration(1000.0f);
    // 2000 / 1000, not worked out from the 500 that the fitted animation now lasts.
    EXPECT_FLOAT_EQ(hero->timeScale, 2.0f);
    // A target of zero is ignored and does not become a division by zero.
    hero->FitDuration(0.0f);
    EXPECT_FLOAT_EQ(hero->timeScale, 2.0f);

    hero->Play("", "once", false);
    hero->SetStateTimeScale(2.0f);
    EXPECT_EQ(hero->GetStateTimeScale(), 2.0f);
    hero->Advance(0.125f);
    // The state's own time scale doubles the step: 0.125 x 2.
    EXPECT_FLOAT_EQ(hero->GetTrackTime(), 0.25f);
    hero->SetTrackTime(0.5f);
    // Setting the time alone is not relied on to pose the bones; the zero step applies the
    // animation at 0.5.
    hero->Advance(0.0f);
    EXPECT_NEAR(BodyRotation(*hero), 45.0f, 1e-3f);

    hero->SetRootRotation(90.0f);
    EXPECT_EQ(hero->GetRootRotation(), 90.0f);
    const Skeletal::Bone* body = hero->GetSkeleton()->FindBone("body");
    // A quarter turn takes the bone from (100, 50) to (-50, 100), in skeleton space with y up. The
    // world position is current without another Advance.
    EXPECT_NEAR(body->worldX, -50.0f, 1e-3f);
    EXPECT_NEAR(body->worldY, 100.0f, 1e-3f);
}

TEST_F(SpineAnimationTest, PlaySoundEventsGoToTheHookOnly)
{
    SpineAnimation* hero = Make();
    hero->Play("", "once", false);
    // Passes the sound event at 0.5 while no hook is set, which must do no harm.
    hero->Advance(0.55f);
    std::vector<std::string> sounds;
    SpineAnimation::SoundHook = [&](const std::string& sound) { sounds.push_back(sound); };
    hero->Play("", "once", false);
    hero->Advance(0.55f);
    // Goes on past the "step" event at 0.6. It carries a string too, but only play_sound events
    // reach the hook.
    hero->Advance(0.1f);
    EXPECT_EQ(sounds, std::vector<std::string>{"boom.ogg"});
}

TEST_F(SpineAnimationTest, CloneSharesTheDataAndStartsFresh)
{
    SpineAnimation* hero = Make();
    hero->Play("", "once", true);
    hero->alpha = 0.3f;
    hero->keepAcrossScenes = true;
    SpineAnimation* copy = AnimationCache::Clone(*hero);
    EXPECT_EQ(copy->name, "hero");
    EXPECT_EQ(copy->GetSkeletonData(), hero->GetSkeletonData());
    EXPECT_EQ(copy->GetAtlas(), hero->GetAtlas());
    EXPECT_FALSE(copy->playing);
    EXPECT_EQ(copy->alpha, 1.0f);
    EXPECT_FALSE(copy->keepAcrossScenes);
    EXPECT_TRUE(copy->reusable);
    copy->Play("", "two", false);
    // Moves the clone's body by 10 of the 20 units. The original's bone stays at 100 because the
    // pose is per instance, though the skeleton data is shared.
    copy->Advance(1.0f);
    EXPECT_EQ(hero->GetCurrentAnimationName(), "once");
    EXPECT_EQ(hero->GetSkeleton()->FindBone("body")->x, 100.0f);
}

TEST_F(SpineAnimationTest, ResetReturnsTheHandOutState)
{
    SpineAnimation* hero = Make();
    hero->SetScale(3.0f, 3.0f);
    hero->completionPredicate = StopOnComplete;
    hero->predicateArgument = 4;
    hero->reusable = false;
    hero->AddListener([](int) { FAIL() << "listener kept"; });
    hero->Play("", "once", false);
    hero->timeScale = 5.0f;
    hero->Reset();
    EXPECT_FALSE(hero->playing);
    EXPECT_TRUE(hero->reusable);
    EXPECT_EQ(hero->timeScale, 1.0f);
    EXPECT_EQ(hero->completionPredicate, nullptr);
    EXPECT_EQ(hero->predicateArgument, 0);
    ExpectRect(SlotRect(*hero, "a"), {90, -55, 110, -45});
    hero->Play("", "once", false);
    // Runs past the end of "once", where a listener that survived the reset would fail the test.
    hero->Advance(2.0f);
}

TEST_F(SpineAnimationTest, MissingOrBrokenFileGivesAnInertInstance)
{
    Put("data/broken.json", "{ \"bones\": [ { \"name\": ");
    Put("data/empty.json", "");
    FileSystem::Init();
    // A cut-off file, an empty one and none at all must behave alike: calls do nothing and queries
    // give their defaults.
    for (const char* name : {"broken", "empty", "absent"})
    {
        SpineAnimation animation(1.0f, name, "");
        EXPECT_FALSE(animation.HasSkeleton()) << name;
        animation.Play("", "once", false);
        EXPECT_FALSE(animation.playing);
        EXPECT_EQ(animation.SetAnimation("once", false), nullptr);
        animation.SetScale(2, 2);
        animation.Advance(1.0f);
        animation.Draw(false, ColorWhite);
        EXPECT_EQ(animation.GetDuration(), 0.0f);
        ExpectRect(SlotRect(animation, "a"), {0, 0, 0, 0});
        Color colour;
        animation.GetSlotColor(colour, "a");
        EXPECT_EQ(colour.g, 1.0f);
    }
    EXPECT_TRUE(scope.renderer.draws.empty());
}

TEST_F(SpineAnimationTest, ReadFileGivesTheIndexedBytes)
{
    Put("data/sub/thing.json", "{}");
    FileSystem::Init();
    std::string bytes;
    // The file is found by its bare name although it lies in a subfolder.
    EXPECT_TRUE(SpineAnimation::ReadFile("thing.json", bytes));
    EXPECT_EQ(bytes, "{}");
    // The bytes go to the caller only; the index entry does not keep a copy.
    EXPECT_TRUE(FileSystem::Find("thing.json")->Bytes.empty());
    EXPECT_FALSE(SpineAnimation::ReadFile("other.json", bytes));
    // A failed read clears the buffer, which still held the first file's bytes.
    EXPECT_TRUE(bytes.empty());
}

} // namespace
} // namespace Engine::Testing
