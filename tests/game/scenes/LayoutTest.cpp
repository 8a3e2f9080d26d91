/*
 * Writes small layout and colour files, lets a scene lay itself out from them and checks the
 * controls, buttons and labels that result. The files have to be in place before the file system
 * is initialised, and the scene needs its description names before it is laid out. The screen size
 * is global and decides both which layout file is read and how far rectangles are scaled, so the
 * fixture saves it, starts from 1024 x 768 and restores it. The last test covers fitting text into
 * a rectangle and needs no scene.
 */
#include "game/scenes/BaseScene.h"

#include "Engine/Files/Scrambler.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Graphics.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "support/FileSystemTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{

class LayoutScene : public BaseScene
{
public:
    LayoutScene() : BaseScene(14) {}
    ~LayoutScene() = default;
};

class LayoutTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        savedWidth_ = Engine::Graphics::ScreenWidth;
        savedHeight_ = Engine::Graphics::ScreenHeight;
        SetScreen(1024.0f, 768.0f);
    }
    void TearDown() override
    {
        // Buttons are registered with a static manager and point back at their owner scene, so the
        // manager is shut down while the fixture's scene still exists.
        GUIButtonManager::Shutdown();
        Engine::Graphics::ScreenWidth = savedWidth_;
        Engine::Graphics::ScreenHeight = savedHeight_;
        FileSystemTest::TearDown();
    }
    static void SetScreen(float w, float h)
    {
        Engine::Graphics::ScreenWidth = w;
        Engine::Graphics::ScreenHeight = h;
    }
    // The text is taken by value because scrambling changes it in place. Descriptions are stored
    // scrambled, and plain text would not be read back correctly.
    void PutScrambled(const std::string& name, std::string text)
    {
        Engine::ScrambleBytes(text);
        Put("data/" + name, text);
    }
    static std::string Control(const std::string& name, const std::string& rect)
    {
        return "<GUIControl>\n{\n Name=" + name + "\n Rect=" + rect + "\n}\n";
    }
    static std::string Colors(const std::string& name, const std::string& keys)
    {
        return "<GUIControl>\n{\n Name=" + name + "\n" + keys + "}\n";
    }

    LayoutScene scene;

private:
    float savedWidth_ = 0.0f;
    float savedHeight_ = 0.0f;
};

TEST_F(LayoutTest, OrientedLayoutFileAndUnsuffixedColours)
{
    PutScrambled("gamescene_v.desc", Control("portrait", "0, 0, 10, 10"));
    PutScrambled("gamescene_h.desc", Control("landscape", "0, 0, 10, 10"));
    PutScrambled("gamescene.colors", Colors("portrait", " Color={ 255, 0, 0 }\n") +
                                         Colors("landscape", " Color={ 0, 255, 0, 128 }\n"));
    Engine::FileSystem::Init();
    scene.DescNames = {"gamescene"};

    // Higher than wide selects the _v file; the landscape size below selects _h. The colour file
    // has no suffix and serves both, with each entry applied to the control of its name.
    SetScreen(768.0f, 1024.0f);
    scene.Layout(true);
    ASSERT_EQ(scene.Controls.size(), 1u);
    EXPECT_EQ(scene.Controls[0].Name, "portrait");
    EXPECT_FLOAT_EQ(scene.Controls[0].Color.g, 0.0f);

    SetScreen(1024.0f, 768.0f);
    scene.Layout(true);
    ASSERT_EQ(scene.Controls.size(), 1u);
    EXPECT_EQ(scene.Controls[0].Name, "landscape");
    EXPECT_FLOAT_EQ(scene.Controls[0].Color.g, 1.0f);
    // The fourth number is the alpha, scaled from 0 to 255 down to 0 to 1 like the other channels.
    EXPECT_NEAR(scene.Controls[0].Color.a, 128.0f / 255.0f, 1e-6f);
}

TEST_F(LayoutTest, RectsColoursAndLookups)
{
    PutScrambled("dialog.desc", Control("half", "0, 0, 768, 384") + Control("three", "1, 2, 3") +
                                    Control("twin", "0, 0, 2, 2") + Control("twin", "0, 0, 4, 4") +
                                    "<Other>\n{\n Name=ignored\n}\n" +
                                    "<GUIControl>\n{\n Name=bare\n}\n");
    PutScrambled("dialog.colors",
                 Colors("absent", " Color={ 1, 2, 3 }\n") +
                     Colors("half", " Color={ 255, 255, 255 }\n OutlineColor={ 256, 0, 255 }\n"
                                    " OutlineOffsetPctg=7.5\n") +
                     Colors("three", " Color={ 1, 2 }\n"));
    Engine::FileSystem::Init();
    scene.DescNames = {"dialog", "missing"};
    scene.Layout(true);

    // One for half, three and bare and two for the twins. The block with another tag adds none,
    // nor does the colour entry for a control that does not exist, nor the name "missing", which
    // has no file.
    ASSERT_EQ(scene.Controls.size(), 5u);
    struct Case
    {
        const char* name;
        Engine::Rect rect;
    };
    // 1024 x 768 scales by 768 / 1536.
    const Case cases[] = {
        {"half", {0.0f, 0.0f, 384.0f, 192.0f}},
        {"three", {0.0f, 0.0f, 0.0f, 0.0f}},
        {"twin", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"bare", {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        const GUIControl* control = scene.FindControl(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_FLOAT_EQ(control->Rect.x0, c.rect.x0) << c.name;
        EXPECT_FLOAT_EQ(control->Rect.y0, c.rect.y0) << c.name;
        EXPECT_FLOAT_EQ(control->Rect.x1, c.rect.x1) << c.name;
        EXPECT_FLOAT_EQ(control->Rect.y1, c.rect.y1) << c.name;
    }
    EXPECT_EQ(scene.FindControl("ignored"), nullptr);
    EXPECT_EQ(scene.GetControl("absent"), nullptr);

    const GUIControl& half = *scene.FindControl("half");
    EXPECT_FLOAT_EQ(half.OutlineColor.r, 0.0f) << "256 keeps its low 8 bits";
    EXPECT_FLOAT_EQ(half.OutlineColor.b, 1.0f);
    // The outline offset is a percentage, so it is not scaled with the screen as the rectangles
    // are.
    EXPECT_FLOAT_EQ(half.OutlineOffset, 7.5f);
    // A colour of two numbers keeps the default.
    EXPECT_FLOAT_EQ(scene.FindControl("three")->Color.r, 1.0f);
}

TEST_F(LayoutTest, SameSizeKeepsTheControlsUntilTheScreenChanges)
{
    PutScrambled("dialog.desc", Control("a", "0, 0, 1536, 1536"));
    Engine::FileSystem::Init();
    scene.DescNames = {"dialog"};
    scene.Layout(true);
    // A mark that lasts just as long as the controls are not rebuilt. It survives a layout at the
    // same size and is gone once the size has changed.
    scene.Controls[0].Name = "edited";
    scene.Layout(true);
    EXPECT_EQ(scene.Controls[0].Name, "edited");
    SetScreen(800.0f, 600.0f);
    scene.Reload();
    EXPECT_EQ(scene.Controls[0].Name, "a");
    // The factor is now 600 / 1536, so a side of 1536 becomes 600.
    EXPECT_FLOAT_EQ(scene.Controls[0].Rect.x1, 600.0f);
}

// Author-made layouts may lack the controls the code adjusts by.
TEST_F(LayoutTest, MissingBorderOrBoundsChangeNothing)
{
    scene.Controls.push_back(GUIControl{});
    scene.Controls[0].Name = "res_icon";
    scene.Controls[0].Rect = {10.0f, 10.0f, 20.0f, 20.0f};
    // With no control to measure by, the scale is a neutral 1.
    EXPECT_FLOAT_EQ(scene.GetLayoutScale(), 1.0f);
    scene.AlignResourceControls();
    EXPECT_FLOAT_EQ(scene.Controls[0].Rect.x0, 10.0f);

    int backs = 0;
    // Counts the calls to OnBack, which is how a scene asks to be closed. The counter belongs to
    // the test and is held by reference.
    struct Counting : BaseScene
    {
        explicit Counting(int& n) : BaseScene(1), count(n) {}
        bool OnBack() override { return ++count > 0; }
        int& count;
    } dialog(backs);
    // Without a border control no place counts as outside, so even a far touch closes nothing.
    dialog.CloseOnTouchOutside({5000.0f, 5000.0f});
    EXPECT_EQ(backs, 0);
    dialog.Controls.push_back(GUIControl{});
    dialog.Controls[0].Name = "rect_scene_border";
    dialog.Controls[0].Rect = {0.0f, 0.0f, 100.0f, 100.0f};
    dialog.CloseOnTouchOutside({100.0f, 100.0f});
    EXPECT_EQ(backs, 0) << "the border counts as inside";
    // Just past the right edge while the height is still inside: leaving on one axis is enough to
    // close.
    dialog.CloseOnTouchOutside({101.0f, 50.0f});
    EXPECT_EQ(backs, 1);
}

TEST_F(LayoutTest, ButtonsTakeTheirGeometryFromControlsAndOffset)
{
    PutScrambled("dialog.desc", Control("ok", "0, 0, 200, 100") +
                                    Control("ok_hl", "0, 0, 240, 120") +
                                    Control("label", "10, 10, 110, 60"));
    PutScrambled("dialog.colors", Colors("label", " Color={ 0, 0, 255 }\n"));
    Engine::FileSystem::Init();
    scene.DescNames = {"dialog"};
    scene.Layout(true);

    Button* button = nullptr;
    scene.PlaceOrCreateButton(12, button, "ok", "ok_hl", "", {5.0f, 0.0f});
    ASSERT_NE(button, nullptr);
    // The rectangle of 200 x 100 is halved to 100 x 50, which puts the centre at x 50. The offset
    // of 5 is added after scaling and gives 55. The pressed size comes from the second control,
    // whose height of 120 becomes 60.
    EXPECT_FLOAT_EQ(button->NormalCentre.x, 55.0f);
    EXPECT_FLOAT_EQ(button->NormalSize.x, 100.0f);
    EXPECT_FLOAT_EQ(button->PressedSize.y, 60.0f);
    EXPECT_EQ(button->OwnerScene, &scene);
    EXPECT_EQ(GUIButtonManager::Elements().size(), 1u);

    // Once created, the helper only re-places.
    scene.ControlsCreated = true;
    Button* same = button;
    scene.PlaceOrCreateButton(12, button, "ok", "ok_hl", "", {0.0f, 0.0f});
    EXPECT_EQ(button, same);
    // The position is worked out from the control again, so the earlier offset of 5 does not
    // linger or add up.
    EXPECT_FLOAT_EQ(button->NormalCentre.x, 50.0f);
    EXPECT_EQ(GUIButtonManager::Elements().size(), 1u);
}

// A label refers to its style controls by name, so a reload of the layout restyles it and
// leaves nothing dangling.
TEST_F(LayoutTest, LabelStyleFollowsTheReloadedLayout)
{
    PutScrambled("dialog.desc", Control("ok", "0, 0, 200, 100") + Control("label", "0, 0, 1, 1"));
    PutScrambled("dialog.colors", Colors("label", " Color={ 0, 0, 255 }\n"));
    Engine::FileSystem::Init();
    scene.DescNames = {"dialog"};
    scene.Layout(true);
    ButtonWithText* button = scene.CreateButtonWithText(12, "ok", "ok", "", {});
    scene.SetButtonLabel(button, u"OK", "label", "label", 0, {});

    // Applying a label's style writes its colours into the current font, so there has to be one
    // first.
    Engine::FontManager::Fonts.push_back(std::make_unique<Engine::Font>());
    button->ApplyLabelStyle(button->Labels[0]);
    EXPECT_FLOAT_EQ(Engine::FontManager::Current()->Color.b, 1.0f);
    EXPECT_FLOAT_EQ(Engine::FontManager::Current()->Color.r, 0.0f);

    SetScreen(800.0f, 600.0f);
    scene.Reload();
    button->ApplyLabelStyle(button->Labels[0]);
    EXPECT_FLOAT_EQ(Engine::FontManager::Current()->Color.b, 1.0f);
    // The font list is static. The next test loads its metrics into entry 0 and relies on finding
    // the list empty.
    Engine::FontManager::DeleteAll();
}

TEST(FitTextScaleTest, TextFitsBothSidesOfTheRect)
{
    Engine::FontManager::Fonts.push_back(std::make_unique<Engine::Font>());
    // A minimal font with a single glyph, character 48, which is the digit 0. The measured text
    // may therefore use no other character.
    Engine::FontManager::Fonts[0]->Load(
        "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=0\n"
        "char id=48 x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=10 page=0\n");
    Engine::FontManager::SetColor(0, Engine::ColorWhite);
    const Engine::TextSize size = Engine::FontManager::Current()->MeasureText(u"00", 1.0f);
    // A text of no size would fit any rectangle and make the checks below meaningless.
    ASSERT_GT(size.width, 0.0f);
    ASSERT_GT(size.height, 0.0f);
    struct Case
    {
        const char* what;
        Engine::Rect rect;
    };
    // The first two rows are limited by height and by width respectively. The third needs the text
    // enlarged, and the last has its corners swapped, which must still count as positive sides.
    const Case cases[] = {
        {"wide and low", {0.0f, 0.0f, 1000.0f, 5.0f}},
        {"narrow and tall", {0.0f, 0.0f, 5.0f, 1000.0f}},
        {"larger both ways", {0.0f, 0.0f, 400.0f, 300.0f}},
        {"upside down", {400.0f, 300.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        const float scale = FitTextScale(u"00", c.rect);
        const float w = std::fabs(c.rect.x1 - c.rect.x0);
        const float h = std::fabs(c.rect.y1 - c.rect.y0);
        EXPECT_LE(size.width * scale, w * 1.0001f) << c.what;
        EXPECT_LE(size.height * scale, h * 1.0001f) << c.what;
        // Fitting alone would also hold for a scale that is far too small. One side has to be
        // filled, which makes this the largest scale that fits.
        EXPECT_TRUE(std::fabs(size.width * scale - w) < 1e-3f ||
                    std::fabs(size.height * scale - h) < 1e-3f)
            << c.what;
    }
    // A rectangle without extent gives scale 0.
    EXPECT_FLOAT_EQ(FitTextScale(u"00", {}), 0.0f);
    Engine::FontManager::DeleteAll();
}

} // namespace
