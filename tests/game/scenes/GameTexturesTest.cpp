/*
 * Checks how textures, sprite sheet frames and chip colours are looked up by number or by name,
 * including what comes back when one is missing. Tests first register empty textures under the
 * expected file names, then load or query and compare pointers, so no image files are needed.
 * Colour tests run the chain from a board colour through the permutation and the index map to the
 * colour lists. The level description, the texture manager and the lists are shared static state,
 * so the fixture resets them around each test.
 */
#include "game/scenes/GameTextures.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Platform/Random.h"
#include "Engine/Render/SpriteSheets.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/LevelDesc.h"
#include "game/scenes/GameAnimations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Engine::Rect;
using Engine::Texture;
using Engine::TextureManager;

class GameTexturesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        savedSubset = TheLevelDesc.Subset;
        savedMode = TheLevelDesc.Mode;
        // Any mode but Alchemy lets the permutation be rebuilt. The tests that need Alchemy set it
        // themselves.
        TheLevelDesc.Mode = 0;
        TextureManager::StaticInit();
        Engine::SpriteSheets::DeleteAll();
        GameTextures::Clear();
    }
    void TearDown() override
    {
        TheLevelDesc.Subset = savedSubset;
        TheLevelDesc.Mode = savedMode;
        GameTextures::Clear();
        // The colour lists keep their contents when a description lacks their key, so leftovers
        // from one test would show up in the next.
        GameAnimations::ChipColors.clear();
        GameAnimations::ChipOutlineColors.clear();
        GameAnimations::ColorIndexMap.clear();
        Engine::SpriteSheets::DeleteAll();
        TextureManager::StaticInit();
    }

    static Texture* Register(const std::string& name) { return TextureManager::GetOrCreate(name); }

    // A sheet of sizeX x sizeY frames over a registered texture.
    static Engine::SpriteSheet* Sheet(const std::string& name, int sizeX, int sizeY, int time)
    {
        Engine::SpriteSheet* sheet = Engine::SpriteSheets::Create(
            Engine::DescNode("Name=" + name + "\nSizeX=" + std::to_string(sizeX) +
                             "\nSizeY=" + std::to_string(sizeY) + "\nTime=" + std::to_string(time) +
                             "\nTexture=" + name + ".png\n"));
        // The texture is attached by hand, so that a test can compare the pointer it gets back
        // with sheet->texture.
        sheet->texture = Register(name + ".png");
        return sheet;
    }

    std::vector<std::string> savedSubset;
    int32_t savedMode = -1;
};

// Compares edge by edge, so a failure shows which edge is off, and the label tells which table row
// it came from.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x0, expected.x0) << what;
    EXPECT_FLOAT_EQ(actual.y0, expected.y0) << what;
    EXPECT_FLOAT_EQ(actual.x1, expected.x1) << what;
    EXPECT_FLOAT_EQ(actual.y1, expected.y1) << what;
}

// Five colours give six slots, 0 to 5, with the additional one at the end for the joker.
TEST_F(GameTexturesTest, PermutationHasASlotPerColourAndTheJokersLast)
{
    TheLevelDesc.Subset = {"1", "2", "3", "4", "5"};
    GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                        TheLevelDesc.Subset.size());
    EXPECT_EQ(GameTextures::ColorPermutation(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));

    // The joker's colour 100 goes to the last slot, 5. Colours that are neither a slot nor the
    // joker, such as 7, -1 and 250, fall back to slot 0 instead of indexing outside the list.
    const struct
    {
        int colour;
        int slot;
    } cases[] = {{0, 0}, {4, 4}, {5, 5}, {100, 5}, {7, 0}, {-1, 0}, {250, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(GameTextures::MapColor(c.colour), c.slot) << c.colour;
    }

    // Alchemy levels keep the permutation they had.
    TheLevelDesc.Mode = 6;
    // A subset of one would give two slots in another mode, so a size still at 6 shows that the
    // reset left the list alone.
    TheLevelDesc.Subset = {"1"};
    GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                        TheLevelDesc.Subset.size());
    EXPECT_EQ(GameTextures::ColorPermutation().size(), 6u);
}

TEST_F(GameTexturesTest, ShuffleNeverMovesTheJokersSlot)
{
    TheLevelDesc.Subset = {"1", "2", "3", "4", "5"};
    bool changed = false;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                            TheLevelDesc.Subset.size());
        Engine::GameSrand(seed);
        GameTextures::ShuffleColors();
        std::vector<int32_t> order = GameTextures::ColorPermutation();
        EXPECT_EQ(order.back(), 5) << seed;
        // A single seed may happen to leave the order as it was, so it is enough that one of the
        // 40 changes it.
        changed = changed || order != std::vector<int32_t>{0, 1, 2, 3, 4, 5};
        // Sorting shows that the shuffle only reorders: no slot is lost or doubled.
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 4, 5})) << seed;
    }
    EXPECT_TRUE(changed);

    // The same seed gives the same order.
    GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                        TheLevelDesc.Subset.size());
    // The order depends on both the seed and the starting list, so both are put back before each
    // of the two shuffles.
    Engine::GameSrand(9);
    GameTextures::ShuffleColors();
    const std::vector<int32_t> first = GameTextures::ColorPermutation();
    GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                        TheLevelDesc.Subset.size());
    Engine::GameSrand(9);
    GameTextures::ShuffleColors();
    EXPECT_EQ(GameTextures::ColorPermutation(), first);
}

TEST_F(GameTexturesTest, ChipColoursGoThroughPermutationAndIndexMap)
{
    TheLevelDesc.Subset = {"3", "1"};
    GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                        TheLevelDesc.Subset.size());
    // Each subset name becomes its number less one, so "3" and "1" give 2 and 0.
    GameAnimations::SetColorIndexMap(TheLevelDesc.Subset);
    EXPECT_EQ(GameAnimations::ColorIndexMap, (std::vector<int>{2, 0}));

    GameAnimations::LoadAnimationsDesc(Engine::DescNode(
        std::string("ChipColors={ 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255 }\n"
                    "ChipOutlineColors={ 51, 51, 51, 255 }\n")));
    // Colour 0 takes slot 0, which maps to 2: the third fill, blue, and the grey default because
    // the outline list has one entry. Colour 1 maps to 0: the first fill, red, and an outline of
    // 51 / 255 = 0.2. The joker gets slot 2, past the two map entries, so both of its colours are
    // defaults.
    const struct
    {
        int colour;
        Engine::Color fill;
        Engine::Color outline;
    } cases[] = {
        {0, {0, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 1}},
        {1, {1, 0, 0, 1}, {0.2f, 0.2f, 0.2f, 1}},
        // The joker's slot has no entry in the index map.
        {100, Engine::ColorWhite, {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& c : cases)
    {
        Engine::Color fill;
        Engine::Color outline;
        GameAnimations::GetChipColor(fill, c.colour);
        GameAnimations::GetChipOutlineColor(outline, c.colour);
        EXPECT_FLOAT_EQ(fill.r, c.fill.r) << c.colour;
        EXPECT_FLOAT_EQ(fill.b, c.fill.b) << c.colour;
        EXPECT_FLOAT_EQ(outline.r, c.outline.r) << c.colour;
        EXPECT_FLOAT_EQ(outline.a, c.outline.a) << c.colour;
    }
}

// Colours are read in groups of four numbers. Of the six given here the first four make one colour
// and the remaining two are dropped.
TEST_F(GameTexturesTest, ColourListsDropAnIncompleteLastGroup)
{
    GameAnimations::LoadAnimationsDesc(
        Engine::DescNode(std::string("ChipColors={ 255, 0, 0, 255, 0, 255 }\n")));
    ASSERT_EQ(GameAnimations::ChipColors.size(), 1u);
    EXPECT_FLOAT_EQ(GameAnimations::ChipColors[0].r, 1.0f);
    EXPECT_FLOAT_EQ(GameAnimations::ChipColors[0].g, 0.0f);
    // An absent key keeps the list.
    GameAnimations::LoadAnimationsDesc(Engine::DescNode(std::string("MapAtlases={ a }\n")));
    EXPECT_EQ(GameAnimations::ChipColors.size(), 1u);
}

TEST_F(GameTexturesTest, BackgroundsStopAtTheFirstGap)
{
    Texture* back0 = Register("back0.jpg");
    Texture* back1 = Register("back1.jpg");
    // back2 is absent, so the numbered search ends there and this one is not picked up.
    Register("back3.jpg");
    GameTextures::LoadFixedTextures();
    EXPECT_EQ(GameTextures::BackgroundTextures, (std::vector<Texture*>{back0, back1}));
    EXPECT_EQ(GameTextures::GetBackground(1), back1);
    // Indexing past the list draws nothing rather than reading past it.
    EXPECT_EQ(GameTextures::GetBackground(2), nullptr);
    // A fixed texture that was not registered comes back as null, which the load tolerates.
    EXPECT_EQ(GameTextures::TileLockedTexture, nullptr);
}

TEST_F(GameTexturesTest, FieldDecalsBySeriesAndByStem)
{
    GameTextures::LoadPreloadLists(Engine::DescNode(
        std::string("FieldDecalPrefixes={ leaf, stone }\nFieldGradients={ g1, g2 }\n")));
    // The list starts with an empty name, so the names from the description begin at index 1 and
    // index 0 can mean no gradient.
    EXPECT_EQ(GameTextures::FieldGradients, (std::vector<std::string>{"", "g1", "g2"}));
    Texture* leaf1 = Register("leaf1.png");
    Texture* leaf2 = Register("leaf2.png");
    Texture* stone1 = Register("stone1.png");
    // There is no stone2, so the stone series ends after its first decal and this texture stays
    // out of the list, which the last look-up below confirms.
    Register("stone3.png");
    GameTextures::LoadFieldDecals();
    EXPECT_EQ(GameTextures::FieldDecalTextures, (std::vector<Texture*>{leaf1, leaf2, stone1}));
    // The extension is ignored in the comparison: a .jpg name finds the decal registered as .png.
    EXPECT_EQ(GameTextures::FindDecalPrefix("leaf2.jpg"), leaf2);
    EXPECT_EQ(GameTextures::FindDecalTexture("stone1"), stone1);
    // The whole stem has to match. A bare series prefix finds nothing.
    EXPECT_EQ(GameTextures::FindDecalTexture("leaf"), nullptr);
    EXPECT_EQ(GameTextures::FindDecalTexture("stone3.png"), nullptr);

    // Loaded again after a full-screen change: the same list, not a second copy appended.
    GameTextures::LoadFieldDecals();
    EXPECT_EQ(GameTextures::FieldDecalTextures, (std::vector<Texture*>{leaf1, leaf2, stone1}));
}

TEST_F(GameTexturesTest, BoosterTexturesFallBackAndLoadOnce)
{
    Texture* plain = Register("booster4.png");
    Texture* pressed = Register("booster4_hl.png");
    Texture* timePressed = Register("booster4_time_hl.png");
    // A missing variant falls back to a more general one. There is no unpressed time texture for
    // booster 4, so that row gets the plain one, while the pressed time row finds its own.
    const struct
    {
        bool highlighted;
        bool time;
        Texture* expected;
    } cases[] = {{false, false, plain},
                 {true, false, pressed},
                 {false, true, plain},
                 {true, true, timePressed}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(GameTextures::GetBoosterTexture(4, c.highlighted, c.time), c.expected)
            << c.highlighted << c.time;
    }
    // Nothing was loaded explicitly before the look-ups above, so the first of them filled the
    // sets for all boosters, 0 to 14. Index 15 is one past the end and gives null.
    EXPECT_EQ(GameTextures::BoosterTextureSets.size(), 15u);
    EXPECT_EQ(GameTextures::GetBoosterTexture(15, false, false), nullptr);

    // A second load keeps the sets; after the unload they are looked up again.
    Texture* later = Register("booster0.png");
    GameTextures::LoadBoosterTextures();
    EXPECT_EQ(GameTextures::GetBoosterTexture(0, false, false), nullptr);
    // Unloading the field textures also empties the booster sets, which is what lets the next load
    // look the names up afresh.
    GameTextures::UnloadFieldTextures();
    EXPECT_TRUE(GameTextures::BoosterTextureSets.empty());
    GameTextures::LoadBoosterTextures();
    EXPECT_EQ(GameTextures::GetBoosterTexture(0, false, false), later);
}

TEST_F(GameTexturesTest, FieldTilesFollowTheChipSet)
{
    Texture* f0 = Register("elementf0.png");
    Texture* f2 = Register("elementf2.png");
    GameTextures::LoadFieldTextures(TheLevelDesc.ChipSet);
    // Unlike the backgrounds, a gap does not end this list. Missing tiles 1 and 3 stay as null
    // entries, so that an index keeps pointing at its own tile.
    EXPECT_EQ(GameTextures::FieldTileTextures, (std::vector<Texture*>{f0, nullptr, f2, nullptr}));
    GameTextures::UnloadFieldTextures();
    EXPECT_TRUE(GameTextures::FieldTileTextures.empty());
}

TEST_F(GameTexturesTest, SelectPredictionFramesRunRowByRow)
{
    Engine::SpriteSheet* sheet = Sheet("select_prediction", 2, 2, 500);
    // Four frames share 500 ms, so each lasts 125 ms. At 250 ms the frame is 2, which is column 0
    // of row 1. Time wraps both ways: 500 is frame 0 again, and -125 is the last frame, the same
    // as 499.
    const struct
    {
        int time;
        Rect uv;
    } cases[] = {
        {0, {0, 0, 0.5f, 0.5f}},   {125, {0.5f, 0, 1, 0.5f}}, {250, {0, 0.5f, 0.5f, 1}},
        {499, {0.5f, 0.5f, 1, 1}}, {500, {0, 0, 0.5f, 0.5f}}, {-125, {0.5f, 0.5f, 1, 1}},
    };
    for (const auto& c : cases)
    {
        Rect uv;
        float scale = 0.0f;
        EXPECT_EQ(GameTextures::GetSelectPredictionFrame(c.time, uv, scale), sheet->texture);
        ExpectRect(uv, c.uv, std::to_string(c.time));
        EXPECT_FLOAT_EQ(scale, 1.25f);
    }
    // A sheet that cannot be divided is one whole frame.
    sheet->time = 0;
    Rect uv;
    float scale = 0.0f;
    GameTextures::GetSelectPredictionFrame(100, uv, scale);
    ExpectRect(uv, {0, 0, 1, 1}, "time 0");
}

TEST_F(GameTexturesTest, DecalFramesSpreadOverTheSheet)
{
    // Filled with values no result has, so the check proves that the rectangle was written even
    // without a sheet.
    Rect uv{9, 9, 9, 9};
    GameTextures::GetMatch3DecalFrame(0, uv);
    ExpectRect(uv, {0, 0, 1, 1}, "no sheet");

    Engine::SpriteSheet* sheet = Sheet("match3_decal", 4, 2, 800);
    // Frame 6 of a sheet with 4 columns and 2 rows is column 6 % 4 = 2 and row 6 / 4 = 1, hence u
    // from 0.5 to 0.75 and v from 0.5 to 1. Frames 8 and -1 lie outside 0 to 7 and give the whole
    // texture.
    const struct
    {
        int frame;
        Rect uv;
    } cases[] = {
        {0, {0, 0, 0.25f, 0.5f}}, {3, {0.75f, 0, 1, 0.5f}}, {6, {0.5f, 0.5f, 0.75f, 1}},
        {8, {0, 0, 1, 1}},        {-1, {0, 0, 1, 1}},
    };
    for (const auto& c : cases)
    {
        GameTextures::GetMatch3DecalFrame(c.frame, uv);
        ExpectRect(uv, c.uv, std::to_string(c.frame));
    }
    // With no columns there is nothing to divide by, so the whole texture is returned even for a
    // frame that was valid before.
    sheet->sizeX = 0;
    GameTextures::GetMatch3DecalFrame(1, uv);
    ExpectRect(uv, {0, 0, 1, 1}, "zero grid");
}

TEST_F(GameTexturesTest, NamedLookUps)
{
    Texture* icon = Register("gm_timemode3.png");
    Texture* plain = Register("gm_mode3.png");
    Texture* bonus = Register("bonus_prediction_2.png");
    EXPECT_EQ(GameTextures::GetModeIcon(3, true), icon);
    EXPECT_EQ(GameTextures::GetModeIcon(3, false), plain);
    // No texture is registered for mode 4, so the look-up gives null.
    EXPECT_EQ(GameTextures::GetModeIcon(4, false), nullptr);
    EXPECT_EQ(GameTextures::GetBonusPredictionTexture(2), bonus);
    EXPECT_EQ(GameTextures::GetChipConnectSprite(), nullptr);
    // Created after a look-up that found nothing. The second look-up must see it, so a miss may
    // not be remembered.
    Engine::SpriteSheet* connect = Sheet("chip_connect", 4, 1, 400);
    EXPECT_EQ(GameTextures::GetChipConnectSprite(), connect);
}

} // namespace
