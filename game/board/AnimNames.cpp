/*
 * Turns chip types, counts and animation indexes into the skeleton, skin and animation names to
 * play. The functions keep no state, but coloured names go through ColourName, which reads the
 * current level's Subset, and chips also take its ChipSet, so the level has to be loaded before
 * they are asked for. Fixed animation names come from the index tables in the header, whose order
 * is therefore part of the contract with the callers.
 */
#include "game/board/AnimNames.h"

#include "game/board/BoardCell.h"
#include "game/board/LevelDesc.h"
#include "game/scenes/GameTextures.h"

#include <algorithm>

namespace
{

constexpr int kJoker = BoardCell::kJoker;
constexpr int kFirstSpecial = BoardCell::kHole;
constexpr int kDiamond = BoardCell::kDiamond;
constexpr int kFirstDrop = BoardCell::kDrop;
constexpr int kFirstBoosterAction = 3;
constexpr int kLastBoosterAction = 9;
constexpr int kColourBombAction = 6;

void Clear(std::string& a, std::string& b, std::string& c)
{
    a.clear();
    b.clear();
    c.clear();
}

// Both dialogs show the same pair, water at index 0 and air at index 1, without skins; only the
// animation differs.
void Characters(const char* animation, AnimNames::Pair& skeletons, AnimNames::Pair& skins,
                AnimNames::Pair& names)
{
    skeletons = {"character_water", "character_air"};
    skins = {"", ""};
    names = {animation, animation};
}

} // namespace

std::string AnimNames::ColourName(int type)
{
    if (type == kJoker)
    {
        return "a";
    }
    const int slot = GameTextures::MapColor(type);
    const std::vector<std::string>& subset = TheLevelDesc.Subset;
    // The slot is checked at both ends: with three Subset entries, slot 2 gives the last one,
    // while slot 3 or a negative slot gives an empty string. Callers then build a name that is
    // only its prefix.
    return slot >= 0 && slot < static_cast<int>(subset.size()) ? subset[static_cast<size_t>(slot)]
                                                               : std::string();
}

void AnimNames::Chip(int type, bool bonus, int animation, std::string& skeleton, std::string& skin,
                     std::string& name)
{
    Clear(skeleton, skin, name);
    // The diamond is tested before the ranges, so its own skeleton wins wherever its type lies
    // among them.
    if (type == kDiamond)
    {
        skeleton = "diamond";
    }
    else if (type >= kFirstDrop)
    {
        // Drops are numbered from kDrop, so kDrop + 2 gives "drop2".
        skeleton = "drop" + std::to_string(type - kFirstDrop);
    }
    else if (type < kFirstSpecial)
    {
        skeleton = TheLevelDesc.ChipSet + ColourName(type);
    }
    else
    {
        // The remaining types have no skeleton, and the outputs stay empty as cleared above.
        return;
    }
    skin = "default";
    // An index outside the table leaves only the animation name empty; the skeleton and skin are
    // still given.
    if (animation >= 0 && animation < static_cast<int>(ChipStateAnimationNames.size()))
    {
        name = ChipStateAnimationNames[static_cast<size_t>(animation)];
        // Only types below kHole have bonus variants: index 0 gives "stand_bomb" for them and
        // plain "stand" for the others.
        if (bonus && type < kFirstSpecial)
        {
            name += "_bomb";
        }
    }
}

void AnimNames::BombsFx(int kind, std::string& skeleton, std::string& skin, std::string& name)
{
    skeleton = "bombs_fx";
    skin.clear();
    name = "idle" + std::to_string(kind);
}

void AnimNames::Tile(int layers, int index, std::string& skeleton, std::string& skin,
                     std::string& name)
{
    Clear(skeleton, skin, name);
    if (index < 0 || index >= static_cast<int>(TileAnimationNames.size()))
    {
        return;
    }
    skeleton = "tiles";
    // The layer count picks the skin and the index picks the animation: 2 layers with index 1 give
    // "tilef2" and "break1".
    skin = "tilef" + std::to_string(layers);
    name = TileAnimationNames[static_cast<size_t>(index)];
}

void AnimNames::Obstacle(const std::string& obstacle, int count, int index, std::string& skeleton,
                         std::string& skin, std::string& name)
{
    Clear(skeleton, skin, name);
    if (index < 0 || index >= static_cast<int>(ObstacleAnimationNames.size()))
    {
        return;
    }
    skeleton = "obstacle_" + obstacle;
    // The count is part of the animation name, not of the skeleton: "plate" with count 2 and index
    // 1 gives "obstacle_plate" and "plate2_break". The skin stays empty.
    name = obstacle + std::to_string(count) + "_" +
           std::string(ObstacleAnimationNames[static_cast<size_t>(index)]);
}

void AnimNames::Element(const std::string& element, int index, std::string& skeleton,
                        std::string& skin, std::string& name)
{
    Clear(skeleton, skin, name);
    if (index < 0 || index >= static_cast<int>(ElementAnimationNames.size()))
    {
        return;
    }
    skeleton = "alchemy_elements";
    skin = "ae_" + element;
    // Indexes 0 and 1 both give "idle", so "select" is index 2.
    name = ElementAnimationNames[static_cast<size_t>(index)];
}

void AnimNames::ElementBreak(int type, std::string& skeleton, std::string& skin, std::string& name,
                             std::string& fourth)
{
    fourth.clear();
    // The diamond breaks with an animation of its own skeleton; other types share one skeleton and
    // animation and differ by the colour in the skin.
    if (type == kDiamond)
    {
        skeleton = "diamond";
        skin = "default";
        name = "break_effect";
        return;
    }
    skeleton = "elements_break";
    skin = "break_new" + ColourName(type);
    name = "break_new2";
}

void AnimNames::Explosion(int level, std::string& skeleton, std::string& skin, std::string& line,
                          std::string& smoke)
{
    // Only sizes 1 to 6 are named, so level 0 plays as 1 and level 9 as 6. The line and the smoke
    // take the same size and so match.
    const std::string size = std::to_string(std::clamp(level, 1, 6));
    skeleton = "bomb_explosion";
    skin.clear();
    line = "explosion_line" + size;
    smoke = "explosion_smoke" + size;
}

void AnimNames::BoosterEffect(int kind, int colour, std::string& skeleton, std::string& skin,
                              std::string& name)
{
    Clear(skeleton, skin, name);
    if (kind < kFirstBoosterAction || kind > kLastBoosterAction)
    {
        return;
    }
    skeleton = "booster_fx" + std::to_string(kind);
    // Of the kinds 3 to 9, only 6 depends on the colour; the others leave the skin empty and
    // ignore that argument.
    if (kind == kColourBombAction)
    {
        skin = "element" + ColourName(colour);
    }
    name = "effect";
}

void AnimNames::LocateBooster(int kind, std::string& skeleton, std::string& skin, std::string& name)
{
    Clear(skeleton, skin, name);
    if (kind < kFirstBoosterAction || kind > kLastBoosterAction)
    {
        return;
    }
    skeleton = "locate_booster";
    // Here the kinds share one skeleton and differ by skin, unlike BoosterEffect, where each kind
    // has its own skeleton.
    skin = "booster" + std::to_string(kind);
    name = "idle";
}

void AnimNames::Clouds(const std::string& stage, bool closing, std::string& skeleton,
                       std::string& skin, std::string& name)
{
    skeleton = stage + "_clouds";
    skin.clear();
    name = closing ? "deactivate" : "active";
}

void AnimNames::StageDecals(int stage, const std::string& decal, bool alchemy, bool activating,
                            bool deactivating, std::string& skeleton, std::string& skin,
                            std::vector<std::string>& names)
{
    names.clear();
    std::string first;
    if (alchemy)
    {
        skeleton = "alchemy_decals";
        skin = decal;
        first = activating ? "activate" : "active";
    }
    else
    {
        skeleton = "stage" + std::to_string(stage) + "_decals";
        skin.clear();
        // Deactivating counts only together with activating: both give "_deactivate", activating
        // alone "_activate", and anything else "_active".
        first = decal + (!activating ? "_active" : deactivating ? "_deactivate" : "_activate");
    }
    names.push_back(first);
    if (activating && !deactivating)
    {
        // The loop's name is made from the activation's, already stored as a copy: "star_activate"
        // is followed by "star_active". Searching from the end changes the suffix even if the
        // decal's own name contains the word.
        const size_t at = first.rfind("activate");
        if (at != std::string::npos)
        {
            first.replace(at, 8, "active");
        }
        names.push_back(first);
    }
}

void AnimNames::FacebookConnectCharacters(Pair& skeletons, Pair& skins, Pair& names)
{
    Characters("fbconnect", skeletons, skins, names);
}

void AnimNames::InviteFriendsCharacters(Pair& skeletons, Pair& skins, Pair& names)
{
    Characters("invite_friends", skeletons, skins, names);
}
