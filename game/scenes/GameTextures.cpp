/*
 * Keeps shared pointers to the game's textures, looked up by file name, and the list that maps
 * chip colours to colour slots. LoadPreloadLists comes before LoadFixedTextures, because the decal
 * look-up walks the prefixes it reads. For a level, UnloadFieldTextures empties the tile and
 * booster lists before the load methods fill them again. The getters answer from these lists, ask
 * the texture manager by name or work out a frame's UV rect from a sprite sheet.
 */
#include "game/scenes/GameTextures.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Platform/Random.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteSheets.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureManager.h"
#include "game/values/LevelId.h"

#include <utility>

using Engine::Texture;
using Engine::TextureManager;

std::vector<Texture*> GameTextures::FieldTileTextures;
std::vector<Texture*> GameTextures::BackgroundTextures;
std::vector<Texture*> GameTextures::FieldDecalTextures;
std::array<Texture*, GameTextures::kDailyBonusCount> GameTextures::DailyBonusTextures{};
Texture* GameTextures::TileLockedTexture = nullptr;
Texture* GameTextures::AvatarTexture = nullptr;
Texture* GameTextures::Match3FieldTexture = nullptr;
Texture* GameTextures::AlchemyElementsTexture = nullptr;
Texture* GameTextures::ElementHighlightTexture = nullptr;
Texture* GameTextures::ObstaclesPageTexture = nullptr;
// An empty list means not loaded yet; LoadBoosterTextures and GetBoosterTexture both test for it.
std::vector<BoosterTextureSet> GameTextures::BoosterTextureSets;
std::vector<std::string> GameTextures::GameTextureNames;
std::vector<std::string> GameTextures::MapTextures;
std::vector<std::string> GameTextures::SelectBoosterTextures;
std::vector<std::string> GameTextures::AdditionalTextures;
std::vector<std::string> GameTextures::CharacterTextures;
std::vector<std::string> GameTextures::FieldDecalPrefixes;
std::vector<std::string> GameTextures::FieldGradients;
std::vector<int32_t> GameTextures::ChipColorPermutation;

namespace
{

constexpr int kJoker = 100;
constexpr float kSelectPredictionScale = 1.25f;
const Engine::Rect kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

Texture* Find(const std::string& name)
{
    return TextureManager::GetTexture(name);
}

// An id of -1 counts as not loaded, so Release skips such textures, and it skips the null entries
// that failed look-ups leave.
bool IsResident(const Texture* texture)
{
    return texture != nullptr && texture->ResolvedGLId() != -1;
}

void Release(Texture* texture)
{
    if (IsResident(texture) && Engine::TheRenderer != nullptr)
    {
        Engine::TheRenderer->DeleteTexture(texture);
    }
}

// Look-ups of prefix + n + ".png" for n = first, first + 1, ... up to the first missing one.
template <typename Append>
void FindSeries(const std::string& prefix, const char* extension, int first, Append append)
{
    // A gap ends the series: with back0.jpg, back1.jpg and back3.jpg registered, the loop stops at
    // 2 and back3.jpg is not found.
    for (int n = first;; ++n)
    {
        Texture* texture = Find(prefix + std::to_string(n) + extension);
        if (texture == nullptr)
        {
            return;
        }
        append(texture);
    }
}

// The sheet's grid size and frame time, or false when it cannot be divided into frames.
bool FrameGrid(const Engine::SpriteSheet& sheet, int& cells, int& time)
{
    // Both outputs are written even when the result is false, so callers must test the result
    // before dividing by them.
    cells = sheet.sizeX * sheet.sizeY;
    time = sheet.time;
    return sheet.sizeX > 0 && sheet.sizeY > 0 && time > 0;
}

} // namespace

std::array<std::string, 3> BoosterTextureSet::PictureNames(const std::string& base)
{
    return {base + ".png", base + "_hl.png", base + "_gray.png"};
}

void BoosterTextureSet::Load(const std::string& base)
{
    const std::array<std::string, 3> names = PictureNames(base);
    plain = Find(names[0]);
    highlighted = Find(names[1]);
    grey = Find(names[2]);
    time = Find(base + "_time.png");
    timeHighlighted = Find(base + "_time_hl.png");
    timeGrey = Find(base + "_time_gray.png");
    // A timed picture can only borrow what its plain counterpart holds; if both files are missing
    // it stays null. From here on two members may point to one texture.
    if (time == nullptr)
    {
        time = plain;
    }
    if (timeHighlighted == nullptr)
    {
        timeHighlighted = highlighted;
    }
    if (timeGrey == nullptr)
    {
        timeGrey = grey;
    }
}

void BoosterTextureSet::Unload()
{
    // After a fallback the same pointer comes up twice in this list, and Release asks for its GL
    // id anew each time. The members keep their values, so the owner has to drop the set
    // afterwards.
    for (Texture* texture : {plain, highlighted, grey, time, timeHighlighted, timeGrey})
    {
        Release(texture);
    }
}

void GameTextures::LoadPreloadLists(const Engine::DescNode& preload)
{
    preload.GetStringList("GameTextures", GameTextureNames);
    preload.GetStringList("MapTextures", MapTextures);
    preload.GetStringList("SelectBoosterTextures", SelectBoosterTextures);
    preload.GetStringList("AdditionalTextures", AdditionalTextures);
    preload.GetStringList("CharacterTextures", CharacterTextures);
    preload.GetStringList("FieldDecalPrefixes", FieldDecalPrefixes);
    // Read into a local list first, so that the blank entry can go in front: two gradients end up
    // at index 1 and 2. The assign also drops what an earlier call left.
    std::vector<std::string> gradients;
    preload.GetStringList("FieldGradients", gradients);
    FieldGradients.assign(1, std::string());
    FieldGradients.insert(FieldGradients.end(), gradients.begin(), gradients.end());
}

void GameTextures::LoadFixedTextures()
{
    LoadBackgrounds();
    TileLockedTexture = Find("tilelocked.png");
    AvatarTexture = Find("avatar.png");
    Match3FieldTexture = Find("match3_field.png");
    AlchemyElementsTexture = Find("alchemy_elements.png");
    ElementHighlightTexture = Find("elementhl.png");
    LoadFieldDecals();
    LoadDailyBonusTextures();
}

void GameTextures::LoadBackgrounds()
{
    BackgroundTextures.clear();
    FindSeries("back", ".jpg", 0, [](Texture* texture) { BackgroundTextures.push_back(texture); });
}

void GameTextures::LoadFieldDecals()
{
    // Loaded again after a full-screen change: the list is made anew, not appended to.
    FieldDecalTextures.clear();
    for (const std::string& prefix : FieldDecalPrefixes)
    {
        FindSeries(prefix, ".png", 1,
                   [](Texture* texture) { FieldDecalTextures.push_back(texture); });
    }
}

void GameTextures::LoadDailyBonusTextures()
{
    // A missing picture leaves null at its own index, so the others keep their numbers, unlike a
    // series that ends at the first gap.
    for (int n = 0; n < kDailyBonusCount; ++n)
    {
        DailyBonusTextures[static_cast<size_t>(n)] =
            Find("daily_bonus" + std::to_string(n) + ".png");
    }
}

// Must run before the level's load methods: LoadFieldTextures appends, and LoadBoosterTextures
// does nothing while its list has entries. Textures are released before the lists that lead to
// them are cleared.
void GameTextures::UnloadFieldTextures()
{
    for (Texture* texture : FieldTileTextures)
    {
        Release(texture);
    }
    FieldTileTextures.clear();
    for (BoosterTextureSet& set : BoosterTextureSets)
    {
        set.Unload();
    }
    BoosterTextureSets.clear();
    // Only forgotten, not released: this is a copy of the atlas's page pointer.
    ObstaclesPageTexture = nullptr;
}

void GameTextures::LoadFieldTextures(const std::string& chipSet)
{
    for (int i = 0; i < 4; ++i)
    {
        // Missing tiles are stored as null, so in a list that started empty the index equals the
        // tile number.
        FieldTileTextures.push_back(Find(chipSet + "f" + std::to_string(i) + ".png"));
    }
}

void GameTextures::LoadBoosterTextures()
{
    if (!BoosterTextureSets.empty())
    {
        return;
    }
    BoosterTextureSets.resize(kBoosterCount);
    for (int i = 0; i < kBoosterCount; ++i)
    {
        BoosterTextureSets[static_cast<size_t>(i)].Load(BoosterName(i));
    }
}

std::string GameTextures::BoosterName(int booster)
{
    return "booster" + std::to_string(booster);
}

void GameTextures::BindObstacles()
{
    Engine::TextureAtlas* atlas = TextureManager::FindAtlas("obstacles");
    if (atlas == nullptr)
    {
        return;
    }
    ObstaclesPageTexture = atlas->page;
    Engine::Graphics::BindTexture(atlas->page);
    atlas->UpdateSpriteUVs();
}

void GameTextures::BindBoosterAndFieldTextures(bool alchemy)
{
    Engine::Graphics::BindTexture(Find("booster3.png"));
    // Both pointers come from LoadFixedTextures, which must have run by now.
    Engine::Graphics::BindTexture(alchemy ? AlchemyElementsTexture : Match3FieldTexture);
}

void GameTextures::ReleaseModeIcons()
{
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        Release(GetModeIcon(mode, true));
        Release(GetModeIcon(mode, false));
    }
}

void GameTextures::ResetColorPermutation(bool alchemy, size_t colours)
{
    if (alchemy)
    {
        return;
    }
    ChipColorPermutation.clear();
    // The inclusive bound makes room for the joker: 5 colours give the six entries 0 to 5, the
    // last being the joker's slot.
    for (size_t i = 0; i <= colours; ++i)
    {
        ChipColorPermutation.push_back(static_cast<int32_t>(i));
    }
}

void GameTextures::ShuffleColors()
{
    const int count = static_cast<int>(ChipColorPermutation.size());
    // A Fisher-Yates shuffle over all but the last entry. With six entries p runs from 1 to 4 and
    // q from 0 to p, so entry 5 is not touched. Lists of up to two entries stay as they are.
    for (int p = 1; p <= count - 2; ++p)
    {
        const int q = Engine::GameRand() % (p + 1);
        std::swap(ChipColorPermutation[static_cast<size_t>(p)],
                  ChipColorPermutation[static_cast<size_t>(q)]);
    }
}

const std::vector<int32_t>& GameTextures::ColorPermutation()
{
    return ChipColorPermutation;
}

// With the list {2, 0, 1, 3}, colour 1 gives 0, the joker gives 3, and colours 7 and -1 give 0. An
// empty list gives 0 for everything.
int GameTextures::MapColor(int colour)
{
    const int count = static_cast<int>(ChipColorPermutation.size());
    if (colour >= 0 && colour < count)
    {
        return ChipColorPermutation[static_cast<size_t>(colour)];
    }
    if (colour == kJoker && count > 0)
    {
        return ChipColorPermutation.back();
    }
    return 0;
}

Texture* GameTextures::GetBoosterTexture(int booster, bool highlighted, bool time)
{
    // Loads on first use, so the getter also works before the level set-up has run.
    if (BoosterTextureSets.empty())
    {
        LoadBoosterTextures();
    }
    if (booster < 0 || booster >= static_cast<int>(BoosterTextureSets.size()))
    {
        return nullptr;
    }
    const BoosterTextureSet& set = BoosterTextureSets[static_cast<size_t>(booster)];
    if (time)
    {
        return highlighted ? set.timeHighlighted : set.time;
    }
    return highlighted ? set.highlighted : set.plain;
}

Texture* GameTextures::GetModeIcon(int mode, bool time)
{
    return Find((time ? "gm_timemode" : "gm_mode") + std::to_string(mode) + ".png");
}

Texture* GameTextures::GetBonusPredictionTexture(int n)
{
    return Find("bonus_prediction_" + std::to_string(n) + ".png");
}

Engine::SpriteSheet* GameTextures::GetChipConnectSprite()
{
    return Engine::SpriteSheets::Find("chip_connect");
}

// The remainder gives the column and the quotient the row: cell 5 of a 4 x 2 sheet is column 1,
// row 1, so its rect runs from (0.25, 0.5) to (0.5, 1). The cell is not checked against the sheet,
// so callers must keep it from 0 to sizeX * sizeY - 1.
Engine::Rect GameTextures::CellUV(int cell, int sizeX, int sizeY)
{
    if (sizeX <= 0 || sizeY <= 0)
    {
        return kWholeTexture;
    }
    const float width = 1.0f / static_cast<float>(sizeX);
    const float height = 1.0f / static_cast<float>(sizeY);
    const float u = static_cast<float>(cell % sizeX) * width;
    const float v = static_cast<float>(cell / sizeX) * height;
    return Engine::Rect{u, v, u + width, v + height};
}

void GameTextures::GetMatch3DecalFrame(int frame, Engine::Rect& uv)
{
    const Engine::SpriteSheet* sheet = Engine::SpriteSheets::Find("match3_decal");
    int cells = 0;
    int time = 0;
    // The order matters: the null test guards the dereference, and FrameGrid fills cells before
    // the frame is compared with it.
    if (sheet == nullptr || !FrameGrid(*sheet, cells, time) || frame < 0 || frame >= cells)
    {
        uv = kWholeTexture;
        return;
    }
    // The frame is turned into a time within the period and then back into a cell, both divisions
    // rounding down. For 8 cells and a time of 1000, frame 3 gives 375 and then cell 3.
    const int step = (time * frame / cells) % time;
    const int cell = step * cells / time;
    if (sheet->texture != nullptr)
    {
        uv = CellUV(cell, sheet->sizeX, sheet->sizeY);
    }
}

Texture* GameTextures::GetSelectPredictionTexture()
{
    const Engine::SpriteSheet* sheet = Engine::SpriteSheets::Find("select_prediction");
    return sheet != nullptr ? sheet->texture : nullptr;
}

Texture* GameTextures::GetSelectPredictionFrame(int time, Engine::Rect& uv, float& scale)
{
    // Set before the first return, so the caller gets a scale even when no sheet is found.
    scale = kSelectPredictionScale;
    const Engine::SpriteSheet* sheet = Engine::SpriteSheets::Find("select_prediction");
    if (sheet == nullptr)
    {
        return nullptr;
    }
    int cells = 0;
    int period = 0;
    if (sheet->texture != nullptr)
    {
        if (!FrameGrid(*sheet, cells, period))
        {
            uv = kWholeTexture;
            return sheet->texture;
        }
        // A C++ remainder keeps the sign of the dividend, so the period is added to bring negative
        // times into range: -50 with a period of 400 becomes 350, which is cell 7 of 8.
        const int phase = (time % period + period) % period;
        uv = CellUV(phase * cells / period, sheet->sizeX, sheet->sizeY);
    }
    return sheet->texture;
}

std::string GameTextures::TutorialPictureName(int n)
{
    return LevelId::ToName(CurrentLevelId) + "_tutorial" + std::to_string(n);
}

Texture* GameTextures::FindDecalTexture(const std::string& name)
{
    std::string stem;
    std::string extension;
    Engine::SplitFileName(name, stem, extension);
    for (Texture* texture : FieldDecalTextures)
    {
        std::string ownStem;
        // Only the stems are compared, so the name may carry another extension or none. The
        // entries need no null test as long as LoadFieldDecals fills the list, since it appends
        // only textures that were found.
        Engine::SplitFileName(texture->name, ownStem, extension);
        if (ownStem == stem)
        {
            return texture;
        }
    }
    return nullptr;
}

Texture* GameTextures::GetBackground(size_t index)
{
    return index < BackgroundTextures.size() ? BackgroundTextures[index] : nullptr;
}

// Drops the pointers without releasing the textures. LoadPreloadLists must run again before decals
// can be found, and until then FieldGradients lacks its blank first entry.
void GameTextures::Clear()
{
    FieldTileTextures.clear();
    BackgroundTextures.clear();
    FieldDecalTextures.clear();
    DailyBonusTextures.fill(nullptr);
    TileLockedTexture = nullptr;
    AvatarTexture = nullptr;
    Match3FieldTexture = nullptr;
    AlchemyElementsTexture = nullptr;
    ElementHighlightTexture = nullptr;
    ObstaclesPageTexture = nullptr;
    BoosterTextureSets.clear();
    GameTextureNames.clear();
    MapTextures.clear();
    SelectBoosterTextures.clear();
    AdditionalTextures.clear();
    CharacterTextures.clear();
    FieldDecalPrefixes.clear();
    FieldGradients.clear();
    ChipColorPermutation.clear();
}
