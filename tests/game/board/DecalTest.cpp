// A level's decals on a recording renderer: one quad each with its texture's part of the page,
// mirrored with FlipX, whether drawn alone or batched; the level batches runs of decals that share
// an atlas page and lets the others draw themselves.

#include "support/FileSystemTest.h"
#include "support/RecordingRenderer.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/Decal.h"
#include "game/board/LevelDesc.h"
#include "game/scenes/GameTextures.h"
#include "game/values/CellSize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Engine::Texture;

// Builds the text of an atlas description whose page picture is the atlas name plus ".png". The
// sprite blocks go after the closed header block, not inside it.
std::string Atlas(const std::string& name, const std::string& sprites)
{
    return "<TextureAtlas>\n{\n   Name=" + name + "\n   Texture=" + name + ".png\n}\n" + sprites;
}

// Offsets and sizes are in pixels of the page. They become texture coordinates only after the page
// has a size, which SetUp sets by hand.
std::string Sprite(const std::string& name, int x, int y, int w, int h)
{
    return "<Sprite>\n{\n   Texture=" + name + "\n   OffsetX=" + std::to_string(x) +
           "\n   OffsetY=" + std::to_string(y) + "\n   Width=" + std::to_string(w) +
           "\n   Height=" + std::to_string(h) + "\n}\n";
}

class DecalTest : public Engine::Testing::FileSystemTest
{
protected:
    // The order matters: the atlas texts are written first, then the file system starts, then the
    // atlases are rebuilt from them by bare file name. The sprites can be looked up by name only
    // after that.
    void SetUp() override
    {
        FileSystemTest::SetUp();
        Engine::TextureManager::StaticInit();
        // Two pages: "leaves" with two sprites side by side, "flowers" with one.
        Put("data/leaves.atlas", Atlas("leaves", Sprite("leaf1.png", 0, 0, 256, 256) +
                                                     Sprite("leaf2.png", 256, 0, 256, 256)));
        Put("data/flowers.atlas", Atlas("flowers", Sprite("flower1.png", 0, 0, 128, 128)));
        Engine::FileSystem::Init();
        Engine::TextureManager::RebuildAtlases({"leaves.atlas", "flowers.atlas"}, "", "");
        for (const auto& atlas : Engine::TextureManager::Atlases())
        {
            // Resident pages of 512 x 512, so that binding a sprite loads nothing.
            atlas->page = Engine::TextureManager::GetOrCreate(atlas->pageName);
            // Leaf2 starts at pixel 256 of a 512 pixel page and is 256 wide, so it covers u 0.5 to
            // 1 and v 0 to 0.5. The tests below expect these numbers.
            atlas->page->imageWidth = atlas->page->allocatedWidth = 512;
            atlas->page->imageHeight = atlas->page->allocatedHeight = 512;
            atlas->page->glId = 7;
            // The sprite coordinates depend on the page size, so they are worked out again once
            // the size is set.
            atlas->UpdateSpriteUVs();
        }
        leaf1 = Engine::TextureManager::FindTexture("leaf1.png");
        leaf2 = Engine::TextureManager::FindTexture("leaf2.png");
        flower = Engine::TextureManager::FindTexture("flower1.png");
        // A loose picture of 100 x 50 on a padded 128 x 64 texture.
        stone = Engine::TextureManager::GetOrCreate("stone1.png");
        // The picture fills only part of its texture, so its right edge is at u 100/128 and its
        // bottom edge at v 50/64, not at 1.
        stone->imageWidth = 100;
        stone->imageHeight = 50;
        stone->allocatedWidth = 128;
        stone->allocatedHeight = 64;
        stone->glId = 3;
        stone->UpdateUV();
        // This is the list in which Decal::Place looks a picture up by its stem.
        GameTextures::FieldDecalTextures = {leaf1, leaf2, flower, stone};
        CellSize = 100.0f;
    }

    // The game's texture list still points at the textures made in SetUp, so it is emptied before
    // the texture manager starts over.
    void TearDown() override
    {
        GameTextures::Clear();
        Engine::TextureManager::StaticInit();
        FileSystemTest::TearDown();
    }

    // Fills in a decal directly, without Place, so the screen rectangle is known exactly: 40 wide
    // and 20 high, from y 10 to 30. A null texture is allowed and stands for a decal whose picture
    // was not found.
    static Decal At(Texture* texture, float x0, bool flip = false)
    {
        Decal decal;
        decal.Name = texture != nullptr ? texture->name : "missing1";
        decal.Texture = texture;
        decal.FlipX = flip;
        decal.ScreenRect = {x0, 10.0f, x0 + 40.0f, 30.0f};
        return decal;
    }

    Engine::Testing::RecordingRenderer& R() { return scope.renderer; }

    // As a member, the recording renderer exists before SetUp runs and outlives TearDown, so the
    // texture calls made there have a renderer as well.
    Engine::Testing::RendererScope scope;
    Texture* leaf1 = nullptr;
    Texture* leaf2 = nullptr;
    Texture* flower = nullptr;
    Texture* stone = nullptr;
};

TEST_F(DecalTest, DrawAndBatchTakeTheTexturesPartOfThePageMirroredByFlipX)
{
    const struct
    {
        const char* name;
        bool atlas;
        bool flip;
        float left;
        float right;
        float top;
        float bottom;
    } cases[] = {
        {"loose", false, false, 0.0f, 100.0f / 128.0f, 0.0f, 50.0f / 64.0f},
        {"loose mirrored", false, true, 100.0f / 128.0f, 0.0f, 0.0f, 50.0f / 64.0f},
        {"sprite", true, false, 0.5f, 1.0f, 0.0f, 0.5f},
        {"sprite mirrored", true, true, 1.0f, 0.5f, 0.0f, 0.5f},
    };
    for (const auto& c : cases)
    {
        const Decal decal = At(c.atlas ? leaf2 : stone, 0.0f, c.flip);
        // The recorder keeps adding draws, so it is emptied for each case to make draws[0] the
        // strip of this decal.
        R().draws.clear();
        decal.Draw();
        ASSERT_EQ(R().draws.size(), 1u) << c.name;
        const auto& strip = R().draws[0].vertices;
        ASSERT_EQ(strip.size(), 4u) << c.name;
        // Top-left, top-right, bottom-left, bottom-right, at depth 2, white.
        EXPECT_FLOAT_EQ(strip[0].u, c.left) << c.name;
        EXPECT_FLOAT_EQ(strip[1].u, c.right) << c.name;
        // Vertices 0 and 3 are opposite corners, so between them they give the top and bottom
        // edges.
        EXPECT_FLOAT_EQ(strip[0].v, c.top) << c.name;
        EXPECT_FLOAT_EQ(strip[3].v, c.bottom) << c.name;
        EXPECT_FLOAT_EQ(strip[0].x, 0.0f) << c.name;
        EXPECT_FLOAT_EQ(strip[3].y, 30.0f) << c.name;
        EXPECT_FLOAT_EQ(strip[0].z, 2.0f) << c.name;
        EXPECT_EQ(strip[2].color[3], 255) << c.name;
        // A decal that draws itself binds its own texture, even when that is a sprite; the page is
        // bound only for batches. The last entry is read because this list is not emptied between
        // cases.
        EXPECT_EQ(R().textures.back(), decal.Texture) << c.name;

        std::vector<Engine::GlyphQuad> quads;
        // Batch only adds a quad to the caller's list; drawing it is left to the caller.
        decal.Batch(quads);
        ASSERT_EQ(quads.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(quads[0].uv.x0, c.left) << c.name;
        EXPECT_FLOAT_EQ(quads[0].uv.x1, c.right) << c.name;
        EXPECT_FLOAT_EQ(quads[0].uv.y0, c.top) << c.name;
        EXPECT_FLOAT_EQ(quads[0].uv.y1, c.bottom) << c.name;
        EXPECT_FLOAT_EQ(quads[0].rect.x1, 40.0f) << c.name;
        EXPECT_FLOAT_EQ(quads[0].angle, 0.0f) << c.name;
        EXPECT_FLOAT_EQ(quads[0].color.a, 1.0f) << c.name;
    }
}

TEST_F(DecalTest, RunsOnOnePageAreBatchedAndFlushedWhereThePageChanges)
{
    Texture* leaves = leaf1->atlas->page;
    Texture* flowers = flower->atlas->page;
    // The stone and the decal without a texture have no atlas page, so each ends the run before
    // it. The last leaf1 cannot join the first batch, because that would change the drawing order.
    TheLevelDesc.Decals = {At(leaf1, 0),   At(leaf2, 50),        At(flower, 100),
                           At(stone, 150), At(leaf1, 200, true), At(nullptr, 250)};
    TheLevelDesc.DrawDecals();

    std::vector<std::string> kinds;
    std::vector<size_t> sizes;
    for (const auto& draw : R().draws)
    {
        kinds.push_back(draw.kind);
        sizes.push_back(draw.vertices.size());
    }
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"triangles", "triangles", "strip", "triangles", "strip"}));
    // A batched quad takes six vertices and a strip four, so 12 is the two leaves together and 6
    // is a batch of one sprite.
    EXPECT_EQ(sizes, (std::vector<size_t>{12, 6, 4, 6, 4}));
    EXPECT_EQ(R().textures, (std::vector<Texture*>{leaves, flowers, stone, leaves, nullptr}))
        << "each batch with its page, the loose picture with itself, the decal without a "
           "picture untextured";
    // The batched quads keep the sprites' own parts of the page.
    EXPECT_FLOAT_EQ(R().draws[0].vertices[0].u, 0.0f);
    // Vertex 6 begins the second quad, which is leaf2 with its left edge at 256/512.
    EXPECT_FLOAT_EQ(R().draws[0].vertices[6].u, 0.5f);
    // The level description is global and its decals point at this test's textures, so it is reset
    // before they go.
    TheLevelDesc = LevelDesc();
}

// The first decal decides for the whole list. Leaf1 and leaf2 share a page and stand next to each
// other, yet they are drawn as separate strips with their own textures bound, because the stone
// comes first.
TEST_F(DecalTest, WhenTheFirstDecalIsNoSpriteEveryDecalDrawsItself)
{
    TheLevelDesc.Decals = {At(stone, 0), At(leaf1, 50), At(leaf2, 100)};
    TheLevelDesc.DrawDecals();
    ASSERT_EQ(R().draws.size(), 3u);
    for (const auto& draw : R().draws)
    {
        EXPECT_EQ(draw.kind, "strip");
    }
    EXPECT_EQ(R().textures, (std::vector<Texture*>{stone, leaf1, leaf2}));
    TheLevelDesc = LevelDesc();
}

TEST_F(DecalTest, PlacingLooksThePictureUpByItsStemAndBindsIt)
{
    Decal decal;
    // With cells of 100 pixels, Pos is the distance from the origin in cells: (250 - 200) / 100
    // and (150 - 100) / 100 both give 0.5. The scale of 2 by 1 makes the picture 200 by 100 pixels
    // round (250, 150), so it spans x 150 to 250 + 100 and y 100 to 200.
    decal.Place("leaf2", {250.0f, 150.0f}, {200.0f, 100.0f}, {2.0f, 1.0f});
    EXPECT_EQ(decal.Texture, leaf2);
    EXPECT_EQ(R().textures.back(), leaf2);
    EXPECT_FLOAT_EQ(decal.Pos.x, 0.5f);
    EXPECT_FLOAT_EQ(decal.Pos.y, 0.5f);
    EXPECT_FLOAT_EQ(decal.ScreenRect.x0, 150.0f);
    EXPECT_FLOAT_EQ(decal.ScreenRect.y1, 200.0f);

    // No picture in the list matches this name. The same decal is used again to show that a failed
    // lookup clears the texture found before.
    decal.Place("pebble3.png", {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_EQ(decal.Texture, nullptr);
}

} // namespace
