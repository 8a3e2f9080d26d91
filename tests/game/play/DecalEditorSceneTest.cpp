// The decal editor in-process on a fixture layout, fixture decal pictures and a recording
// renderer, driven by touches and key codes: dragging a decal from the palette, picking decals by
// their visible part, moving, scaling, flipping, reordering, deleting, choosing a gradient and
// saving, on a portrait screen of 768 x 1024 (the layout's scale is 0.5) with cells of 100 pixels.

#include "game/profile/ProfileTestSupport.h"
#include "support/RecordingRenderer.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/PauseGameScene.h"
#include "game/play/DecalEditorScene.h"
#include "game/play/Tutorials.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/MainLoop.h"
#include "game/values/CellSize.h"
#include "game/values/ControlId.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using Engine::Point;
using Engine::Texture;

// A level that never ends by itself: the editor must not leave it.
class ShownField : public BaseField
{
public:
    bool CanPause() override { return false; }
};

std::string Control(const std::string& name, float cx, float cy, float w, float h,
                    const std::string& texture = "")
{
    std::string text = "<GUIControl>\n{\n Name=" + name + "\n";
    if (!texture.empty())
    {
        text += " Texture=" + texture + "\n";
    }
    const auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return text + " Rect={ " + n(cx - w / 2) + ", " + n(cy - h / 2) + ", " + n(cx + w / 2) + ", " +
           n(cy + h / 2) + " }\n}\n";
}

// In layout units; at the scale of 0.5 and moved so that the middle cell's centre (768, 768)
// becomes the screen centre (384, 512), everything lands 128 pixels lower than half its units.
std::string EditorLayout()
{
    std::string text;
    for (int i = 0; i < 5; ++i)
    {
        text += Control("rect_de_decal" + std::to_string(i + 1), 768.0f + (i - 2) * 240.0f, 768,
                        200, 200);
    }
    for (int i = 0; i < 3; ++i)
    {
        text += Control("rect_de_gradient" + std::to_string(i + 1), 768.0f + (i - 1) * 240.0f, 1008,
                        200, 200);
    }
    text += Control("de_scroll_left", 168, 768, 100, 100, "de_scroll_left.png");
    text += Control("de_scroll_right", 1368, 768, 100, 100, "de_scroll_right.png");
    text += Control("rect_de_gr_scroll_left", 168, 1008, 100, 100);
    text += Control("rect_de_gr_scroll_right", 1368, 1008, 100, 100);
    text += Control("de_save", 1368, 1248, 100, 100, "de_save.png");
    text += Control("de_save_hl", 1368, 1248, 100, 100, "de_save_hl.png");
    text += Control("res_probe", 100, 100, 100, 100);
    return text;
}

// The screen point of cell i of the palette, of the gradients, and of the buttons.
Point PaletteCentre(int i)
{
    return {384.0f + static_cast<float>(i - 2) * 120.0f, 512.0f};
}

Point GradientCentre(int i)
{
    return {384.0f + static_cast<float>(i - 1) * 120.0f, 632.0f};
}

const Point kPaletteLeft{84.0f, 512.0f};
const Point kPaletteRight{684.0f, 512.0f};
const Point kGradientLeft{84.0f, 632.0f};
const Point kGradientRight{684.0f, 632.0f};
const Point kSave{684.0f, 752.0f};

class DecalEditorSceneTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        Engine::TextureManager::StaticInit();
        PutScrambledData("decaleditor.desc", EditorLayout());
        Engine::Graphics::ScreenWidth = 768.0f;
        Engine::Graphics::ScreenHeight = 1024.0f;
        ComputeCellSize(768, 1024);
        CellSize = 100.0f;

        // leaf1: 200 x 100, its left half opaque and its right half clear. leaf2: 100 x 100,
        // opaque. flower1: 256 x 128, opaque.
        leaf1 = Picture("leaf1.png", 200, 100, [](int x, int) { return x < 100; });
        leaf2 = Picture("leaf2.png", 100, 100, [](int, int) { return true; });
        flower = Picture("flower1.png", 256, 128, [](int, int) { return true; });
        GameTextures::FieldDecalTextures = {leaf1, leaf2, flower};
        gradientA = Engine::TextureManager::GetOrCreate("grad_a.png");
        gradientB = Engine::TextureManager::GetOrCreate("grad_b.png");
        GameTextures::FieldGradients = {"", "grad_a.png", "grad_b.png"};

        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = 0;
        TheLevelDesc.SetFullMoves(20);
        TheField = &field;
        CurrentLevelId = {3, 0};
        SceneManager::CurrentScene = &Editor();
        SceneManager::PendingScene = nullptr;
    }

    void TearDown() override
    {
        DecalEditorScene& editor = Editor();
        editor.Leave(false);
        editor.Controls.clear();
        editor.LastScreenWidth = -1.0f;
        editor.ViewOffset = {};
        editor.PaletteStart = 0;
        editor.GradientStart = 0;
        editor.ChosenGradient = 0;
        editor.ClearPaletteItems();
        editor.GradientTextures.clear();
        ThePauseGameScene().Parent = nullptr;
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        TheField = nullptr;
        CurrentLevelId = LevelId{};
        TheLevelDesc = LevelDesc();
        GameTextures::Clear();
        Engine::TextureManager::StaticInit();
        ProfileTest::TearDown();
    }

    static DecalEditorScene& Editor() { return TheDecalEditorScene(); }

    // A resident picture with its alpha mask.
    template <typename Opaque>
    static Texture* Picture(const std::string& name, int width, int height, Opaque opaque)
    {
        Texture* texture = Engine::TextureManager::GetOrCreate(name);
        texture->imageWidth = texture->allocatedWidth = width;
        texture->imageHeight = texture->allocatedHeight = height;
        texture->glId = 1;
        texture->UpdateUV();
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] = opaque(x, y) ? 255 : 0;
            }
        }
        texture->BuildHitMask(pixels.data(), width * 4);
        return texture;
    }

    static void Touch(Point down, Point up)
    {
        Editor().OnTouchDown(down.x, down.y);
        if (up.x != down.x || up.y != down.y)
        {
            Editor().OnTouchMove(up.x, up.y);
        }
        Editor().OnTouchUp(up.x, up.y);
    }

    static void Click(Point at) { Touch(at, at); }

    // A key as the window procedure hands it on.
    static void Key(uint32_t code)
    {
        Engine::Window window;
        MainLoop::WindowProc(window, Engine::Msg::KeyDown, code, 0);
    }

    // A decal of the level, centred on the screen point, `size` cells wide and high.
    static Decal OnLevel(Texture* texture, Point centre, Point size)
    {
        Decal decal;
        decal.Place(texture != nullptr ? texture->name : "pebble1.png", centre,
                    Editor().ReferencePoint(), size);
        return decal;
    }

    static Point Centre(const Decal& decal)
    {
        return {(decal.ScreenRect.x0 + decal.ScreenRect.x1) / 2.0f,
                (decal.ScreenRect.y0 + decal.ScreenRect.y1) / 2.0f};
    }

    Engine::Testing::RendererScope renderer;
    ShownField field;
    Texture* leaf1 = nullptr;
    Texture* leaf2 = nullptr;
    Texture* flower = nullptr;
    Texture* gradientA = nullptr;
    Texture* gradientB = nullptr;
};

TEST_F(DecalEditorSceneTest, EnteringLaysThePaletteAtTheScreenCentreAndMakesTheFiveButtons)
{
    Editor().Enter();
    DecalEditorScene& editor = Editor();
    EXPECT_EQ(editor.ReferencePoint().x, 384.0f);
    EXPECT_EQ(editor.ReferencePoint().y, 512.0f);
    const Engine::Rect middle = editor.PaletteCell(2);
    EXPECT_FLOAT_EQ((middle.x0 + middle.x1) / 2.0f, 384.0f);
    EXPECT_FLOAT_EQ((middle.y0 + middle.y1) / 2.0f, 512.0f);
    // Controls named "res_" keep their place: scaled, not moved.
    const GUIControl* probe = editor.FindControl("res_probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->Rect.y0, 25.0f);

    // One record per picture, fitted to a palette cell of one cell's width keeping its aspect.
    ASSERT_EQ(editor.Palette.size(), 3u);
    EXPECT_FLOAT_EQ(editor.Palette[0].Scale.x, 1.0f);
    EXPECT_FLOAT_EQ(editor.Palette[0].Scale.y, 0.5f);
    EXPECT_FLOAT_EQ(editor.Palette[1].Scale.y, 1.0f);
    EXPECT_EQ(editor.GradientTextures, (std::vector<Texture*>{nullptr, gradientA, gradientB}));
    EXPECT_EQ(editor.ChosenGradient, 0) << "the level has no gradient: the empty entry";

    for (Button* button : {editor.SaveButton, editor.PaletteLeftButton, editor.PaletteRightButton,
                           editor.GradientLeftButton, editor.GradientRightButton})
    {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ControlId, 86);
    }
    EXPECT_FLOAT_EQ(editor.SaveButton->NormalCentre.x, kSave.x);
    EXPECT_FLOAT_EQ(editor.SaveButton->NormalCentre.y, kSave.y);
    EXPECT_EQ(editor.GradientLeftButton->NormalTexture,
              editor.FindControl("de_scroll_left")->Texture);

    // The board is shown, not played: a level that is over goes nowhere.
    editor.Update();
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
}

// The level's tutorial, started by the game scene's Enter, is gone once the editor is in: a step
// moved on afterwards books no tutorial of the level as done.
TEST_F(DecalEditorSceneTest, EnteringLeavesNoTutorialRunning)
{
    Tutorials::Parse(Engine::DescNode("Tutorial1={ text }\nTutorial2={ text }\n"));
    Editor().Enter();
    EXPECT_FALSE(Tutorials::HasCurrentStep());
    EXPECT_TRUE(Tutorials::Steps().empty());
    EXPECT_EQ(Tutorials::RunningLevel().number, -1);
    Tutorials::NextStep();
    EXPECT_FALSE(Tutorials::IsCompleted(CurrentLevelId));
}

TEST_F(DecalEditorSceneTest, APaletteItemDroppedOnThePaletteAddsNothingAndOnTheLevelAddsADecal)
{
    Editor().Enter();
    // Pressed and released over its own palette square.
    Touch(PaletteCentre(0), {PaletteCentre(0).x + 30.0f, PaletteCentre(0).y + 20.0f});
    EXPECT_TRUE(TheLevelDesc.Decals.empty());
    // Released over another item's square: still the palette.
    Touch(PaletteCentre(0), PaletteCentre(1));
    EXPECT_TRUE(TheLevelDesc.Decals.empty());
    EXPECT_EQ(Editor().PressedSlot, -1);

    // Dragged onto the level: 200 x 100 pixels of picture make 200/256 x 100/256 cells.
    Touch(PaletteCentre(0), {384.0f, 200.0f});
    ASSERT_EQ(TheLevelDesc.Decals.size(), 1u);
    const Decal& leaf = TheLevelDesc.Decals[0];
    EXPECT_EQ(leaf.Name, "leaf1.png");
    EXPECT_EQ(leaf.Texture, leaf1);
    EXPECT_FLOAT_EQ(leaf.Scale.x, 200.0f / 256.0f);
    EXPECT_FLOAT_EQ(leaf.Scale.y, 100.0f / 256.0f);
    EXPECT_FLOAT_EQ(leaf.Pos.x, 0.0f);
    EXPECT_FLOAT_EQ(leaf.Pos.y, -3.12f);

    // The palette scrolled by one: cell 0 shows the second picture, and the new one lies on top.
    Click(kPaletteRight);
    Touch(PaletteCentre(0), {200.0f, 150.0f});
    ASSERT_EQ(TheLevelDesc.Decals.size(), 2u);
    EXPECT_EQ(TheLevelDesc.Decals[1].Texture, leaf2);

    // No more than the decoration file gives back.
    TheLevelDesc.Decals.resize(LevelDesc::kMaxDecals);
    Touch(PaletteCentre(0), {200.0f, 150.0f});
    EXPECT_EQ(TheLevelDesc.Decals.size(), LevelDesc::kMaxDecals);
}

TEST_F(DecalEditorSceneTest, TheScrollButtonsWrapRoundThePicturesAndTheGradients)
{
    Editor().Enter();
    Click(kPaletteLeft);
    EXPECT_EQ(Editor().PaletteStart, 2);
    Click(kPaletteRight);
    Click(kPaletteRight);
    EXPECT_EQ(Editor().PaletteStart, 1);
    Click(kGradientLeft);
    EXPECT_EQ(Editor().GradientStart, 2);
    Click(kGradientRight);
    EXPECT_EQ(Editor().GradientStart, 0);
    EXPECT_TRUE(TheLevelDesc.Decals.empty()) << "a button press is no drop";
}

TEST_F(DecalEditorSceneTest, AClickPicksTheTopmostDecalThatIsOpaqueUnderThePoint)
{
    Editor().Enter();
    const Point spot{384.0f, 200.0f};
    TheLevelDesc.Decals = {OnLevel(leaf2, spot, {1.0f, 1.0f}), OnLevel(leaf1, spot, {1.0f, 1.0f}),
                           OnLevel(nullptr, spot, {2.0f, 2.0f})};
    ASSERT_EQ(TheLevelDesc.Decals[2].Texture, nullptr);

    // The top one has no picture; the next one is clear on its right half.
    const struct
    {
        Point at;
        int selected;
    } cases[] = {
        {{360.0f, 200.0f}, 1},  // the opaque half of leaf1
        {{410.0f, 200.0f}, 0},  // leaf1's clear half: leaf2 below it
        {{384.0f, 260.0f}, -1}, // only the decal without a picture lies there
    };
    for (const auto& c : cases)
    {
        Editor().OnTouchDown(c.at.x, c.at.y);
        EXPECT_EQ(Editor().SelectedDecal, c.selected) << c.at.x << ", " << c.at.y;
        Editor().OnTouchUp(c.at.x, c.at.y);
    }

    // Dragged by the point it was picked at.
    Editor().OnTouchDown(360.0f, 200.0f);
    Editor().OnTouchMove(370.0f, 260.0f);
    Editor().OnTouchUp(370.0f, 260.0f);
    const Decal& moved = TheLevelDesc.Decals[1];
    EXPECT_FLOAT_EQ(Centre(moved).x, 394.0f);
    EXPECT_FLOAT_EQ(Centre(moved).y, 260.0f);
    EXPECT_FLOAT_EQ(moved.Pos.x, 0.1f);
    EXPECT_FLOAT_EQ(moved.Pos.y, -2.52f);
}

TEST_F(DecalEditorSceneTest, KeysScaleFlipReorderAndDeleteTheSelectedDecal)
{
    Editor().Enter();
    TheLevelDesc.Decals = {OnLevel(leaf2, {200.0f, 200.0f}, {1.0f, 1.0f}),
                           OnLevel(leaf2, {400.0f, 200.0f}, {1.0f, 1.0f}),
                           OnLevel(leaf2, {600.0f, 200.0f}, {0.2f, 0.1f})};
    const std::string names[] = {"a", "b", "c"};
    for (size_t i = 0; i < 3; ++i)
    {
        TheLevelDesc.Decals[i].Name = names[i] + ".png";
    }
    const auto order = []
    {
        std::string text;
        for (const Decal& decal : TheLevelDesc.Decals)
        {
            text += decal.Name.substr(0, 1);
        }
        return text;
    };

    // Without a selection the keys change nothing.
    for (uint32_t key : {Engine::VKey::Delete, uint32_t{'Q'}, uint32_t{'F'}, uint32_t{'W'}})
    {
        Key(key);
    }
    EXPECT_EQ(order(), "abc");
    EXPECT_FLOAT_EQ(TheLevelDesc.Decals[2].Scale.x, 0.2f);

    // Scaling keeps the aspect and the centre, and stops at a tenth of a cell.
    Editor().OnTouchDown(600.0f, 200.0f);
    Editor().OnTouchUp(600.0f, 200.0f);
    ASSERT_EQ(Editor().SelectedDecal, 2);
    Key('Q');
    EXPECT_FLOAT_EQ(TheLevelDesc.Decals[2].Scale.x, 0.25f);
    EXPECT_FLOAT_EQ(TheLevelDesc.Decals[2].Scale.y, 0.125f);
    for (int i = 0; i < 4; ++i)
    {
        Key('A');
    }
    EXPECT_FLOAT_EQ(TheLevelDesc.Decals[2].Scale.x, 0.1f);
    EXPECT_NEAR(TheLevelDesc.Decals[2].Scale.y, 0.05f, 1e-5);
    EXPECT_NEAR(Centre(TheLevelDesc.Decals[2]).x, 600.0f, 1e-3);
    EXPECT_NEAR(Centre(TheLevelDesc.Decals[2]).y, 200.0f, 1e-3);

    Key('F');
    EXPECT_TRUE(TheLevelDesc.Decals[2].FlipX);

    // W on the top decal wraps to the bottom; S on the bottom one wraps to the top.
    Key('W');
    EXPECT_EQ(order(), "cba");
    EXPECT_EQ(Editor().SelectedDecal, 0);
    Key('S');
    EXPECT_EQ(order(), "abc");
    EXPECT_EQ(Editor().SelectedDecal, 2);
    Key('S');
    EXPECT_EQ(order(), "acb");
    EXPECT_EQ(Editor().SelectedDecal, 1);

    Key(Engine::VKey::Delete);
    EXPECT_EQ(order(), "ab");
    EXPECT_EQ(Editor().SelectedDecal, -1);

    // A decal read with no width grows to the floor and keeps a finite height.
    Editor().OnTouchDown(200.0f, 200.0f);
    Editor().OnTouchUp(200.0f, 200.0f);
    ASSERT_EQ(Editor().SelectedDecal, 0);
    TheLevelDesc.Decals[0].Scale = {0.0f, 1.0f};
    Key('Q');
    EXPECT_FLOAT_EQ(TheLevelDesc.Decals[0].Scale.x, 0.1f);
    EXPECT_FLOAT_EQ(TheLevelDesc.Decals[0].Scale.y, 1.0f);
}

TEST_F(DecalEditorSceneTest, ArrowKeysMoveThePalettesAndTheButtonsFollow)
{
    Editor().Enter();
    Key(Engine::VKey::Right);
    Key(Engine::VKey::Right);
    Key(Engine::VKey::Up);
    EXPECT_FLOAT_EQ(Editor().ViewOffset.x, 40.0f);
    EXPECT_FLOAT_EQ(Editor().ViewOffset.y, -20.0f);
    Editor().Update();
    EXPECT_FLOAT_EQ(Editor().SaveButton->NormalCentre.x, kSave.x + 40.0f);
    EXPECT_FLOAT_EQ(Editor().SaveButton->NormalCentre.y, kSave.y - 20.0f);
    const Engine::Rect cell = Editor().GradientCell(0);
    EXPECT_FLOAT_EQ((cell.x0 + cell.x1) / 2.0f, GradientCentre(0).x + 40.0f);

    // A dialog over the editor: its controls are left where they are.
    ThePauseGameScene().Parent = &Editor();
    SceneManager::CurrentScene = &ThePauseGameScene();
    Editor().ViewOffset = {};
    Editor().CreateControls();
    EXPECT_FLOAT_EQ(Editor().SaveButton->NormalCentre.x, kSave.x + 40.0f);
    SceneManager::CurrentScene = &Editor();
}

TEST_F(DecalEditorSceneTest, TheChosenGradientAndTheDecalsAreSavedAndReadBack)
{
    Editor().Enter();
    Touch(PaletteCentre(0), {384.0f, 200.0f});
    Touch(PaletteCentre(2), {180.0f, 820.0f});
    Editor().OnTouchDown(180.0f, 820.0f);
    Editor().OnTouchUp(180.0f, 820.0f);
    Key('F');
    // The second gradient cell shows the first named gradient.
    Click(GradientCentre(1));
    EXPECT_EQ(TheLevelDesc.GradientTexture, gradientA);
    EXPECT_EQ(Editor().ChosenGradient, 1);
    const std::vector<Decal> placed = TheLevelDesc.Decals;
    ASSERT_EQ(placed.size(), 2u);

    Click(kSave);
    std::string saved = Get("data/levels/level003.lvl_d");
    Engine::ScrambleBytes(saved);
    EXPECT_EQ(saved.substr(0, saved.find('\n')), "Gradient=grad_a.png");

    TheLevelDesc.Decals.clear();
    TheLevelDesc.GradientTexture = nullptr;
    Engine::FileSystem::Init();
    TheLevelDesc.LoadDecals("level003.lvl");
    EXPECT_EQ(TheLevelDesc.GradientTexture, gradientA);
    ASSERT_EQ(TheLevelDesc.Decals.size(), placed.size());
    for (size_t i = 0; i < placed.size(); ++i)
    {
        const Decal& back = TheLevelDesc.Decals[i];
        EXPECT_EQ(back.Name, placed[i].Name) << i;
        EXPECT_EQ(back.Texture, placed[i].Texture) << i;
        EXPECT_EQ(back.FlipX, placed[i].FlipX) << i;
        // Two decimals in the file.
        EXPECT_NEAR(back.Pos.x, placed[i].Pos.x, 0.005) << i;
        EXPECT_NEAR(back.Pos.y, placed[i].Pos.y, 0.005) << i;
        EXPECT_NEAR(back.Scale.x, placed[i].Scale.x, 0.005) << i;
        EXPECT_NEAR(back.Scale.y, placed[i].Scale.y, 0.005) << i;
    }
    EXPECT_TRUE(TheLevelDesc.Decals[1].FlipX);

    // The empty entry takes the gradient away again.
    Click(GradientCentre(0));
    EXPECT_EQ(TheLevelDesc.GradientTexture, nullptr);
    Click(kSave);
    saved = Get("data/levels/level003.lvl_d");
    Engine::ScrambleBytes(saved);
    EXPECT_EQ(saved.find("Gradient"), std::string::npos);
}

TEST_F(DecalEditorSceneTest, WithoutPicturesOrGradientsNothingChanges)
{
    GameTextures::FieldDecalTextures.clear();
    GameTextures::FieldGradients.clear();
    Editor().Enter();
    EXPECT_TRUE(Editor().Palette.empty());
    renderer.renderer.draws.clear();
    Editor().DrawPalette();
    EXPECT_TRUE(renderer.renderer.draws.empty());

    Touch(PaletteCentre(0), {384.0f, 200.0f});
    Click(kPaletteRight);
    Click(kGradientLeft);
    Click(GradientCentre(1));
    EXPECT_TRUE(TheLevelDesc.Decals.empty());
    EXPECT_EQ(Editor().PaletteStart, 0);
    EXPECT_EQ(Editor().GradientStart, 0);
    EXPECT_EQ(TheLevelDesc.GradientTexture, nullptr);
}

TEST_F(DecalEditorSceneTest, ADecalBlockReadsBackAndAPairOfThreeNumbersIsIgnored)
{
    Decal origin;
    origin.Place("leaf2.png", Editor().ReferencePoint(), Editor().ReferencePoint(), {1.0f, 1.0f});
    Engine::DescWriter writer;
    origin.Write(writer);
    EXPECT_EQ(writer.Text(), "Name=leaf2.png\nPos={ 0, 0 }\nScale={ 1, 1 }\nFlipX=0\n");

    const struct
    {
        const char* block;
        Point pos;
        Point scale;
        bool flip;
    } cases[] = {
        {"Name=leaf2.png\nPos={ 0, 0 }\nScale={ 1, 1 }\nFlipX=0\n", {0, 0}, {1, 1}, false},
        {"Name=leaf2.png\nPos={ 1, 2, 3 }\nScale={ 2 }\nFlipX=1\n", {5, 6}, {7, 8}, true},
        {"Name=leaf2.png\n", {5, 6}, {7, 8}, false},
    };
    for (const auto& c : cases)
    {
        Decal decal;
        decal.Pos = {5, 6};
        decal.Scale = {7, 8};
        decal.Read(Engine::DescNode(std::string(c.block)));
        EXPECT_FLOAT_EQ(decal.Pos.x, c.pos.x) << c.block;
        EXPECT_FLOAT_EQ(decal.Pos.y, c.pos.y) << c.block;
        EXPECT_FLOAT_EQ(decal.Scale.x, c.scale.x) << c.block;
        EXPECT_FLOAT_EQ(decal.Scale.y, c.scale.y) << c.block;
        EXPECT_EQ(decal.FlipX, c.flip) << c.block;
        EXPECT_EQ(decal.Texture, leaf2) << c.block;
    }
}

} // namespace
