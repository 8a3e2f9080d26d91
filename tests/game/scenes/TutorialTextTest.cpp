// A scene's tutorial text with a small tutorial character in the animation cache and a fixture
// font: the character is moved to the point and drawn, and the step's text is fitted into the
// character's text slot in that slot's colour only while a step is current.

#include "Common_Source/Engine/Animation/AnimationTestSupport.h"

#include "Engine/Fonts/FontManager.h"
#include "game/play/Tutorials.h"
#include "game/scenes/GameAnimations.h"
#include "game/shell/TitleScreen.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{

// The transitions and the loop the tutorial plays; a text box whose slot is tinted.
const char* const kCharacter = R"({
"skeleton": { "spine": "3.6.53" },
"bones": [ { "name": "root" }, { "name": "body", "parent": "root" } ],
"slots": [
  { "name": "a", "bone": "body", "attachment": "red" },
  { "name": "rect_tutorial_text", "bone": "body", "attachment": "blue", "color": "4080c0ff" }
],
"skins": { "default": {
  "a": { "red": { "width": 20, "height": 20 } },
  "rect_tutorial_text": { "blue": { "x": 100, "width": 160, "height": 40 } }
} },
"animations": {
  "activate_tutorial": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 },
                         { "time": 0.2, "angle": 0 } ] } } },
  "deactivate": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 },
                  { "time": 0.2, "angle": 0 } ] } } },
  "active_tutorial": { "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 },
                       { "time": 1, "angle": 0 } ] } } }
}
})";

class TutorialTextTest : public Engine::Testing::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        PutSkeleton("character_air", kCharacter);
        Engine::TextureManager::GetOrCreate("fixture_0.png")->glId = 5;
        Engine::FontManager::Fonts.push_back(std::make_unique<Engine::Font>());
        Engine::FontManager::Fonts.back()->Load(Engine::Testing::ReadFixture("fonts/fixture.fnt"));
        Engine::FontManager::Loaded = true;
        scope.renderer.textures.clear();
        Tutorials::InitStatics();
    }
    void TearDown() override
    {
        GameAnimations::StopTutorialCharacter();
        Tutorials::InitStatics();
        Engine::FontManager::DeleteAll();
        AnimationTest::TearDown();
    }

    // Whether the text's glyph page was bound since the last look.
    bool TextDrawn()
    {
        const auto& bound = scope.renderer.textures;
        const bool drawn = std::any_of(
            bound.begin(), bound.end(),
            [](const Engine::Texture* t)
            { return t != nullptr && t == Engine::TextureManager::FindTexture("fixture_0.png"); });
        scope.renderer.textures.clear();
        return drawn;
    }

    BaseScene& scene = TheTitleScreen();
};

TEST_F(TutorialTextTest, TheCharacterCarriesTheStepsTextWhileAStepIsCurrent)
{
    scene.DrawTutorialText({300, 200}, u"Aa");
    EXPECT_FALSE(TextDrawn()) << "no character yet";

    Make("character_air");
    Tutorials::Parse(Engine::DescNode(std::string("Tutorial1=text\n")));
    Tutorials::Start({1, 0});
    Tutorials::ShowText("level001_tutorial1");
    Engine::SpineAnimation* character = GameAnimations::FindTutorialCharacter();
    ASSERT_NE(character, nullptr);
    ASSERT_TRUE(character->playing);

    scene.DrawTutorialText({300, 200}, u"Aa");
    EXPECT_EQ(character->position.x, 300.0f);
    EXPECT_EQ(character->position.y, 200.0f);
    EXPECT_TRUE(TextDrawn());
    const Engine::Color& colour = Engine::FontManager::Fonts[0]->Color;
    EXPECT_NEAR(colour.r, 0x40 / 255.0f, 0.01f) << "the slot's colour";
    EXPECT_NEAR(colour.b, 0xc0 / 255.0f, 0.01f);

    scene.DrawTutorialText({300, 200}, u"");
    EXPECT_FALSE(TextDrawn()) << "an empty text draws nothing";

    // The last step ended: the character leaves without a text.
    Tutorials::NextStep();
    Tutorials::ShowText("level001_tutorial2");
    scene.DrawTutorialText({320, 210}, u"Aa");
    EXPECT_EQ(character->position.x, 320.0f);
    EXPECT_FALSE(TextDrawn());

    character->Stop();
    scene.DrawTutorialText({10, 10}, u"Aa");
    EXPECT_EQ(character->position.x, 320.0f) << "a stopped character is not drawn";
}

} // namespace
