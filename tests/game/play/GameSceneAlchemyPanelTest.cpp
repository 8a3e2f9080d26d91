// The alchemy panel mapped from the layout's design field onto wherever the field lies, and the
// darkening the scene draws over it during the popups and the level's end.

#include "game/board/BaseField.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyField.h"
#include "game/play/GameScene.h"
#include "game/scenes/GUIControl.h"
#include "game/values/CellSize.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

GUIControl Control(const std::string& name, Engine::Rect rect)
{
    GUIControl control;
    control.Name = name;
    control.Rect = rect;
    return control;
}

// A board that is a BaseField but not an AlchemyField, to show what the panel code does when
// TheField is of another kind.
class NotAlchemy : public BaseField
{
};

class GameSceneAlchemyPanelTest : public ::testing::Test
{
protected:
    // The scene's controls, the cell size and the piece geometry are globals that outlive a test,
    // so they are saved before being overwritten and put back in TearDown.
    void SetUp() override
    {
        savedControls = TheGameScene().Controls;
        savedCell = CellSize;
        savedGeometry = AlchemyElement::Geometry;
        // A design field of 700 at (0, 0) to (700, 700); six spots, none numbered 7.
        TheGameScene().Controls = {
            Control("rect_al_field", {0, 0, 700, 700}),
            Control("rect_al_element1", {300, 0, 400, 100}),
            Control("rect_al_element2", {0, 300, 100, 400}),
            Control("rect_al_element3", {300, 600, 400, 700}),
            Control("rect_al_element4", {600, 300, 700, 400}),
            Control("rect_al_element5", {100, 100, 200, 200}),
            Control("rect_al_element6", {500, 500, 600, 600}),
            Control("rect_al_element8", {500, 100, 600, 200}),
            Control("rect_al_element_center", {270, 270, 430, 430}),
            Control("rect_al_spot_center", {270, 250, 430, 410}),
            Control("rect_alchemy_text", {250, 400, 450, 440}),
            Control("alchemy_circle", {10, 10, 690, 690}),
        };
        CellSize = 50.0f;
        TheField = &field;
    }

    void TearDown() override
    {
        TheField = nullptr;
        TheGameScene().Controls = savedControls;
        CellSize = savedCell;
        AlchemyElement::Geometry = savedGeometry;
    }

    std::vector<GUIControl> savedControls;
    float savedCell = 0.0f;
    AlchemyPieceGeometry savedGeometry;
    AlchemyField field;
};

void ExpectRect(const Engine::Rect& actual, const Engine::Rect& expected)
{
    EXPECT_FLOAT_EQ(actual.x0, expected.x0);
    EXPECT_FLOAT_EQ(actual.y0, expected.y0);
    EXPECT_FLOAT_EQ(actual.x1, expected.x1);
    EXPECT_FLOAT_EQ(actual.y1, expected.y1);
}

// Each design rect goes through one scale and one shift. The scale is 350 / 700 = 0.5 and the
// field's corner lies at 300 - 175 = 125 and 500 - 175 = 325, so the first spot {300, 0, 400, 100}
// becomes {150 + 125, 0 + 325, 200 + 125, 50 + 325} = {275, 325, 325, 375}.
TEST_F(GameSceneAlchemyPanelTest, DesignRectsFollowTheFieldMovedAndScaled)
{
    // The field is 350 wide around (300, 500): half the design's size.
    field.SetCenter({300, 500});
    TheGameScene().LayoutAlchemyPanel();
    const std::vector<Engine::Rect> spots = {
        {275, 325, 325, 375}, {125, 475, 175, 525}, {275, 625, 325, 675},
        {425, 475, 475, 525}, {175, 375, 225, 425}, {375, 575, 425, 625},
    };
    // The size is asserted before the loop, which indexes field.Spots by the expected list.
    // rect_al_element8 is present but stands after the gap, so it adds no seventh spot.
    ASSERT_EQ(field.Spots.size(), spots.size()) << "counting stops at the first missing number";
    for (size_t i = 0; i < spots.size(); ++i)
    {
        SCOPED_TRACE(i);
        ExpectRect(field.Spots[i], spots[i]);
    }
    ExpectRect(field.CentreArea, {260, 460, 340, 540});
    ExpectRect(AlchemyElement::Geometry.CentreArea, field.CentreArea);
    // The offset is the step from the centre of rect_al_element_center, (350, 350), to that of
    // rect_al_spot_center, (350, 330), scaled with the field: -20 * 0.5 = -10.
    EXPECT_FLOAT_EQ(AlchemyElement::Geometry.DrawingOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(AlchemyElement::Geometry.DrawingOffset.y, -10.0f);
    // The label stays relative to the centre instead of the screen: its design rect less (350,
    // 350) is {-100, 50, 100, 90}, halved here.
    ExpectRect(AlchemyElement::Geometry.LabelRect, {-50, 25, 50, 45});
    ExpectRect(field.PanelRect, {130, 330, 470, 670});
}

// A second layout must also move the pieces already placed. At cell size 100 the field is 700 wide
// around (600, 400), so the scale is 1 and the third spot goes from {275, 625, 325, 675} to {550,
// 650, 650, 750}, and the piece has to go with it.
TEST_F(GameSceneAlchemyPanelTest, AResizeKeepsThePiecesOnTheirPlacesOfThePanel)
{
    field.SetCenter({300, 500});
    TheGameScene().LayoutAlchemyPanel();
    field.LoadLevel();
    field.Tasks.resize(1);
    auto piece = std::make_unique<AlchemyElement>(nullptr);
    piece->Rect = field.Spots[2];
    field.Tasks[0].Pieces.push_back(std::move(piece));

    CellSize = 100.0f;
    field.SetCenter({600, 400});
    TheGameScene().LayoutAlchemyPanel();
    ExpectRect(field.Tasks[0].Pieces[0]->Rect, field.Spots[2]);
    EXPECT_FLOAT_EQ(field.Spots[2].x1 - field.Spots[2].x0, 100.0f);
}

TEST_F(GameSceneAlchemyPanelTest, WithoutADesignFieldThePiecesStandInTheField)
{
    // The first control is rect_al_field. The numbered spots and the centre rects stay in the
    // list, yet are ignored without a design field to scale them from.
    TheGameScene().Controls.erase(TheGameScene().Controls.begin());
    field.SetCenter({300, 500});
    TheGameScene().LayoutAlchemyPanel();
    EXPECT_TRUE(field.Spots.empty());
    ExpectRect(field.CentreArea, field.FieldRect);
    EXPECT_EQ(field.PanelTexture, nullptr);
}

TEST_F(GameSceneAlchemyPanelTest, AChainBoardIsLeftAlone)
{
    NotAlchemy board;
    TheField = &board;
    // Marker values that the layout must leave untouched.
    AlchemyElement::Geometry.CentreArea = {1, 2, 3, 4};
    TheGameScene().LayoutAlchemyPanel();
    ExpectRect(AlchemyElement::Geometry.CentreArea, {1, 2, 3, 4});
    // Nothing is expected of this call but that it returns with a board of another kind.
    TheGameScene().DrawAlchemyOverlay();
}

// The cover over the whole screen takes the field's popup alpha, in the popup states and while
// the final pieces gather; in every other state nothing is drawn.
TEST_F(GameSceneAlchemyPanelTest, TheOverlayDarkensTheScreenByThePopupAlpha)
{
    Engine::Testing::RendererScope scope;
    field.SetCenter({300, 500});
    struct Case
    {
        int32_t state;
        float popupTimer;
        bool drawn;
        float alpha;
    };
    // The timer counts differently by state: 50 gives half the full 0.3 while a task popup closes,
    // but 150 gives that half in the level end effect. Settle has the same timer as two drawn
    // cases, so its state alone keeps the cover away.
    const Case cases[] = {
        {AlchemyField::NewElementPopup, 100.0f, true, 0.3f},
        {AlchemyField::TaskCompleteClosing, 50.0f, true, 0.15f},
        {AlchemyField::WinSequence, 100.0f, true, 0.3f},
        {AlchemyField::LevelEndEffect, 150.0f, true, 0.15f},
        {AlchemyField::Settle, 100.0f, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        field.State = c.state;
        field.PopupTimer = c.popupTimer;
        scope.renderer.draws.clear();
        TheGameScene().DrawAlchemyOverlay();
        if (!c.drawn)
        {
            EXPECT_TRUE(scope.renderer.draws.empty());
            continue;
        }
        ASSERT_EQ(scope.renderer.draws.size(), 1u);
        const auto& cover = scope.renderer.draws[0].vertices;
        ASSERT_EQ(cover.size(), 4u);
        for (const Engine::Vertex& corner : cover)
        {
            // Alpha is compared on the 0 to 255 scale, where 0.3 is 76.5 and 0.15 is 38.25; the
            // tolerance of 1 allows for rounding to a whole step.
            EXPECT_NEAR(corner.color[3], c.alpha * 255.0f, 1.0f);
        }
    }
}

} // namespace
