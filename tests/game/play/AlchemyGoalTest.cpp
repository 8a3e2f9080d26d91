// The goals of an alchemy level: the element's picture in its slot and, while unmet, the
// element's name in place of the count.

#include "game/play/AlchemyPieceTestSupport.h"

#include "game/board/GoalPanel.h"
#include "game/board/LevelDesc.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace AlchemyTesting;

class AlchemyGoalTest : public AlchemyPieceTest
{
protected:
    void SetUp() override
    {
        AlchemyPieceTest::SetUp();
        GameAnimations::AlchemyModeAtlases = {"alchemy_elements"};
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = LevelMode::Alchemy;
        TheLevelDesc.Goals.AddGoal(1, 0, 0, "");
        TheLevelDesc.Goals.Items.back().GoalExtra = PieceWater;
        panel.AddRects({0, 0, 100, 100}, {0, 100, 100, 140}, {60, 60, 100, 100});
        // The counter's text is fitted to six zeros, which the fixture font lacks.
        const std::string zero = "char id=48 x=80 y=0 width=8 height=14 xoffset=1 yoffset=2 "
                                 "xadvance=9 page=0 chnl=15\n";
        for (const auto& font : Engine::FontManager::Fonts)
        {
            font->Load(Engine::Testing::ReadFixture("fonts/fixture.fnt") + zero);
        }
    }
    void TearDown() override
    {
        TheLevelDesc = LevelDesc();
        AlchemyPieceTest::TearDown();
    }

    // The strips drawn: every quad of the panel, glyphs aside.
    std::vector<std::vector<Engine::Vertex>> Strips() const
    {
        std::vector<std::vector<Engine::Vertex>> strips;
        for (const auto& draw : scope.renderer.draws)
        {
            if (draw.kind == "strip")
            {
                strips.push_back(draw.vertices);
            }
        }
        return strips;
    }

    size_t TextGlyphs() const
    {
        // The text is drawn last, in one batch of six vertices a glyph.
        const auto& last = scope.renderer.draws.back();
        return last.kind == "strip" ? 0 : last.vertices.size() / 6;
    }

    GoalPanel panel;
    const Engine::Color tint[4] = {Engine::ColorWhite, Engine::ColorWhite, Engine::ColorWhite,
                                   Engine::ColorWhite};
};

TEST_F(AlchemyGoalTest, AnUnmetGoalShowsThePictureAndTheName)
{
    panel.Draw(tint);
    const auto strips = Strips();
    ASSERT_EQ(strips.size(), 1u);
    // The picture at 90 % of its slot, with the region's UVs.
    EXPECT_FLOAT_EQ(strips[0][0].x, 5.0f);
    EXPECT_FLOAT_EQ(strips[0][0].u, 0.25f);
    EXPECT_FLOAT_EQ(strips[0][3].u, 0.5f);
    EXPECT_FLOAT_EQ(strips[0][3].v, 0.5f);
    const std::vector<Engine::Texture*>& bound = scope.renderer.textures;
    EXPECT_NE(std::find(bound.begin(), bound.end(),
                        Engine::TextureManager::FindTexture("alchemy_elements.png")),
              bound.end());
    EXPECT_EQ(TextGlyphs(), 2u) << "the two letters of the element's name";
}

TEST_F(AlchemyGoalTest, AMetGoalShowsItsTickInsteadOfTheName)
{
    TheLevelDesc.Goals.Items.back().GoalCurrent = 1;
    panel.Draw(tint);
    const auto strips = Strips();
    ASSERT_EQ(strips.size(), 2u) << "the picture and the tick";
    EXPECT_FLOAT_EQ(strips[1][0].x, 60.0f);
    EXPECT_EQ(TextGlyphs(), 0u);
}

TEST_F(AlchemyGoalTest, OnOtherLevelsTheCountStands)
{
    TheLevelDesc.Mode = LevelMode::Chips;
    TheLevelDesc.Goals.Items.back().GoalTarget = 100;
    panel.Draw(tint);
    EXPECT_EQ(TextGlyphs(), 2u) << "the zeros of 100; the font has no 1";
}

} // namespace
