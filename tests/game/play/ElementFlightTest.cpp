// The element flight onto the alchemy field: its path, picture and scale, and the piece it lands
// with its id and value, at its end or where it stands when the flights are finished early.

#include "game/play/EffectsTestSupport.h"

#include "Engine/Effects/Easing.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyField.h"
#include "game/play/ReactionFX.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using EffectsTesting::EffectsTest;

// The defaulted comparison lets a test compare a whole list of landings, order included, in one
// check.
struct Landing
{
    int32_t element;
    int32_t spot;
    int32_t effect;
    bool operator==(const Landing&) const = default;
};

// Sees what lands, without the field's pieces.
class LandingField : public AlchemyField
{
public:
    void AddElementPiece(int32_t element, int32_t spot, int32_t effect) override
    {
        // The base method is not called, so no piece is made and the arguments are all that
        // remains of a landing.
        landings.push_back({element, spot, effect});
    }
    std::vector<Landing> landings;
};

// Makes a recording field the current one and defines just the elements the flights name. Element
// 3, "earth", is what gives the skin "ae_earth".
class ElementFlightTest : public EffectsTest
{
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        AlchemyData::Clear();
        AlchemyData::AddElement(0, "none");
        AlchemyData::AddElement(3, "earth");
        TheField = &field;
    }
    void TearDown() override
    {
        // The field is a member of this fixture, so the global pointer must be cleared before the
        // fixture is destroyed.
        TheField = nullptr;
        AlchemyData::Clear();
        EffectsTest::TearDown();
    }

    ReactionFX* Flight() const
    {
        // Null once no effect is active, which the tests use as the sign that the flight has
        // ended.
        return TheFXHost.Active.empty() ? nullptr
                                        : dynamic_cast<ReactionFX*>(TheFXHost.Active.back().get());
    }

    void Run(float ms)
    {
        // Whole frames of 20 ms, rounded up: 780 ms is 39 frames, and 790 would be 40.
        for (float left = ms; left > 0.0f; left -= 20.0f)
        {
            Frame(20.0f);
        }
    }

    const std::vector<Engine::Point> path{{0, 0}, {100, 0}, {200, 100}};
    LandingField field;
};

TEST_F(ElementFlightTest, FliesTheElementOnLayerOneAndRestsForTheLastTwentieth)
{
    GameFX::StartElementFly(0.4f, path, 3, 7, 3, 800.0f);
    ReactionFX* flight = Flight();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->Layer, FXLayer::Reaction);
    EXPECT_EQ(flight->EasingType, Engine::EaseOut);
    // 0.95 of 800 ms is 760 ms, so the flight reaches its last point there and stands still for 40
    // ms.
    EXPECT_FLOAT_EQ(flight->EndTime, 0.95f);
    EXPECT_FLOAT_EQ(flight->TotalDuration, 800.0f);
    ASSERT_NE(flight->Animation, nullptr);
    EXPECT_EQ(flight->SkinName, "ae_earth");
    EXPECT_EQ(flight->AnimationName, "idle");
    EXPECT_TRUE(flight->Loop);
    EXPECT_FLOAT_EQ(flight->Animation->rootScaleX, 0.4f) << "set before the first draw";
    EXPECT_FLOAT_EQ(flight->StartScale, 0.4f);
    EXPECT_FLOAT_EQ(flight->EndScale, 1.0f);

    Run(780.0f);
    // Stops the test if the flight ended early; the pointer used next would then belong to a
    // deleted effect.
    ASSERT_EQ(Flight(), flight);
    const Engine::Point at = flight->CurrentPoint();
    EXPECT_NEAR(at.x, 200.0f, 0.05f) << "at the last point before the end";
    EXPECT_NEAR(at.y, 100.0f, 0.05f);
    EXPECT_TRUE(field.landings.empty());
    // 780 + 40 = 820 ms, one frame beyond the flight's 800 ms, so its end has had an update to run
    // in.
    Run(40.0f);
    EXPECT_EQ(Flight(), nullptr);
    // Element 3 on spot 7, as passed to the start; the landing itself supplies effect 1.
    EXPECT_EQ(field.landings, (std::vector<Landing>{{3, 7, 1}}));
}

TEST_F(ElementFlightTest, FinishedEarlyItLandsAtOnceAndOnlyOnce)
{
    GameFX::StartElementFly(0.5f, path, 3, 2, 3, 800.0f);
    GameFX::StartElementFly(0.5f, path, 3, 4, 3, 800.0f);
    Run(100.0f);
    GameFX::FinishReactionFX();
    EXPECT_TRUE(TheFXHost.Active.empty());
    // The flight to spot 4 was started second and lands first.
    EXPECT_EQ(field.landings, (std::vector<Landing>{{3, 4, 1}, {3, 2, 1}}))
        << "walked from the last";
    // Long enough for both flights to have reached their normal end, had they still been in the
    // host.
    Run(800.0f);
    EXPECT_EQ(field.landings.size(), 2u);
}

TEST_F(ElementFlightTest, OnlyAnElementLandsAndOnlyOnTheAlchemyField)
{
    // A base element that is only decoration: its picture flies, nothing lands.
    GameFX::StartElementFly(0.5f, path, 0, 5, 3, 200.0f);
    // The element to land is 0, yet the skin is that of element 3: the fifth argument picks the
    // picture, the third what lands.
    EXPECT_EQ(Flight()->SkinName, "ae_earth");
    Run(240.0f);
    EXPECT_TRUE(field.landings.empty());

    // A field that is no AlchemyField: the flight must run out on it without trying to land a
    // piece.
    BaseField board;
    TheField = &board;
    GameFX::StartElementFly(0.5f, path, 3, 5, 3, 200.0f);
    Run(240.0f);
    // Clears the pointer to the local board and sets up the last case, a flight that ends with no
    // field at all.
    TheField = nullptr;
    GameFX::StartElementFly(0.5f, path, 3, 5, 3, 200.0f);
    Run(240.0f);
    EXPECT_TRUE(TheFXHost.Active.empty());
    EXPECT_TRUE(field.landings.empty());
}

} // namespace
