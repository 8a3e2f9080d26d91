/*
 * Checks a single alchemy piece: its flight along a path, dragging, animation states, label and
 * picture. A piece holds an animator, which borrows a spine instance from the animation cache;
 * several tests follow that instance to see that it is returned stopped and without its skin, or
 * handed on to an effect. UpdateFlight drives the piece with the remaining share of the current
 * state, running from 1 down to 0, and also starts a state that is pending. While a piece is
 * dragged and does not fly, its place comes from the pointer instead of its own rect.
 */
#include "game/play/AlchemyPieceTestSupport.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Effects/Easing.h"
#include "game/play/IntersceneFX.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace AlchemyTesting;

Engine::Point Centre(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) / 2.0f, (r.y0 + r.y1) / 2.0f};
}

// Runs the piece's animation on for the seconds.
void Advance(AlchemyElement& piece, float seconds)
{
    // Small steps imitate frames, so the end of an animation is handled within a run of updates.
    // Rounding may add one step more than the seconds ask for.
    for (float left = seconds; left > 0.0f; left -= 0.05f)
    {
        piece.Animator->Animation->Advance(0.05f);
    }
}

using AlchemyElementTest = AlchemyPieceTest;

TEST_F(AlchemyElementTest, AFlightEndsAtItsEndTimeWhereTheLastFramePutIt)
{
    AlchemyElement piece(Info(PieceFire));
    piece.Rect = {0, 0, 40, 20};
    piece.Flight.SetPoints({{100, 100}, {300, 100}});
    piece.Flight.EndTime = 0.95f;
    piece.StartScale = 0.5f;
    piece.EndScale = 1.0f;
    struct Step
    {
        float t;
        bool flies;
        float x;
        float scale;
    };
    // The share passed is 1 - t. The position divides it by EndTime: at t = 0.525, 0.475 / 0.95 is
    // half the path, so x = 200. The scale uses it undivided: 0.5 + 0.5 * 0.475 = 0.7375. At t =
    // 0.05 the flight is over, and x stays near 289.5, short of the path's end at 300, while the
    // scale goes to EndScale.
    const Step steps[] = {
        {1.0f, true, 100.0f, 0.5f},
        {0.525f, true, 200.0f, 0.7375f},
        {0.1f, true, 100.0f + 200.0f * 0.9f / 0.95f, 0.95f},
        // 95 % of the state has passed: the flight ends where the last frame put it.
        {0.05f, false, 100.0f + 200.0f * 0.9f / 0.95f, 1.0f},
        {0.0f, false, 100.0f + 200.0f * 0.9f / 0.95f, 1.0f},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.t);
        // The steps share one piece and build on each other: the last two expect the position left
        // by the third, so their order matters.
        piece.UpdateFlight(step.t);
        EXPECT_EQ(piece.Flies(), step.flies);
        EXPECT_NEAR(Centre(piece.Rect).x, step.x, 0.01f);
        EXPECT_FLOAT_EQ(Centre(piece.Rect).y, 100.0f);
        EXPECT_FLOAT_EQ(piece.Rect.x1 - piece.Rect.x0, 40.0f) << "the size is kept";
        EXPECT_NEAR(piece.Scale, step.scale, 1e-4f);
    }
    EXPECT_EQ(piece.Animator->Animation->GetCurrentAnimationName(), "idle");
}

TEST_F(AlchemyElementTest, APendingStatePlaysFirstAndTheDragMovesOnlyAStandingPiece)
{
    AlchemyElement piece(Info(PieceWater));
    piece.Animator->PendingState = ElementAnimator::CongratulationActive;
    piece.Animator->PendingLoop = true;
    // UpdateFlight is what turns a pending state into the current one. It then resets PendingState
    // to -1 and PendingLoop to false, so the state is not started again on the next frame.
    piece.UpdateFlight(1.0f);
    EXPECT_EQ(piece.Animator->AnimationState, ElementAnimator::CongratulationActive);
    EXPECT_EQ(piece.Animator->Animation->GetCurrentAnimationName(), "congratulation_active");
    EXPECT_EQ(piece.Animator->PendingState, -1);
    EXPECT_FALSE(piece.Animator->PendingLoop);

    piece.Rect = {0, 0, 40, 20};
    piece.Dragging = true;
    piece.DragPoint = {300, 200};
    piece.DragOffset = {-10, 5};
    // The centre of a dragged piece is the pointer plus the offset: 300 - 10 = 290 and 200 + 5 =
    // 205.
    EXPECT_FLOAT_EQ(Centre(piece.GetRect()).x, 290.0f);
    EXPECT_FLOAT_EQ(Centre(piece.GetRect()).y, 205.0f);
    // Dragging is still set, but a flight takes precedence. By the pointer x0 would be 290 - 20 =
    // 270 instead of 0.
    piece.Flight.SetPoints({{0, 0}, {10, 10}});
    EXPECT_FLOAT_EQ(piece.GetRect().x0, 0.0f) << "a flying piece keeps its own rect";
}

TEST_F(AlchemyElementTest, ThePictureIsDrawnWhereThePieceIsSoTheDraggedOneFollowsThePointer)
{
    // The drawing offset of the fixture's geometry is (5, 7).
    struct Case
    {
        const char* what;
        bool dragging;
        bool flies;
        Engine::Point drawn;
    };
    // Each position is the centre of the piece plus the drawing offset. Standing, (20, 10) + (5,
    // 7) gives (25, 17); dragged, (290, 205) + (5, 7) gives (295, 212). In flight the drag is
    // ignored.
    const Case cases[] = {
        {"standing", false, false, {25, 17}},
        {"dragged", true, false, {295, 212}},
        {"dragged but flying", true, true, {25, 17}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AlchemyElement piece(Info(PieceFire));
        piece.Count = 1;
        piece.Rect = {0, 0, 40, 20};
        piece.Dragging = c.dragging;
        piece.DragPoint = {300, 200};
        piece.DragOffset = {-10, 5};
        if (c.flies)
        {
            // The path starts at the centre of the rect, so the expected place is the same as for
            // the standing piece.
            piece.Flight.SetPoints({{20, 10}, {60, 10}});
        }
        piece.DrawAnimation();
        EXPECT_FLOAT_EQ(piece.Animator->Animation->position.x, c.drawn.x);
        EXPECT_FLOAT_EQ(piece.Animator->Animation->position.y, c.drawn.y);
    }
}

TEST_F(AlchemyElementTest, StatesHoldOrStopOrMoveOnWhenTheirAnimationEnds)
{
    struct Case
    {
        int32_t state;
        bool playing;
        int32_t pending;
    };
    // Three outcomes are possible when an animation ends: ScaleUp and Complete go on playing,
    // ScaleDown, NoReaction and Select stop, and CongratulationActivate queues
    // CongratulationActive, which the next UpdateFlight would start.
    const Case cases[] = {
        {ElementAnimator::ScaleUp, true, -1},
        {ElementAnimator::Complete, true, -1},
        {ElementAnimator::ScaleDown, false, -1},
        {ElementAnimator::NoReaction, false, -1},
        {ElementAnimator::Select, false, -1},
        {ElementAnimator::CongratulationActivate, true, ElementAnimator::CongratulationActive},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        // A new piece per case keeps a state queued by one case out of the next.
        AlchemyElement piece(Info(PieceFire));
        EXPECT_GT(piece.Animator->SetState(c.state, false), 0.0f);
        Advance(piece, 1.5f);
        EXPECT_EQ(piece.Animator->Animation->playing, c.playing);
        EXPECT_EQ(piece.Animator->PendingState, c.pending);
    }
    AlchemyElement piece(Info(PieceFire));
    // An unknown state number answers 0 and leaves the current state as it was, whereas each state
    // in the cases above answers more than 0.
    EXPECT_FLOAT_EQ(piece.Animator->SetState(11, true), 0.0f);
    EXPECT_EQ(piece.Animator->AnimationState, ElementAnimator::Idle);
}

// A piece's animator stops the animation it gives back rather than playing "idle" on it: the cache
// reuses only instances that do not play, so every given-back instance looping "idle" would stay
// taken and the cache would grow with every reaction and restart.
TEST_F(AlchemyElementTest, PiecesTakeTheirSkinAndGiveTheirInstanceBack)
{
    // The pointer is declared outside the block so that the instance can be looked at after its
    // piece is gone; the cache keeps it alive.
    Engine::SpineAnimation* instance = nullptr;
    {
        AlchemyElement piece(Info(PieceWater));
        instance = piece.Animator->Animation;
        ASSERT_NE(instance, nullptr);
        EXPECT_FALSE(instance->reusable) << "reserved while held";
        EXPECT_EQ(instance->GetCurrentAnimationName(), "idle");
        EXPECT_EQ(piece.Animator->SkinName(), "ae_water");
        // Loading a second time may pick the same instance or another one. If it is another, the
        // first must be free again, or it would stay reserved without an owner.
        piece.Animator->Load();
        EXPECT_TRUE(instance->reusable || piece.Animator->Animation == instance);
    }
    EXPECT_TRUE(instance->reusable);
    EXPECT_FALSE(instance->playing);
}

TEST_F(AlchemyElementTest, AnInstanceGivenBackShowsNoElementToItsNextUser)
{
    // The effects take instances of the same skeleton from the cache and set no skin.
    const auto showsPicture = [](Engine::SpineAnimation& instance)
    {
        std::vector<Engine::Vertex> quad;
        Engine::BlendMode blend = Engine::BlendMode::Alpha;
        std::string attachment;
        return instance.GetSlotQuad(0.0f, 0.0f, quad, "ae_elements", blend, attachment);
    };
    Engine::SpineAnimation* instance = nullptr;
    {
        AlchemyElement piece(Info(PieceFire));
        instance = piece.Animator->Animation;
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(showsPicture(*instance)) << "the piece shows its element";
    }
    // Getting the same instance back is a precondition for the check below; a different one would
    // say nothing about the skin the piece had set.
    ASSERT_EQ(Engine::AnimationCache::Acquire("alchemy_elements"), instance);
    EXPECT_FALSE(showsPicture(*instance)) << "handed out again without the fire's skin";
}

TEST_F(AlchemyElementTest, TheInterscenePieceHandsItsOwnInstanceOver)
{
    // The piece is on the heap so that it can be destroyed halfway through, while the effect still
    // uses the instance.
    auto piece = std::make_unique<AlchemyElement>(Info(PieceFire));
    Engine::SpineAnimation* instance = piece->Animator->Animation;
    piece->Rect = {0, 0, 40, 40};
    piece->Flight.SetPoints({{100, 100}, {200, 300}});
    // The steps belong together: the flight is cut short at the end of its path, the scale is
    // passed on to the instance, the "complete" animation starts, and the instance moves to an
    // IntersceneFX in the host.
    piece->StartInterscene(1.5f);
    EXPECT_FALSE(piece->Flies());
    EXPECT_NEAR(Centre(piece->Rect).x, 200.0f, 0.05f) << "snapped to the path's end";
    EXPECT_NEAR(Centre(piece->Rect).y, 300.0f, 0.05f);
    EXPECT_FLOAT_EQ(piece->Scale, 1.5f);
    // A null pointer here means that the piece's destructor has nothing to stop or give back.
    EXPECT_EQ(piece->Animator->Animation, nullptr) << "no longer the piece's";
    EXPECT_EQ(instance->GetCurrentAnimationName(), "complete");
    EXPECT_FLOAT_EQ(instance->rootScaleX, 1.5f);
    // The instance outlives the piece, so nothing on it may still refer to the piece when its
    // animation completes.
    EXPECT_EQ(instance->completionUser, nullptr);
    ASSERT_EQ(TheFXHost.Active.size(), 1u);
    const auto* carried = dynamic_cast<const IntersceneFX*>(TheFXHost.Active.back().get());
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->Name, "fire");
    EXPECT_EQ(carried->Animation, instance) << "the piece's own instance flies on";
    piece.reset();
    // Compare a piece that still owns its instance: its end stops the animation and makes it
    // reusable. Here the instance must stay playing and reserved for the effect.
    EXPECT_TRUE(instance->playing) << "the piece going leaves the carried instance alone";
    EXPECT_FALSE(instance->reusable);
}

TEST_F(AlchemyElementTest, TheLabelNamesTheElementAndItsCount)
{
    AlchemyElement piece(Info(PieceFire));
    piece.Count = 1;
    // A single piece shows only the name; the count is added from 2 on.
    EXPECT_EQ(piece.LabelText(), u"Va");
    piece.Count = 2;
    EXPECT_EQ(piece.LabelText(), u"Va x2");
    // Without element info the name is empty, so the text key is just the prefix "ae_".
    AlchemyElement unnamed(nullptr);
    EXPECT_EQ(unnamed.LabelText(), u"ae_") << "a missing key shows as itself";
}

TEST_F(AlchemyElementTest, TheLabelFitsItsRectAndGrowsWhileDragged)
{
    AlchemyElement piece(Info(PieceFire));
    piece.Count = 1;
    // The slot "rect_element_static" is 200 wide, twice the centre area: the label rect doubles
    // to 200 x 40 around a point 40 below the slot's centre.
    const auto drawnHeight = [&]
    {
        Engine::FontManager::Fonts[0]->ClearDeferredBatches();
        piece.Draw(true);
        const std::vector<Engine::GlyphQuad> glyphs = DeferredGlyphs();
        float top = 1e9f;
        float bottom = -1e9f;
        for (const Engine::GlyphQuad& glyph : glyphs)
        {
            top = std::min(top, glyph.rect.y0);
            bottom = std::max(bottom, glyph.rect.y1);
        }
        return glyphs.empty() ? 0.0f : bottom - top;
    };
    const float plain = drawnHeight();
    // The ratio below divides by this height, so the test must not go on with 0.
    ASSERT_GT(plain, 0.0f);
    piece.Dragging = true;
    // Dragging enlarges the label by 12 percent.
    EXPECT_NEAR(drawnHeight() / plain, 1.12f, 0.01f);
    piece.Dragging = false;

    piece.Animator->SetState(ElementAnimator::CongratulationDeactivate, false);
    EXPECT_FLOAT_EQ(drawnHeight(), 0.0f) << "not while the popup closes";
    // Back to a state that shows the label, so that the 0 below can only come from the centre
    // area.
    piece.Animator->SetState(ElementAnimator::Idle, true);
    // Both x values are 50. The label is scaled by the slot's width over the width of this area,
    // which has no meaning for a width of 0, so nothing is drawn.
    AlchemyElement::Geometry.CentreArea = {50, 50, 50, 90};
    EXPECT_FLOAT_EQ(drawnHeight(), 0.0f) << "a centre area without width";
}

TEST_F(AlchemyElementTest, TheTwoLabelStylesHaveTheirOutlines)
{
    AlchemyElement piece(Info(PieceFire));
    piece.Count = 1;
    struct Case
    {
        bool highlighted;
        int red;
        int green;
        // Of the second outline copy, in percent of the line height.
        float offset;
    };
    // The offsets are percentages of a line height of 20: -15 moves the second copy by -3 and 5
    // moves it by 1.
    const Case cases[] = {{true, 148, 62, -15.0f}, {false, 183, 44, 5.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.highlighted);
        // Old draw calls are removed so that the first one left is the outline of this case.
        scope.renderer.draws.clear();
        // One line height high: the text at scale 1.
        piece.DrawLabel({0, 0, 100, 20}, Engine::ColorWhite, c.highlighted, true);
        // The outline is drawn at once, under the deferred text: two copies of two glyphs.
        ASSERT_FALSE(scope.renderer.draws.empty());
        const std::vector<Engine::Vertex>& outline = scope.renderer.draws.front().vertices;
        // Two copies of two glyphs at six vertices each make 24, so vertex 12 is the first of the
        // second copy and can be compared with vertex 0 of the first.
        ASSERT_EQ(outline.size(), 24u);
        EXPECT_NEAR(outline[0].color[0], c.red, 1);
        EXPECT_NEAR(outline[0].color[1], c.green, 1);
        EXPECT_NEAR(outline[0].color[2], 0, 1);
        EXPECT_NEAR(outline[12].y - outline[0].y, 20.0f * c.offset / 100.0f, 0.01f);
    }
}

TEST_F(AlchemyElementTest, ElementPicturesComeFromTheListedAtlasesInOrder)
{
    // The first two names lead to no atlas and are passed over; the picture comes from the third.
    // A name that fails must not end the search.
    GameAnimations::AlchemyModeAtlases = {"alchemy_elements.png", "", "alchemy_elements"};
    Engine::Rect uv{9, 9, 9, 9};
    Engine::Texture* texture = GameAnimations::GetElementTexture(PieceWater, uv);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, Engine::TextureManager::FindTexture("alchemy_elements.png"));
    EXPECT_FLOAT_EQ(uv.x0, 0.25f);
    EXPECT_FLOAT_EQ(uv.y0, 0.0f);
    EXPECT_FLOAT_EQ(uv.x1, 0.5f);
    EXPECT_FLOAT_EQ(uv.y1, 0.5f);

    for (const int32_t unknown : {int32_t{PieceNone}, int32_t{7}})
    {
        // The rect is filled with 9 to show that a failed lookup leaves the caller's value
        // untouched.
        Engine::Rect other{9, 9, 9, 9};
        EXPECT_EQ(GameAnimations::GetElementTexture(unknown, other), nullptr) << unknown;
        EXPECT_FLOAT_EQ(other.x0, 9.0f);
    }
    // Fire does have a picture in the atlas, so the null result is due to the list alone.
    GameAnimations::AlchemyModeAtlases = {"alchemy_elements.png"};
    EXPECT_EQ(GameAnimations::GetElementTexture(PieceFire, uv), nullptr)
        << "a texture name is no atlas";
}

} // namespace
