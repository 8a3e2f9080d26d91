/*
 * Collects what the current level will draw and play, then decodes it ahead of use. Textures() and
 * Sounds() each build a list without empty entries or duplicates from the level record, the game's
 * name tables and the animation caches; DecodeAll() binds the first list and loads the second. The
 * lists reflect the moment of the call: the atlases must already be cached and the field loaded,
 * or their pages and obstacle sounds are left out. The level loader therefore calls this at step
 * 10, after the animations (step 3) and the field (step 4).
 */
#include "game/shell/LevelPreload.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Animation/SpineAtlas.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SpriteSheets.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Sound/SoundHost.h"
#include "game/board/BoardCell.h"
#include "game/board/DescObstacle.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/board/TileObject.h"
#include "game/play/GameScene.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameTextures.h"
#include "game/values/DescFile.h"

#include <algorithm>

namespace
{

// Textures() asks for the prediction pictures numbered 0 to 6.
constexpr int kBonusPredictions = 7;
// The board's background when its level names none.
constexpr size_t kDefaultBackground = 1;
// The lists the loader reads its skeletons from.
constexpr const char* kAnimationLists[] = {"characters.ani", "game.ani", "game_scenes.ani"};
// The tutorial character's voices: its transitions and its talking loop.
constexpr const char* kTutorialVoices[] = {"activate", "activate_notext", "deactivate",
                                           "deactivate_notext", "active_tutorial"};

// Keeps the first occurrence of each texture and drops null, so callers can pass a lookup's result
// unchecked and DecodeAll() binds each texture once. The search is linear in the length of the
// list.
void AddTexture(std::vector<Engine::Texture*>& list, Engine::Texture* texture)
{
    if (texture != nullptr && std::find(list.begin(), list.end(), texture) == list.end())
    {
        list.push_back(texture);
    }
}

// An empty name means no sound here, so optional sound fields can be passed as they are.
void AddSound(std::vector<std::string>& list, const std::string& name)
{
    if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end())
    {
        list.push_back(name);
    }
}

// Reads the same three lists that the loader's step 3 loads and takes the pages of every atlas
// they name.
void AddAtlasPages(std::vector<Engine::Texture*>& list)
{
    for (const char* file : kAnimationLists)
    {
        std::vector<std::string> atlases;
        Engine::DescNode(ReadScrambledText(file)).GetStringList("Atlases", atlases);
        for (const std::string& name : atlases)
        {
            // Only looks the atlas up; one that is not in the cache is skipped, not loaded.
            const Engine::SpineAtlas* atlas = Engine::AnimationCache::FindAtlas(name);
            if (atlas == nullptr || atlas->atlas == nullptr)
            {
                continue;
            }
            for (const auto& page : atlas->atlas->Pages())
            {
                // The skeleton library keeps a page's picture as an untyped pointer; the cast
                // relies on the engine having stored an Engine::Texture there.
                AddTexture(list, static_cast<Engine::Texture*>(page->rendererObject));
            }
        }
    }
}

// Adds the sounds of an obstacle and of the chain of children it leaves. A null description, as
// for a cell without an object, adds nothing. The depth limit of 8 ends the walk even if the
// descriptions name each other in a circle.
void AddObstacleSounds(std::vector<std::string>& list, const DescObstacle* desc)
{
    // A walker leaves its child behind, which makes its own sounds.
    for (int depth = 0; desc != nullptr && depth < 8; ++depth)
    {
        AddSound(list, desc->HitSound);
        AddSound(list, desc->DieSound);
        AddSound(list, desc->MoveSound);
        desc = DescObstacle::Find(desc->Child);
    }
}

} // namespace

std::vector<Engine::Texture*> LevelPreload::Textures()
{
    std::vector<Engine::Texture*> list;
    AddAtlasPages(list);
    AddTexture(list, TheLevelDesc.BackgroundTexture != nullptr
                         ? TheLevelDesc.BackgroundTexture
                         : GameTextures::GetBackground(kDefaultBackground));
    for (const Decal& decal : TheLevelDesc.Decals)
    {
        AddTexture(list, decal.Texture);
    }
    // Looked up by name; a name without a texture gives null, which AddTexture drops.
    for (const std::string& name : GameTextures::GameTextureNames)
    {
        AddTexture(list, Engine::TextureManager::GetTexture(name));
    }
    for (Engine::Texture* texture : GameTextures::FieldTileTextures)
    {
        AddTexture(list, texture);
    }
    AddTexture(list, GameTextures::TileLockedTexture);
    AddTexture(list, GameTextures::ElementHighlightTexture);
    for (int n = 0; n < kBonusPredictions; ++n)
    {
        AddTexture(list, GameTextures::GetBonusPredictionTexture(n));
    }
    for (const char* sheet : {"chip_connect", "select_prediction", "match3_decal"})
    {
        if (const Engine::SpriteSheet* found = Engine::SpriteSheets::Find(sheet))
        {
            AddTexture(list, found->texture);
        }
    }
    // Every goal icon, also those of tasks the goal panel shows later.
    for (const auto& texture : Engine::TextureManager::Textures())
    {
        if (texture->name.starts_with("goal_"))
        {
            AddTexture(list, texture.get());
        }
    }
    return list;
}

// An alchemy level returns early with its own two groups; the combo, chip, obstacle, tutorial and
// layout sounds below are for the other modes.
std::vector<std::string> LevelPreload::Sounds()
{
    const bool alchemy = TheLevelDesc.Mode == LevelMode::Alchemy;
    std::vector<std::string> list;
    for (const std::string_view name : GameSounds::EffectSounds)
    {
        // The two prefixes are not files; the alchemy sounds belong to alchemy levels.
        if (name.ends_with(".ogg") && name.starts_with("alch_") == alchemy)
        {
            AddSound(list, std::string(name));
        }
    }
    if (alchemy)
    {
        for (const std::string_view name : GameSounds::AlchemyLevelSounds)
        {
            AddSound(list, std::string(name));
        }
        return list;
    }
    // The bound is inclusive: a highest combo sound of 3 would give four names, 0 to 3.
    for (int n = 0; n <= GameSounds::kMaxComboSound; ++n)
    {
        AddSound(list, GameSounds::ComboSoundName(n));
    }
    // The first removal of a move adds the jingle of its chips' kind.
    for (const int32_t colour : {0, 1, 2, 3, 4, 5, int32_t{BoardCell::kJoker}})
    {
        const std::string kind = TheLevelDesc.ChipKindName(colour);
        if (!kind.empty())
        {
            // Entry 5 of the effect sounds is used as a prefix, so the order of that table
            // matters: prefix, kind and ".ogg" make the file name.
            AddSound(list, std::string(GameSounds::EffectSounds[5]) + kind + ".ogg");
        }
    }
    for (const std::string_view name : GameSounds::Match3LevelSounds)
    {
        AddSound(list, std::string(name));
    }
    // Without a chain board there are no cells to read and the obstacle sounds are left out.
    if (QSField* board = ChainBoard(); board != nullptr)
    {
        for (const auto& row : board->Cells)
        {
            for (const BoardCell& cell : row)
            {
                AddObstacleSounds(list, cell.object != nullptr ? cell.object->Desc : nullptr);
            }
        }
    }
    for (const char* voice : kTutorialVoices)
    {
        AddSound(list, std::string("tutorial_") + voice + ".ogg");
    }
    // Each animation of the game scene's layout skeleton sounds as it starts.
    GameScene& scene = TheGameScene();
    const std::string layout = scene.GetLayoutName();
    for (const auto& instance : Engine::AnimationCache::Instances)
    {
        // Cached instances of other skeletons, and those without loaded data, have no animations
        // to offer here.
        if (instance->name != layout || instance->GetSkeletonData() == nullptr)
        {
            continue;
        }
        for (const auto& animation : instance->GetSkeletonData()->animations)
        {
            AddSound(list, scene.GetSoundFileName(layout, animation->Name()));
        }
    }
    return list;
}

void LevelPreload::DecodeAll()
{
    for (Engine::Texture* texture : Textures())
    {
        Engine::Graphics::BindTexture(texture);
    }
    // Leaves no texture bound, so later drawing does not start with the last preloaded one.
    Engine::Graphics::BindTexture(nullptr);
    for (const std::string& name : Sounds())
    {
        SoundHost::LoadSound(name);
    }
}
