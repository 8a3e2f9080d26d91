#pragma once

#include "Engine/Core/Geometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class DescNode;
class SpriteSheet;
class Texture;
} // namespace Engine

// The six pictures of one booster button: plain, pressed and grey, and the same three of the
// timed levels, which fall back to the plain ones.
struct BoosterTextureSet
{
    // The plain, pressed and grey pictures' file names, which every booster has.
    static std::array<std::string, 3> PictureNames(const std::string& base);
    void Load(const std::string& base);
    void Unload();

    Engine::Texture* plain = nullptr;
    Engine::Texture* highlighted = nullptr;
    Engine::Texture* grey = nullptr;
    Engine::Texture* time = nullptr;
    Engine::Texture* timeHighlighted = nullptr;
    Engine::Texture* timeGrey = nullptr;
};

// The game's texture catalogue and the level's chip colour permutation. Textures are records of
// the texture manager and never owned here; a name that is not registered is an empty entry.
class GameTextures
{
public:
    static constexpr int kBoosterCount = 15;
    static constexpr int kDailyBonusCount = 9;
    static constexpr int kModeCount = 7;

    // Start-up and display changes.
    static void LoadPreloadLists(const Engine::DescNode& preload);
    static void LoadFixedTextures();
    static void LoadBackgrounds();
    static void LoadFieldDecals();
    static void LoadDailyBonusTextures();

    // The level's texture set-up, called in this order.
    static void UnloadFieldTextures();
    // The field tiles of the level's chip set.
    static void LoadFieldTextures(const std::string& chipSet);
    static void LoadBoosterTextures();
    // The base name of a booster's pictures, "booster" + its number.
    static std::string BoosterName(int booster);
    static void BindObstacles();
    // The alchemy elements' page for an alchemy level, else the match-3 field's.
    static void BindBoosterAndFieldTextures(bool alchemy);
    static void ReleaseModeIcons();

    // Colour permutation.
    // The identity over the level's colours and one more; an alchemy level keeps the old one.
    static void ResetColorPermutation(bool alchemy, size_t colours);
    // A new random order of the colours; the joker's slot (the last) never moves.
    static void ShuffleColors();
    static const std::vector<int32_t>& ColorPermutation();
    // The colour slot of a chip colour; the joker takes the last slot, other values past the
    // list slot 0.
    static int MapColor(int colour);

    // Queries.
    static Engine::Texture* GetBoosterTexture(int booster, bool highlighted, bool time);
    static Engine::Texture* GetModeIcon(int mode, bool time);
    static Engine::Texture* GetBonusPredictionTexture(int n);
    static Engine::SpriteSheet* GetChipConnectSprite();
    static void GetMatch3DecalFrame(int frame, Engine::Rect& uv);
    static Engine::Texture* GetSelectPredictionTexture();
    static Engine::Texture* GetSelectPredictionFrame(int time, Engine::Rect& uv, float& scale);
    static std::string TutorialPictureName(int n);
    // The field decal whose file name without extension equals the name's; none when absent.
    static Engine::Texture* FindDecalTexture(const std::string& name);
    static Engine::Texture* FindDecalPrefix(const std::string& name)
    {
        return FindDecalTexture(name);
    }
    // The background at a position of the list; none past its end.
    static Engine::Texture* GetBackground(size_t index);

    // Frame maths of a sheet of sizeX x sizeY cells: the UV rect of a cell, row by row.
    static Engine::Rect CellUV(int cell, int sizeX, int sizeY);

    // Back to the empty start state (tests and shutdown).
    static void Clear();

    static std::vector<Engine::Texture*> FieldTileTextures;
    static std::vector<Engine::Texture*> BackgroundTextures;
    static std::vector<Engine::Texture*> FieldDecalTextures;
    static std::array<Engine::Texture*, kDailyBonusCount> DailyBonusTextures;
    static Engine::Texture* TileLockedTexture;
    static Engine::Texture* AvatarTexture;
    static Engine::Texture* Match3FieldTexture;
    static Engine::Texture* AlchemyElementsTexture;
    static Engine::Texture* ElementHighlightTexture;
    static Engine::Texture* ObstaclesPageTexture;
    static std::vector<BoosterTextureSet> BoosterTextureSets;
    // The "GameTextures" list of the preload file.
    static std::vector<std::string> GameTextureNames;
    static std::vector<std::string> MapTextures;
    static std::vector<std::string> SelectBoosterTextures;
    static std::vector<std::string> AdditionalTextures;
    static std::vector<std::string> CharacterTextures;
    static std::vector<std::string> FieldDecalPrefixes;
    // Once read, starts with an empty entry: no gradient.
    static std::vector<std::string> FieldGradients;
    static std::vector<int32_t> ChipColorPermutation;
};
