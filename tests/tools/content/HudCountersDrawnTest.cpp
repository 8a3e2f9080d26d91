// The HUD's counters as they are drawn: every glyph quad of the moves, the time and the score,
// outline and shadow included, on the shipped fonts and layouts, must stand on the cream box of
// the mount picture under it, a margin away from the box's rim, in portrait and landscape. A chain
// task's count stands in its goal slot, in the HUD and on the level's start panel, as a chip
// task's count does and clear of every other slot. A tutorial's gift of diamonds lands on the
// moves panel's diamond.

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Image/PngDecoder.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/GoalPanel.h"
#include "game/board/LevelDesc.h"
#include "game/play/GameScene.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/ScoreControl.h"
#include "game/values/DescFile.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Content
{
namespace
{

using Engine::Graphics;
using Testing::BuiltData;

// The recording renderer that also keeps each triangle list with the texture it was drawn with:
// the glyph batches come as triangle lists, six corners a quad.
class TextureRecorder : public Engine::Testing::RecordingRenderer
{
public:
    struct Triangles
    {
        Engine::Texture* texture;
        std::vector<Engine::Vertex> vertices;
    };

    void SetTexture(Engine::Texture* texture) override
    {
        current = texture;
        RecordingRenderer::SetTexture(texture);
    }
    void DrawTriangles(const Engine::Vertex* vertices, int count, int shader) override
    {
        RecordingRenderer::DrawTriangles(vertices, count, shader);
        triangles.push_back({current, std::vector<Engine::Vertex>(vertices, vertices + count)});
    }

    Engine::Texture* current = nullptr;
    std::vector<Triangles> triangles;
};

// A mount picture over its screen rect: whether a screen point lies on its box.
struct Mount
{
    Engine::Image picture;
    Engine::Rect rect;

    // The texel under the point, clamped to the picture.
    const uint8_t* TexelAt(float x, float y) const
    {
        const auto at = [](float v, float from, float to, int size)
        { return std::clamp(static_cast<int>((v - from) / (to - from) * size), 0, size - 1); };
        const int tx = at(x, rect.x0, rect.x1, picture.width);
        const int ty = at(y, rect.y0, rect.y1, picture.height);
        return &picture.rgba[(static_cast<size_t>(ty) * picture.width + tx) * 4];
    }

    // Every texel under the screen rect grown by margin texels has the box's colour, the
    // colour at the picture's centre; the rim around the box is darker, its outside clear.
    bool BoxHolds(const Engine::Rect& r, float margin) const
    {
        const uint8_t* fill = TexelAt((rect.x0 + rect.x1) / 2, (rect.y0 + rect.y1) / 2);
        const float sx = (rect.x1 - rect.x0) / static_cast<float>(picture.width);
        const float sy = (rect.y1 - rect.y0) / static_cast<float>(picture.height);
        for (float y = r.y0 - margin * sy; y <= r.y1 + margin * sy; y += sy / 2)
        {
            for (float x = r.x0 - margin * sx; x <= r.x1 + margin * sx; x += sx / 2)
            {
                if (!std::equal(fill, fill + 4, TexelAt(x, y)))
                {
                    return false;
                }
            }
        }
        return true;
    }
};

struct Screen
{
    float width;
    float height;
};

// Both portrait shapes the counters crowded, and landscape ones.
constexpr Screen kScreens[] = {{540, 960}, {768, 1024}, {1080, 1920}, {1024, 768}, {1920, 1080}};
// Two texels of the mount picture between the drawn counter and the box's rim.
constexpr float kMarginTexels = 2.0f;

std::string Where(const Screen& s)
{
    return std::to_string(static_cast<int>(s.width)) + "x" +
           std::to_string(static_cast<int>(s.height)) + " ";
}

class HudCountersDrawnTest : public Testing::BuiltDataTest
{
protected:
    void SetUp() override
    {
        BuiltDataTest::SetUp();
        previous_ = Engine::TheRenderer;
        Engine::TheRenderer = &renderer;
        Graphics::StaticInit();
        Engine::FileSystem::Init();
        Engine::TextureManager::StaticInit();
        Engine::TextureManager::RegisterAllImages();
        std::vector<std::string> fonts;
        Engine::DescNode(ReadScrambledText("fonts.desc")).GetStringList("Fonts", fonts);
        ASSERT_EQ(fonts.size(), 4u);
        Engine::FontManager::LoadFonts(fonts);
        Engine::StringTable::Load("strings.txt");
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = LevelMode::Score;
        TheLevelDesc.ScoreEnabled = true;
    }

    void TearDown() override
    {
        ForgetButtons(TheGameScene());
        TheLevelDesc = LevelDesc();
        Engine::StringTable::Clear();
        Engine::FontManager::DeleteAll();
        Graphics::StaticInit();
        Engine::TheRenderer = previous_;
        BuiltDataTest::TearDown();
    }

    static void ForgetButtons(GameScene& scene)
    {
        GUIButtonManager::DestroyAll();
        scene.ForgetControls();
        scene.ControlsCreated = false;
        scene.Controls.clear();
    }

    // The scene laid out on the screen with fresh buttons and score, as a level starts.
    static GameScene& OnScreen(const Screen& screen)
    {
        Graphics::ScreenWidth = screen.width;
        Graphics::ScreenHeight = screen.height;
        GameScene& scene = TheGameScene();
        ForgetButtons(scene);
        scene.Layout(true);
        scene.CreateControls();
        scene.UpdateLayoutOffset();
        return scene;
    }

    Mount MountOf(GameScene& scene, const std::string& name)
    {
        Mount mount;
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(Root / "data" / "textures" / (name + ".png"), bytes)) << name;
        EXPECT_TRUE(Engine::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                      mount.picture))
            << name;
        mount.rect = scene.HudRect(name);
        return mount;
    }

    // The screen rect of every glyph quad drawn since the last call.
    std::vector<Engine::Rect> TakeGlyphQuads()
    {
        std::vector<Engine::Texture*> pages;
        for (const auto& font : Engine::FontManager::Fonts)
        {
            pages.insert(pages.end(), font->Pages.begin(), font->Pages.end());
        }
        std::vector<Engine::Rect> quads;
        for (const TextureRecorder::Triangles& draw : renderer.triangles)
        {
            if (std::find(pages.begin(), pages.end(), draw.texture) == pages.end())
            {
                continue;
            }
            const std::vector<Engine::Vertex>& v = draw.vertices;
            for (size_t q = 0; q + 6 <= v.size(); q += 6)
            {
                Engine::Rect r{v[q].x, v[q].y, v[q].x, v[q].y};
                for (size_t k = q; k < q + 6; ++k)
                {
                    r = {std::min(r.x0, v[k].x), std::min(r.y0, v[k].y), std::max(r.x1, v[k].x),
                         std::max(r.y1, v[k].y)};
                }
                quads.push_back(r);
            }
        }
        renderer.triangles.clear();
        return quads;
    }

    void ExpectOnTheBox(const std::vector<Engine::Rect>& quads, const Mount& mount,
                        const std::string& what)
    {
        ASSERT_FALSE(quads.empty()) << what << ": nothing drawn";
        for (const Engine::Rect& quad : quads)
        {
            EXPECT_TRUE(mount.BoxHolds(quad, kMarginTexels))
                << what << ": a glyph at (" << quad.x0 << ", " << quad.y0 << ")-(" << quad.x1
                << ", " << quad.y1 << ") reaches the rim of its box (" << mount.rect.x0 << ", "
                << mount.rect.y0 << ")-(" << mount.rect.x1 << ", " << mount.rect.y1 << ")";
        }
    }

    TextureRecorder renderer;

private:
    Engine::Renderer* previous_ = nullptr;
};

// One test, so that the data, the fonts and the pictures are made once for it.
TEST_F(HudCountersDrawnTest, TheMovesTheTimeAndTheScoreStandInsideTheirBoxes)
{
    struct Counter
    {
        const char* what;
        int32_t movesLeft;
        float fullTime;
    };
    const Counter counters[] = {
        {"one move", 1, 0.0f},
        {"88 moves", 88, 0.0f},
        {"120 moves, wider than the sample", 120, 0.0f},
        {"1000 moves, the most a limit counts", 1000, 0.0f},
        {"08:48 left", 0, 528.0f},
        {"00:00 left", 0, 0.1f},
    };
    for (const Screen& screen : kScreens)
    {
        // The moves are fitted by the sample "00" whatever their count: three and four digits
        // stand as tall as two, so their box leaves them room.
        float twoDigits = 0.0f;
        for (const Counter& counter : counters)
        {
            const std::string what = Where(screen) + counter.what;
            TheLevelDesc.SetFullMoves(counter.movesLeft);
            TheLevelDesc.SetFullTime(counter.fullTime);
            GameScene& scene = OnScreen(screen);
            const Mount mount = MountOf(scene, "tp_mount");
            TakeGlyphQuads();
            scene.DrawMovesTimePanel();
            const std::vector<Engine::Rect> quads = TakeGlyphQuads();
            ExpectOnTheBox(quads, mount, what);
            if (counter.movesLeft >= 88)
            {
                float height = 0.0f;
                for (const Engine::Rect& quad : quads)
                {
                    height = std::max(height, quad.y1 - quad.y0);
                }
                twoDigits = counter.movesLeft == 88 ? height : twoDigits;
                EXPECT_NEAR(height, twoDigits, 0.01f) << what << ": at the size of two digits";
            }
        }
        for (const int32_t score : {7, 40, 888888, 999990, 101010})
        {
            const std::string what = Where(screen) + "score " + std::to_string(score);
            TheLevelDesc.Score = score;
            GameScene& scene = OnScreen(screen);
            ASSERT_NE(scene.Score, nullptr) << what;
            // The rolls settle within a second.
            scene.Score->SetValue(score);
            for (int frame = 0; frame < 60; ++frame)
            {
                scene.Score->Advance(20.0f);
            }
            const Mount mount = MountOf(scene, "score_mount");
            TakeGlyphQuads();
            scene.Score->Draw();
            const std::vector<Engine::Rect> quads = TakeGlyphQuads();
            ExpectOnTheBox(quads, mount, what);
            // A digit, its outline and the outline's shadow.
            EXPECT_EQ(quads.size(), 3 * std::to_string(score).size()) << what;
        }
    }
}

// A tutorial's gift of diamonds lands on the game scene's own "rect_diamond_to_interface" in a
// level, which shows no diamonds counter: in every shape it stands on the diamond the moves panel
// carries, never on an empty corner of the screen.
TEST_F(HudCountersDrawnTest, TheGiftOfDiamondsLandsOnTheMovesPanelsDiamond)
{
    for (const Screen& screen : kScreens)
    {
        GameScene& scene = OnScreen(screen);
        const Mount panel = MountOf(scene, "tp_mount");
        const Engine::Rect target =
            scene.GetControlRectIn(ResourceBar::kDiamondToInterface, nullptr, {});
        ASSERT_GT(target.x1 - target.x0, 0.0f) << Where(screen);
        const float x = (target.x0 + target.x1) / 2.0f;
        const float y = (target.y0 + target.y1) / 2.0f;
        EXPECT_TRUE(x > panel.rect.x0 && x < panel.rect.x1 && y > panel.rect.y0 &&
                    y < panel.rect.y1)
            << Where(screen) << "on the panel";
        const uint8_t* texel = panel.TexelAt(x, y);
        EXPECT_GT(texel[2], texel[0] + 60) << Where(screen) << "on the panel's blue diamond";
    }
}

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer)
{
    return inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 &&
           inner.y1 <= outer.y1;
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The rect around all quads.
Engine::Rect Around(const std::vector<Engine::Rect>& quads)
{
    Engine::Rect r = quads.front();
    for (const Engine::Rect& q : quads)
    {
        r = {std::min(r.x0, q.x0), std::min(r.y0, q.y0), std::max(r.x1, q.x1),
             std::max(r.y1, q.y1)};
    }
    return r;
}

// Each goal of a chain level drawn alone in its slot of the panel: its count's glyphs, outline
// included, stand in the slot's counter rect grown by a fifth of its height (the outline's
// reach), touch no icon and no other counter, and are the glyphs of the same count on a chip
// level: the bare number, at the counts' size.
TEST_F(HudCountersDrawnTest, AChainTasksCountStandsInItsGoalSlot)
{
    const Engine::Color tint[4] = {Engine::ColorWhite, Engine::ColorWhite, Engine::ColorWhite,
                                   Engine::ColorWhite};
    const int32_t lengths[] = {5, 12};
    for (const Screen& screen : kScreens)
    {
        GameScene& scene = OnScreen(screen);
        TheLevelDesc.Mode = LevelMode::Chains;
        TheLevelDesc.TasksToShow = 4;
        scene.LayoutGoals();
        scene.LayoutLevelStartGoals(nullptr, {screen.width / 2, screen.height / 2});
        const struct
        {
            const char* name;
            const GoalPanel& panel;
        } panels[] = {{"HUD", scene.HudGoals}, {"start panel", scene.LevelStartGoals}};
        for (const auto& entry : panels)
        {
            const GoalPanel& panel = entry.panel;
            ASSERT_EQ(panel.CounterRects.size(), 4u) << Where(screen) << entry.name;
            for (size_t slot = 0; slot < panel.CounterRects.size(); ++slot)
            {
                const Engine::Rect counter = panel.CounterRects[slot];
                const float reach = (counter.y1 - counter.y0) * 0.2f;
                const Engine::Rect allowed{counter.x0 - reach, counter.y0 - reach,
                                           counter.x1 + reach, counter.y1 + reach};
                // Four goals, so that the start panel keeps its slots in place; only this one is
                // unmet.
                TheLevelDesc.Goals.Clear();
                for (size_t k = 0; k < panel.CounterRects.size(); ++k)
                {
                    TheLevelDesc.Goals.AddGoal(0, 0, 1, "goal_chain1");
                }
                for (const int32_t length : lengths)
                {
                    const std::string what = Where(screen) + entry.name + " slot " +
                                             std::to_string(slot + 1) + " length " +
                                             std::to_string(length);
                    TheLevelDesc.Goals.Items[slot].GoalTarget = length;
                    // The same count on a chip level first: what the chain's count must be.
                    TheLevelDesc.Mode = LevelMode::Chips;
                    TakeGlyphQuads();
                    panel.Draw(tint);
                    const std::vector<Engine::Rect> count = TakeGlyphQuads();
                    ASSERT_FALSE(count.empty()) << what;
                    TheLevelDesc.Mode = LevelMode::Chains;
                    panel.Draw(tint);
                    const std::vector<Engine::Rect> quads = TakeGlyphQuads();
                    ASSERT_EQ(quads.size(), count.size()) << what << ": the bare number";
                    for (size_t q = 0; q < quads.size(); ++q)
                    {
                        const Engine::Rect& quad = quads[q];
                        EXPECT_TRUE(Inside(quad, allowed))
                            << what << ": a glyph at (" << quad.x0 << ", " << quad.y0 << ")-("
                            << quad.x1 << ", " << quad.y1 << ") leaves the counter (" << counter.x0
                            << ", " << counter.y0 << ")-(" << counter.x1 << ", " << counter.y1
                            << ")";
                        EXPECT_NEAR(quad.x0, count[q].x0, 0.01f) << what;
                        EXPECT_NEAR(quad.y1 - quad.y0, count[q].y1 - count[q].y0, 0.01f) << what;
                    }
                    const Engine::Rect number = Around(quads);
                    for (size_t other = 0; other < panel.IconRects.size(); ++other)
                    {
                        EXPECT_FALSE(Overlap(number, panel.IconRects[other]))
                            << what << " reaches the icon of slot " << other + 1;
                        if (other != slot)
                        {
                            EXPECT_FALSE(Overlap(number, panel.CounterRects[other]))
                                << what << " reaches the counter of slot " << other + 1;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace Content
