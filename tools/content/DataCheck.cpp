/*
 * Tests a finished data folder against the names the game looks up, so that a missing file,
 * control, animation, skin or text stops the build. Run chains the checks, and the first failure
 * fills the error and ends it. Some names come from a fixed list, others are gathered from the
 * folder's own packs, levels, offers and settings. Several checks load data into state shared with
 * the game's code, namely the string table, the current level, the obstacle list and the colour
 * permutation, so they must run one after another and not at the same time.
 */
#include "DataCheck.h"

#include "AlchemyCheck.h"
#include "ContentBuilder.h"
#include "DataFolder.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Render/PictureFacts.h"
#include "Engine/Shaders/ShaderList.h"
#include "Engine/Strings/StringTable.h"
#include "LevelCheck.h"
#include "game/board/AnimNames.h"
#include "game/board/BoardCell.h"
#include "game/board/DescObstacle.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/board/TileObject.h"
#include "game/dialogs/BoosterKeys.h"
#include "game/dialogs/Comics.h"
#include "game/dialogs/CreditsControl.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/StoreDialogNames.h"
#include "game/map/LevelPack.h"
#include "game/map/MapNames.h"
#include "game/map/MapWater.h"
#include "game/play/AlchemyPanelNames.h"
#include "game/play/DecalEditorScene.h"
#include "game/play/GameSceneNames.h"
#include "game/play/Tutorials.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/ResourceBar.h"
#include "game/values/DescFile.h"
#include "game/values/LevelId.h"

#include <json/json.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace Content
{

namespace
{

using Kind = FixedName::Kind;

std::set<std::string> ControlNames(const DataFolder& data, const std::string& layout)
{
    std::set<std::string> names;
    // The flag asks for descrambled text. Layouts are stored scrambled, as ContentRules does with
    // each desc file except its plain ones.
    Engine::DescNode document(data.Text(layout, true));
    ForEachBlock(document, "<GUIControl>",
                 [&](const Engine::DescNode& block)
                 {
                     std::string name;
                     block.GetString("Name", name);
                     names.insert(name);
                 });
    return names;
}

// The picture of each control of the layout, by control name; the first control of a name
// counts, as the game's lookups take it.
std::map<std::string, std::string> ControlPictures(const DataFolder& data,
                                                   const std::string& layout)
{
    std::map<std::string, std::string> pictures;
    Engine::DescNode document(data.Text(layout, true));
    ForEachBlock(document, "<GUIControl>",
                 [&](const Engine::DescNode& block)
                 {
                     std::string name;
                     std::string texture;
                     block.GetString("Name", name);
                     block.GetString("Texture", texture);
                     // A control without a picture is kept with an empty one, so the map answers
                     // both whether a control exists and whether it needs a picture file.
                     pictures.emplace(name, texture);
                 });
    return pictures;
}

std::vector<std::string> ListedIn(const DataFolder& data, const std::string& list)
{
    std::string text = data.Text(list, true);
    Engine::FlattenWhitespace(text);
    std::vector<std::string> names;
    Engine::DescNode(text).GetStringList("Animations", names);
    return names;
}

// Loads a string table of the data folder (UTF-16, not scrambled) as the string table;
// false when it cannot be decoded.
bool LoadTextTable(const DataFolder& data, const std::string& table)
{
    const std::string bytes = data.Text(table, false);
    std::u16string text;
    // Cleared before decoding, so a table that cannot be read leaves no texts behind from the one
    // before it. CheckFixedNames counts on this: its lookups then come back empty and are reported
    // as missing.
    Engine::StringTable::Clear();
    if (!Engine::DecodeWideText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text,
                                false))
    {
        return false;
    }
    Engine::StringTable::LoadText(text);
    return true;
}

// Every skeleton named by an animation list of the data folder.
std::set<std::string> ListedSkeletons(const DataFolder& data)
{
    std::set<std::string> listed;
    // An empty prefix matches each name, so every list in the folder adds to one set and a
    // skeleton may be in any of them.
    for (const std::string& list : data.NamesLike("", ".ani"))
    {
        const std::vector<std::string> names = ListedIn(data, list);
        listed.insert(names.begin(), names.end());
    }
    return listed;
}

// Whether the skeleton's file names the entry in its section ("animations" or "skins").
bool HasEntry(const DataFolder& data, const std::string& skeleton, const char* section,
              const std::string& name)
{
    const Json::Value& json = data.JsonOf(skeleton + ".json");
    // The order of the tests matters: JsonCpp allows a lookup by name only on an object or null. A
    // section that is absent reads as null, fails the second test and gives false.
    return json.isObject() && json[section].isObject() && json[section].isMember(name);
}

bool HasAnimation(const DataFolder& data, const std::string& skeleton, const std::string& name)
{
    return HasEntry(data, skeleton, "animations", name);
}

// Returns false in each case, so a check can set the message and fail in one expression, either as
// "return Missing(...)" or after a ||.
bool Missing(std::string& error, const std::string& what)
{
    error = what + " is missing from the data";
    return false;
}

bool CheckSkeleton(const DataFolder& data, const std::set<std::string>& listed,
                   const std::string& skeleton, const std::string& animation, std::string& error)
{
    // An animation inside a skeleton's file is not enough: the skeleton must also stand in an
    // animation list. This is tested first, so an unlisted skeleton is reported as such and not as
    // a missing animation.
    if (listed.count(skeleton) == 0)
    {
        return Missing(error, "skeleton " + skeleton + " (in an animation list)");
    }
    if (!HasAnimation(data, skeleton, animation))
    {
        return Missing(error, "animation " + animation + " of " + skeleton + ".json");
    }
    return true;
}

std::string LastStageControl(const char* suffix)
{
    // Gives names such as "rect_" + the last stage + "_back", the same pattern CheckLevelPacks
    // uses for the packs.
    return std::string("rect_") + MapNames::LastStage + suffix;
}

// The alchemy data files, the skeleton with every animation the game plays on it, its page and
// the alchemy texts; the rest of the alchemy data is checked by CheckAlchemyData.
void AddAlchemyNames(std::vector<FixedName>& names)
{
    for (const char* file : {"elements.desc", "reactions.desc", "alchemylevels.desc", "bezier.desc",
                             "alchemy.txt", "alchemy_elements.png"})
    {
        // A File entry is checked by its first name alone, so the item stays empty.
        names.push_back({Kind::File, file, ""});
    }
    // The two name arrays are copied into vectors of one type so that a single loop can take both,
    // whatever their lengths.
    for (const auto& list :
         {std::vector<std::string_view>(ElementAnimationNames.begin(), ElementAnimationNames.end()),
          std::vector<std::string_view>(AlchemyEffectAnimationNames.begin(),
                                        AlchemyEffectAnimationNames.end())})
    {
        for (const std::string_view animation : list)
        {
            names.push_back({Kind::Animation, "alchemy_elements", std::string(animation)});
        }
    }
    // The game scene's alchemy panel: eight spots on the ring.
    const std::string panel = AlchemyPanelNames::Layout;
    for (const char* control : {AlchemyPanelNames::Field, AlchemyPanelNames::CentreArea,
                                AlchemyPanelNames::SpotCentre, AlchemyPanelNames::Label})
    {
        names.push_back({Kind::Control, panel, control});
    }
    // The spots count from 1, so the names end in 1 to 8; a spot 0 is not asked for.
    for (int spot = 1; spot <= 8; ++spot)
    {
        names.push_back({Kind::Control, panel,
                         std::string(AlchemyPanelNames::SpotPrefix) + std::to_string(spot)});
    }
    // Unlike the controls above, the panel must also have its picture in the folder, if its layout
    // names one.
    names.push_back({Kind::ControlWithPicture, panel, AlchemyPanelNames::Panel});
    names.push_back({Kind::File, "alchemy_circle.png", ""});
    names.push_back({Kind::Animation, "character_water", "start_level_alchemy1"});
}

// The layouts, controls, skeletons with their state animations and lists, and texts of every
// dialog with a layout skeleton.
void AddDialogNames(std::vector<FixedName>& names)
{
    for (const DialogNameList& dialog : DialogNames::Dialogs)
    {
        // Several controls of a dialog can share a layout; the set adds its file entry once per
        // dialog, ahead of the controls that lie in it. A missing layout is thus reported as a
        // file and not as its first control.
        std::set<std::string> layouts;
        for (const DialogControl& control : dialog.controls)
        {
            if (layouts.insert(control.layout).second)
            {
                names.push_back({Kind::File, control.layout, ""});
            }
            // The layout that holds the dialog's own frame has the dialog's text colours.
            if (std::string(control.name) == DialogNames::SceneBorder)
            {
                // The last five characters, ".desc", are cut off to reach the colours file:
                // "x.desc" gives "x.colors". Layout names must therefore carry that extension, as
                // a shorter name would make the length wrap round.
                const std::string stem(control.layout, std::strlen(control.layout) - 5);
                names.push_back({Kind::File, stem + ".colors", ""});
            }
            names.push_back({Kind::ControlWithPicture, control.layout, control.name});
        }
        // Stricter than the Animation entries below, which accept a skeleton from any list: this
        // one must stand in the dialog's own list.
        names.push_back({Kind::Listed, dialog.animationList, dialog.skeleton});
        // These four states are asked of each dialog's skeleton, so a new dialog needs all of them
        // even if one has nothing to move.
        for (const char* state : {"activate", "active", "deactivate", "inactive"})
        {
            names.push_back({Kind::Animation, dialog.skeleton, state});
        }
        for (const char* key : dialog.texts)
        {
            names.push_back({Kind::Text, "strings.txt", key});
        }
    }
    // These pictures belong to no single dialog in the table, so they are added once, after the
    // loop.
    for (const DialogControl& picture : DialogNames::TogglePictures)
    {
        names.push_back({Kind::ControlWithPicture, picture.layout, picture.name});
    }
    for (const char* picture : DialogNames::SlotPictures)
    {
        names.push_back({Kind::File, picture, ""});
    }
    // The characters the social dialogs play.
    for (const auto characters :
         {AnimNames::InviteFriendsCharacters, AnimNames::FacebookConnectCharacters})
    {
        AnimNames::Pair skeletons;
        AnimNames::Pair skins;
        AnimNames::Pair animations;
        characters(skeletons, skins, animations);
        for (size_t index = 0; index < skeletons.size(); ++index)
        {
            names.push_back({Kind::Animation, skeletons[index], animations[index]});
        }
    }
    // The shared layout has a colours file of its own, found by the same cut of ".desc".
    const std::string common(DialogNames::Common, std::strlen(DialogNames::Common) - 5);
    names.push_back({Kind::File, common + ".colors", ""});
}

// What the level end has beyond a dialog's names: its star animations, state sounds and sparks,
// and the friends strip with its two layouts and its skeleton.
void AddLevelEndNames(std::vector<FixedName>& names)
{
    for (const char* animation : LevelEndNames::StarAnimations)
    {
        names.push_back({Kind::Animation, LevelEndNames::Skeleton, animation});
    }
    for (const char* sound : LevelEndNames::Sounds)
    {
        names.push_back({Kind::File, sound, ""});
    }
    names.push_back({Kind::File, LevelEndNames::SparksPicture, ""});
    names.push_back({Kind::File, StripNames::Colours, ""});
    // Both orientations are asked for the same slots and the same icon, so a control added to one
    // layout must be added to the other.
    for (const char* layout : {StripNames::Portrait, StripNames::Landscape})
    {
        names.push_back({Kind::File, layout, ""});
        for (const char* control : StripNames::Slots)
        {
            names.push_back({Kind::ControlWithPicture, layout, control});
        }
        names.push_back({Kind::ControlWithPicture, layout, StripNames::FacebookIcon});
    }
    // The strip's skeleton is looked for in the level end's list, not in one of its own.
    names.push_back({Kind::Listed, LevelEndNames::AnimationList, StripNames::Skeleton});
    for (const char* state : {"activate", "active", "deactivate", "inactive"})
    {
        names.push_back({Kind::Animation, StripNames::Skeleton, state});
    }
    for (const char* character : {"character_water", "character_fire"})
    {
        // These two must be in characters.ani itself; their presence in another list would not do.
        names.push_back({Kind::Listed, "characters.ani", character});
    }
    names.push_back({Kind::Animation, "character_water", "level_win"});
    for (const char* animation : SelectBoosterNames::ExtraAnimations)
    {
        names.push_back({Kind::Animation, SelectBoosterNames::Skeleton, animation});
    }
    for (const char* key : SelectBoosterNames::BoosterTexts)
    {
        names.push_back({Kind::Text, "boosters.txt", key});
    }
    // The character's animation lies in another skeleton than the extra animations above, so it is
    // named apart from them.
    names.push_back(
        {Kind::Animation, SelectBoosterNames::Character, SelectBoosterNames::CharacterAnimation});
    names.push_back({Kind::Animation, "character_fire", "fail_levelend"});
}

// What the booster information and the lives refill and offer dialogs have beyond a dialog's
// names: the boosters' texts and the decorations' pictures.
void AddStoreDialogNames(std::vector<FixedName>& names)
{
    // The two key arrays are read by the same index, so both need kBoosterKeyCount entries, and
    // each booster needs a name as well as a description.
    for (size_t booster = 0; booster < kBoosterKeyCount; ++booster)
    {
        names.push_back({Kind::Text, "boosters.txt", BoosterNameKeys[booster]});
        names.push_back({Kind::Text, "boosters.txt", BoosterDescKeys[booster]});
    }
    for (const char* key : BoosterInfoNames::BoosterTexts)
    {
        names.push_back({Kind::Text, "boosters.txt", key});
    }
    for (const char* picture : DialogNames::RingPictures)
    {
        names.push_back({Kind::File, picture, ""});
    }
}

// The game scene's buttons, tutorial overlay and gift target in both orientations, and the tutorial
// with its character and texts. The character's voices come from the sound generator's own list.
void AddGameSceneNames(std::vector<FixedName>& names)
{
    for (const char* layout : {"gamescene_v.desc", "gamescene_h.desc"})
    {
        for (const char* control : GameSceneNames::Controls)
        {
            names.push_back({Kind::Control, layout, control});
        }
        // Where a tutorial's gift of diamonds lands in a level, which has no diamonds mount.
        names.push_back({Kind::Control, layout, ResourceBar::kDiamondToInterface});
        // The last slot is included. Each slot asks for two controls, the plain one and its "_hl"
        // twin, in both layouts.
        for (int slot = GameSceneNames::FirstActionSlot; slot <= GameSceneNames::LastActionSlot;
             ++slot)
        {
            const std::string name = GameSceneNames::ActionSlot + std::to_string(slot);
            names.push_back({Kind::Control, layout, name});
            names.push_back({Kind::Control, layout, name + "_hl"});
        }
    }
    for (const char* animation : GameSceneNames::TutorialAnimations)
    {
        names.push_back({Kind::Animation, GameSceneNames::TutorialCharacter, animation});
    }
    names.push_back({Kind::File, "tutorial.txt", ""});
    names.push_back({Kind::File, Tutorials::LevelFailTutorialSuffix, ""});
}

// Gathers the full list in the order it is checked, which decides which of several missing things
// is reported first. An entry that appears twice does no harm, since each is checked by itself and
// the list is only read.
std::vector<FixedName> BuildFixedNames()
{
    const std::string common = std::string(MapNames::CommonLayout) + ".desc";
    const std::string last = std::string(MapNames::LastStageLayout) + ".desc";
    std::vector<FixedName> names = {
        {Kind::File, common, ""},
        {Kind::File, std::string(MapNames::CommonLayout) + ".colors", ""},
        {Kind::File, last, ""},
        {Kind::File, std::string(MapNames::StageLayoutPrefix) + "1.desc", ""},
        {Kind::File, "characters.ani", ""},
        {Kind::File, "map.ani", ""},
        {Kind::File, "map_scenes.ani", ""},
        // The facts of the shipped pictures, which the texture manager reads with the index.
        {Kind::File, Engine::PictureFacts::kFileName, ""},
        {Kind::File, MapNames::MenuMusic, ""},
        {Kind::File, std::string(GameSounds::EffectSounds[0]), ""},
        {Kind::File, std::string(GameSounds::MapSounds[0]), ""},
        {Kind::Control, "resources.desc", MapNames::ResourceBounds},
        {Kind::Control, last, LastStageControl("_back")},
        {Kind::Control, last, LastStageControl("_top")},
        {Kind::Control, last, LastStageControl("_bottom")},
        {Kind::Control, last, MapNames::LastStageRect},
        {Kind::Control, last, LastStageControl(MapNames::CloudsSuffix)},
        {Kind::Animation, std::string(MapNames::LastStage) + MapNames::CloudsSuffix,
         MapNames::CloudsActive},
        {Kind::Animation, std::string(MapNames::LastStage) + MapNames::CloudsSuffix,
         MapNames::CloudsDeactivate},
        {Kind::Animation, MapNames::Decals, MapNames::LastLevelMarker},
        // The diamond flights and the zoom into an alchemy level.
        {Kind::File, std::string(GameSounds::EffectSounds[GameSounds::EffectSound::DiamondFly]),
         ""},
        {Kind::File, std::string(GameSounds::MapSounds[GameSounds::MapSound::IntersceneFx2]), ""},
        {Kind::Control, "resources.desc", ResourceBar::kDiamondIconStatic},
        {Kind::Control, "resources.desc", ResourceBar::kDiamondToInterface},
        {Kind::Control, "continue.desc", "rect_tutorial"},
        {Kind::Animation, ResourceBar::kSkeleton, ResourceBar::kActivateDiamondsField},
        {Kind::Animation, ResourceBar::kSkeleton, ResourceBar::kDeactivateDiamondsField},
        {Kind::Animation, ResourceBar::kSkeleton, "active_diamonds"},
        {Kind::Animation, "diamond", "break_effect_fly"},
        {Kind::Animation, "shop_diamond", "shop_diamond_fx"},
        {Kind::Animation, "wow_enter", "wow_boom"},
    };
    // The file entry of this layout stands earlier in the list, so a missing layout is reported
    // before any of its controls.
    for (const char* control : MapNames::CommonControls)
    {
        names.push_back({Kind::Control, common, control});
    }
    // The player's figure, the icon reveal and the decorations that play after a pass: the
    // shipped mill by level 5 with its zoom point and its sign, the cloud and the rain by the
    // first alchemy level with the places its cloud and rain fly to, and their voices.
    for (const char* animation : {MapNames::AvatarActivate, MapNames::AvatarActive,
                                  MapNames::IconActivate, MapNames::IconActive})
    {
        names.push_back({Kind::Animation, MapNames::Decals, animation});
    }
    for (const char* animation : {"mill_activate", "mill_active", "mill_deactivate"})
    {
        // The Animation entries already need the skeleton in some list; the Listed entries further
        // down also tie it to map.ani.
        names.push_back({Kind::Animation, "stage2_decals", animation});
    }
    for (const char* animation : {"cloud_activate", "cloud_active", "rain_activate", "rain_active"})
    {
        names.push_back({Kind::Animation, "stage1_decals", animation});
    }
    names.push_back({Kind::Listed, "map.ani", MapNames::Decals});
    names.push_back({Kind::Listed, "map.ani", "stage1_decals"});
    names.push_back({Kind::Listed, "map.ani", "stage2_decals"});
    for (const char* control : {"rect_cloud_decal_alchemy004", "rect_rain_decal_alchemy004",
                                "rect_cloud_to", "rect_rain_to"})
    {
        names.push_back({Kind::Control, "map_stage1.desc", control});
    }
    names.push_back({Kind::Control, "map_stage2.desc", "rect_mill_decal_level005"});
    names.push_back({Kind::Control, "map_stage2.desc", "rect_mill_zoom"});
    names.push_back({Kind::Control, "map_stage1.desc", "rect_mill_icon_level005"});
    for (const char* file : {"maplevelicons.desc", "mapdecals.desc", MapNames::DefaultAvatar,
                             MapNames::CarriedFlySound, "map_mill_activate.ogg",
                             "map_cloud_activate.ogg", "map_rain_activate.ogg", "map_activate.ogg"})
    {
        names.push_back({Kind::File, file, ""});
    }
    // The programs built as the default program, which share one vertex source.
    for (const char* program : Engine::DefaultPrograms)
    {
        // The vertex files of the programs after the first are the copies that DataFileNames asks
        // the builder to write, so this also shows that they were made. The fragment files are one
        // per program.
        names.push_back({Kind::File, std::string(program) + "_vs.glsl", ""});
        names.push_back({Kind::File, std::string(program) + "_fs.glsl", ""});
    }
    // The map's water: its program and its pictures.
    names.push_back({Kind::File, std::string(MapWater::kShaderName) + "_vs.glsl", ""});
    names.push_back({Kind::File, std::string(MapWater::kShaderName) + "_fs.glsl", ""});
    names.push_back({Kind::File, MapWater::kWaterTextureName, ""});
    names.push_back({Kind::File, MapWater::kBottomTextureName, ""});
    // The frames count from 0, so the last one asked for is kSwarmFrames - 1. The names come from
    // the water's own function, which keeps the check and the game on one pattern.
    for (int frame = 0; frame < MapWater::kSwarmFrames; ++frame)
    {
        names.push_back({Kind::File, MapWater::SwarmTextureName(frame), ""});
    }
    const std::string editor = std::string(DecalEditorScene::kLayout) + ".desc";
    for (const char* control : DecalEditorScene::kControls)
    {
        names.push_back({Kind::Control, editor, control});
    }
    // Each helper appends its own group to the same list. Their order affects only which missing
    // name is met first and how often a string table is loaded.
    AddDialogNames(names);
    AddAlchemyNames(names);
    AddGameSceneNames(names);
    AddLevelEndNames(names);
    AddStoreDialogNames(names);
    // The daily bonus claim ends only with its own animation, which also has its sound; the
    // credits list is read by the dialog itself.
    names.push_back({Kind::Animation, "scene_dailybonus", DailyBonusNames::ClaimAnimation});
    names.push_back({Kind::File, DailyBonusNames::ClaimSound, ""});
    names.push_back({Kind::File, CreditsControl::FileName, ""});
    // The kinds run from 0 to kDailyBonusCount - 1, so raising the count asks for one more
    // picture, which DailyBonusTextures must then draw.
    for (int kind = 0; kind < GameTextures::kDailyBonusCount; ++kind)
    {
        names.push_back({Kind::File, "daily_bonus" + std::to_string(kind) + ".png", ""});
    }
    for (const char* picture : {"liquid_circle2.png", "line_boom.png", "dot_boom.png",
                                "magic_light.png", "gradient_glow.png"})
    {
        names.push_back({Kind::File, picture, ""});
    }
    // The wheel turns and stops with its own animations, and shows each reward type's picture;
    // the offer's lights and the wheel's hub take the pictures their slots name.
    names.push_back({Kind::Animation, WheelNames::Skeleton, WheelNames::RotateLoop});
    names.push_back({Kind::Animation, WheelNames::Skeleton, WheelNames::RotateEnd});
    // The walk includes both ends of the reward range. CheckWheelRewards accepts exactly the same
    // range, so each reward the settings may name has its picture checked here; a type added after
    // the last one must move both bounds.
    for (int type = WheelOfFortuneScene::None; type <= WheelOfFortuneScene::Move1Booster1; ++type)
    {
        names.push_back(
            {Kind::File, WheelNames::RewardPicture + std::to_string(type) + ".png", ""});
    }
    for (const char* picture : ContinueNames::LightPictures)
    {
        names.push_back({Kind::File, picture, ""});
    }
    names.push_back({Kind::File, std::string(WheelNames::Centre) + ".png", ""});
    names.push_back({Kind::File, Tutorials::LevelFailTutorialSuffix, ""});
    return names;
}

} // namespace

const std::vector<FixedName>& DataCheck::FixedNames()
{
    // Built on the first call and then kept, so the returned reference stays valid and later calls
    // cost nothing.
    static const std::vector<FixedName> names = BuildFixedNames();
    return names;
}

bool DataCheck::Run(const std::filesystem::path& dataDir, std::string& error)
{
    // The && runs the checks from left to right and skips the rest after a failure, so the error
    // holds the message of the check that failed and no later one can replace it.
    return CheckFixedNames(dataDir, error) && CheckLevelPacks(dataDir, error) &&
           CheckAlchemyData(DataFolder(dataDir), error) && CheckLevelPictures(dataDir, error) &&
           CheckLevelLookups(dataDir, error) && CheckTutorialTexts(dataDir, error) &&
           CheckDailyBonusCycle(dataDir, error) && CheckWheelRewards(dataDir, error) &&
           CheckSpecialOffers(dataDir, error);
}

bool DataCheck::CheckWheelRewards(const std::filesystem::path& dataDir, std::string& error)
{
    const DataFolder data(dataDir);
    const Engine::DescNode settings(data.Text("gameplay.desc", true));
    std::vector<int32_t> rewards;
    settings.GetIntList("WheelReward", rewards);
    // The count is tested before the values: one reward too few or too many fails, even if each of
    // them is known.
    if (rewards.size() != WheelOfFortuneScene::kSectorCount)
    {
        error = "WheelReward of gameplay.desc holds " + std::to_string(rewards.size()) +
                " rewards, not one for each of the wheel's " +
                std::to_string(WheelOfFortuneScene::kSectorCount) + " sectors";
        return false;
    }
    for (const int32_t reward : rewards)
    {
        // Both ends of the range are allowed, None included, so a sector may give nothing.
        if (reward < WheelOfFortuneScene::None || reward > WheelOfFortuneScene::Move1Booster1)
        {
            error =
                "WheelReward of gameplay.desc holds the unknown reward " + std::to_string(reward);
            return false;
        }
    }
    return true;
}

bool DataCheck::CheckSpecialOffers(const std::filesystem::path& dataDir, std::string& error)
{
    const DataFolder data(dataDir);
    // The layout is read once, before the walk through the offers, each of which is then looked up
    // in the map.
    const std::map<std::string, std::string> pictures = ControlPictures(data, OfferNames::Layout);
    if (!LoadTextTable(data, "strings.txt"))
    {
        return Missing(error, "a readable strings.txt");
    }
    bool ok = true;
    Engine::DescNode document(data.Text("offers.desc", true));
    ForEachBlock(document, "<Offer>",
                 [&](const Engine::DescNode& block)
                 {
                     std::string name;
                     block.GetString("Name", name);
                     const std::string image = OfferNames::ImagePrefix + name;
                     const std::string text =
                         OfferNames::NamePrefix + name + OfferNames::NameSuffix;
                     // The walk over the blocks goes on after a failure, so later offers return
                     // here at once and leave the first error in place.
                     if (!ok)
                     {
                         return;
                     }
                     if (pictures.count(image) == 0)
                     {
                         ok = Missing(error, "control " + image + " of " + OfferNames::Layout);
                     }
                     else if (!pictures.at(image).empty() && !data.Has(pictures.at(image)))
                     {
                         ok = Missing(error, "picture " + pictures.at(image) + " of " + image);
                     }
                     else if (Engine::StringTable::GetOrEmpty(text).empty())
                     {
                         ok = Missing(error, "text " + text + " of strings.txt");
                     }
                 });
    // Reached after success and failure alike, so the offer texts do not stay in the shared table.
    Engine::StringTable::Clear();
    return ok;
}

bool DataCheck::CheckTutorialTexts(const std::filesystem::path& dataDir, std::string& error)
{
    const DataFolder data(dataDir);
    const std::string bytes = data.Text("tutorial.txt", false);
    std::u16string wide;
    if (!Engine::DecodeWideText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wide,
                                false))
    {
        return Missing(error, "a readable tutorial.txt");
    }
    // The keys are read from the table as it was built, not from its source, so the check covers
    // the text the game will load.
    const std::set<std::string> texts = TextKeys(Engine::WideToUtf8(wide));
    for (const std::string& level : data.NamesLike("", ".lvl"))
    {
        std::string why;
        // BuildFile runs the same check without the keys, when a level is looked at by itself.
        // Passing them here also lets it test the tutorial texts against the finished table.
        if (!CheckLevelSource(level, data.Text(level, true), why, &texts))
        {
            error = level + ": " + why;
            return false;
        }
    }
    return true;
}

bool DataCheck::CheckFixedNames(const std::filesystem::path& dataDir, std::string& error)
{
    const DataFolder data(dataDir);
    const std::set<std::string> listed = ListedSkeletons(data);
    // Layout to control to picture. It keeps each layout after its first use, as many entries ask
    // about the same few files and would otherwise parse them again each time.
    std::map<std::string, std::map<std::string, std::string>> layouts;
    // Remembers which table is loaded now. Only one fits the string table at a time, so entries
    // that alternate between two tables would reload on each switch; neighbours that share one do
    // not.
    std::string loadedTable;
    for (const FixedName& name : FixedNames())
    {
        switch (name.kind)
        {
        case Kind::File:
            if (!data.Has(name.file))
            {
                return Missing(error, name.file);
            }
            break;
        case Kind::Control:
        // Both kinds need the control to exist. Only the second goes on to its picture, and a
        // control whose layout names no picture passes.
        case Kind::ControlWithPicture:
        {
            if (layouts.count(name.file) == 0)
            {
                layouts[name.file] = ControlPictures(data, name.file);
            }
            const auto control = layouts[name.file].find(name.item);
            if (control == layouts[name.file].end())
            {
                return Missing(error, "control " + name.item + " of " + name.file);
            }
            if (name.kind == Kind::ControlWithPicture && !control->second.empty() &&
                !data.Has(control->second))
            {
                return Missing(error, "picture " + control->second + " of control " + name.item);
            }
            break;
        }
        case Kind::Animation:
            // The item is the animation and the file is the skeleton's name without ".json", which
            // HasEntry adds.
            if (!CheckSkeleton(data, listed, name.file, name.item, error))
            {
                return false;
            }
            break;
        case Kind::Listed:
        {
            // Only the list named by the entry is read here, not the set gathered from all lists.
            const std::vector<std::string> names = ListedIn(data, name.file);
            if (std::find(names.begin(), names.end(), name.item) == names.end())
            {
                return Missing(error, "skeleton " + name.item + " in " + name.file);
            }
            break;
        }
        case Kind::Text:
            if (loadedTable != name.file)
            {
                loadedTable = name.file;
                // The result is not needed: a table that fails to load is left empty, so the
                // lookup below fails and names the text and its file.
                LoadTextTable(data, name.file);
            }
            // A text shown by a fixed key is never empty either.
            if (Engine::StringTable::GetOrEmpty(name.item).empty())
            {
                // The table is shared with the game's code, so it is emptied on this way out as
                // well as at the end.
                Engine::StringTable::Clear();
                return Missing(error, "text " + name.item + " of " + name.file);
            }
            break;
        }
    }
    Engine::StringTable::Clear();
    return true;
}

bool DataCheck::CheckLevelPacks(const std::filesystem::path& dataDir, std::string& error)
{
    const DataFolder data(dataDir);
    const std::set<std::string> listed = ListedSkeletons(data);
    // The controls of all stage layouts go into one set, so a pack's control may lie in any stage;
    // which stage holds it is not checked.
    std::set<std::string> controls;
    for (const std::string& layout : data.NamesLike(MapNames::StageLayoutPrefix, ".desc"))
    {
        const std::set<std::string> names = ControlNames(data, layout);
        controls.insert(names.begin(), names.end());
    }
    // True when the control exists; otherwise it sets the error and gives false. It can therefore
    // stand in an && chain, where a failure keeps the later calls from replacing the message.
    const auto needControl = [&](const std::string& name)
    { return controls.count(name) != 0 || Missing(error, "map control " + name); };

    Engine::DescNode document(data.Text("levelpacks.desc", true));
    bool first = true;
    bool ok = true;
    ForEachBlock(document, "<LevelPack>",
                 [&](const Engine::DescNode& section)
                 {
                     const LevelPack pack(section);
                     if (!ok)
                     {
                         return;
                     }
                     for (const char* part : {"_back", "_top", "_bottom"})
                     {
                         ok = ok && needControl("rect_" + pack.Name + part);
                     }
                     // The first pack in the file needs no clouds; each later one needs the cloud
                     // control and both cloud animations. Moving a pack to the front of
                     // levelpacks.desc therefore changes what is asked of it and of the pack it
                     // displaces.
                     if (!first)
                     {
                         const std::string clouds = pack.Name + MapNames::CloudsSuffix;
                         ok =
                             ok && needControl("rect_" + clouds) &&
                             CheckSkeleton(data, listed, clouds, MapNames::CloudsActive, error) &&
                             CheckSkeleton(data, listed, clouds, MapNames::CloudsDeactivate, error);
                     }
                     first = false;
                     for (size_t i = 0; ok && i < pack.Levels.size(); ++i)
                     {
                         // One place in a pack can hold a level of several kinds. GetEntry gives
                         // null for a kind that is absent there, and that kind is passed over.
                         for (int kind = 0; ok && kind < LevelKind::kCount; ++kind)
                         {
                             if (pack.GetEntry(static_cast<int32_t>(i), kind) == nullptr)
                             {
                                 continue;
                             }
                             const LevelId level{pack.Levels[i].Id, kind};
                             // A comics entry has no level file to play, so only its control on
                             // the map is needed.
                             const bool played = kind != LevelKind::Comics;
                             if (played && !data.Has(LevelId::ToFileName(level)))
                             {
                                 ok = Missing(error, "level file " + LevelId::ToFileName(level) +
                                                         " of pack " + pack.Name);
                             }
                             // The control's name is made by the pack's own function, so the check
                             // follows the names the game gives its levels.
                             ok = ok && needControl("rect_" + pack.GetLevelName(level));
                         }
                     }
                 });
    return ok;
}

namespace
{

// Every picture the texture manager registers: the image files, and the sprites of the atlases
// that "textures.atlases" lists.
std::set<std::string> RegisteredPictures(const DataFolder& data)
{
    std::set<std::string> names;
    // With both filters empty, each file of the folder is added, not just the images. The extra
    // names do no harm, as only picture names are looked up in the set.
    for (const std::string& name : data.NamesLike("", ""))
    {
        names.insert(name);
    }
    std::vector<std::string> atlases;
    // Atlas lists and atlases are read without descrambling, since their extension is not among
    // those the builder scrambles.
    Engine::DescNode(data.Text("textures.atlases", false)).GetStringList("TextureAtlases", atlases);
    for (const std::string& atlas : atlases)
    {
        Engine::DescNode document(data.Text(atlas, false));
        ForEachBlock(document, "<Sprite>",
                     [&](const Engine::DescNode& sprite)
                     {
                         std::string name;
                         sprite.GetString("Texture", name);
                         // A sprite counts under its own name, so a picture may be a file of its
                         // own or a part of an atlas and is found either way.
                         names.insert(name);
                     });
    }
    return names;
}

// Gives "leaf1" for "leaf1.png", the form in which CheckLevelPictures keeps the known decals.
std::string Stem(const std::string& name)
{
    std::string stem;
    std::string extension;
    Engine::SplitFileName(name, stem, extension);
    return stem;
}

// The landscape twin of a gradient: "_h" before the extension, as the level reader makes it.
std::string LandscapeTwin(const std::string& name)
{
    std::string stem;
    std::string extension;
    Engine::SplitFileName(name, stem, extension);
    // "sky.png" gives "sky_h.png". The dot is put back here because SplitFileName returns the
    // extension without it.
    return stem + "_h." + extension;
}

// What one level makes the game look up, each with the first of its users.
struct LevelLookups
{
    // Picture name to user. The maps are filled with emplace, which keeps the first entry, so a
    // name that many levels need is checked once and reported with the first level that asked for
    // it.
    std::map<std::string, std::string> pictures;
    // (skeleton, animation) and (skeleton, skin).
    std::map<std::pair<std::string, std::string>, std::string> animations;
    std::map<std::pair<std::string, std::string>, std::string> skins;
};

void AddAnimation(LevelLookups& lookups, const std::string& skeleton, const std::string& animation,
                  const std::string& user)
{
    // An empty skeleton name means that there is nothing to play, so callers can pass on whatever
    // the name functions give without testing it first.
    if (!skeleton.empty())
    {
        lookups.animations.emplace(std::make_pair(skeleton, animation), user);
    }
}

// An obstacle's look at every count it goes down through, each of its animations.
void AddObstacle(LevelLookups& lookups, const std::string& name, int32_t count,
                 const std::string& user)
{
    // A count of 3 asks for the looks at 3, 2 and 1, each with every obstacle animation. A count
    // of 0 or less adds nothing.
    for (int32_t left = count; left >= 1; --left)
    {
        for (size_t index = 0; index < ObstacleAnimationNames.size(); ++index)
        {
            std::string skeleton, skin, animation;
            AnimNames::Obstacle(name, left, static_cast<int>(index), skeleton, skin, animation);
            AddAnimation(lookups, skeleton, animation, user);
        }
    }
}

// The level in TheLevelDesc laid on a board as the level loader lays it, with the start counts
// the level start takes from it; then everything the goal list, the board and the booster
// buttons name for it, named as the game names them.
void CollectLevelLookups(const std::string& where, LevelLookups& lookups)
{
    // The permutation is kept outside the level, so it is set anew for each one; otherwise the
    // names below could follow the mode and colour count of the level before.
    GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                        TheLevelDesc.Subset.size());
    // A fresh board per call, filled from the level that CheckLevelLookups has just loaded into
    // TheLevelDesc. Calling this without such a load would gather names for the wrong level.
    QSField board;
    board.LoadLevel();
    const std::array<int32_t, 3> tiles = board.CountTileLayers();
    // The counts are copied into the level before its goal names are asked for. The copy takes
    // three tile counts and five obstacle counts, so the arrays of the level must have at least
    // that room.
    std::copy(tiles.begin(), tiles.end(), TheLevelDesc.StartTileCounts);
    const std::array<int32_t, 5> objects = board.CountObstaclesByType();
    std::copy(objects.begin(), objects.end(), TheLevelDesc.StartObstacleCounts);

    for (const std::string& goal : TheLevelDesc.GoalPictureNames())
    {
        lookups.pictures.emplace(goal + ".png", "goal icon of " + where);
    }
    // Output strings shared by the calls below. Each call overwrites them, so a name must be
    // recorded before the next call is made.
    std::string skeleton, skin, animation;
    const auto chip = [&](int32_t type, const std::string& user)
    {
        // Both forms of a chip, plain and bonus, are asked for with the same type, since either
        // may appear during play.
        for (const bool bonus : {false, true})
        {
            AnimNames::Chip(type, bonus, 0, skeleton, skin, animation);
            AddAnimation(lookups, skeleton, animation, user);
        }
    };
    // Every colour may fall in, and a booster may set a joker.
    for (int32_t colour = 0; colour < static_cast<int32_t>(TheLevelDesc.Subset.size()); ++colour)
    {
        chip(colour, "chip of " + where);
    }
    chip(BoardCell::kJoker, "joker of " + where);
    std::vector<int32_t> totals, collected, kinds;
    TheLevelDesc.GetDropTotals(totals, collected, kinds);
    for (const int32_t kind : kinds)
    {
        // Drops have a range of types of their own, which starts at kDrop; the kind is the offset
        // into it.
        chip(BoardCell::kDrop + kind, "drop of " + where);
    }
    // The diamond chip is asked for only in a level that lets diamonds fall; one already lying on
    // the board is covered by the cell loop below.
    if (!TheLevelDesc.DiamondsToFall.empty())
    {
        chip(BoardCell::kDiamond, "diamond of " + where);
    }
    for (const auto& row : board.Cells)
    {
        for (const BoardCell& cell : row)
        {
            chip(cell.type, "Field cell of " + where);
            // The layer test stands in the loop condition, so a cell without tiles runs it zero
            // times. For a covered cell both tile animations are recorded, along with their skins.
            for (int index = 0; cell.tileLayers > 0 && index < 2; ++index)
            {
                AnimNames::Tile(cell.tileLayers, index, skeleton, skin, animation);
                AddAnimation(lookups, skeleton, animation, "tile of " + where);
                lookups.skins.emplace(std::make_pair(skeleton, skin), "tile of " + where);
            }
            // Both the object and its description may be null, and either way the cell has no
            // obstacle to look up.
            const DescObstacle* desc = cell.object != nullptr ? cell.object->Desc : nullptr;
            if (desc != nullptr)
            {
                AddObstacle(lookups, desc->Name, cell.object->HitsLeft, "object of " + where);
                // An object with a child also needs the child's looks, from ChildHP down to 1, as
                // the child has hits of its own.
                if (!desc->Child.empty())
                {
                    AddObstacle(lookups, desc->Child, desc->ChildHP, "object of " + where);
                }
            }
        }
    }
    // These pictures do not depend on the level, so from the second level on the emplace changes
    // nothing, and a missing one is reported with the first level read.
    for (int booster = 0; booster < GameTextures::kBoosterCount; ++booster)
    {
        for (const std::string& picture :
             BoosterTextureSet::PictureNames(GameTextures::BoosterName(booster)))
        {
            lookups.pictures.emplace(picture, "booster button of " + where);
        }
    }
}

} // namespace

bool DataCheck::CheckLevelLookups(const std::filesystem::path& dataDir, std::string& error)
{
    const DataFolder data(dataDir);
    LevelLookups lookups;
    // The objects a Field names, as start-up reads them.
    DescObstacle::Clear();
    // The obstacles must be read before any level is laid on a board, because the cells' objects
    // point to these descriptions.
    ForEachBlock(Engine::DescNode(data.Text("obstacles.desc", true)), "<DescObstacle>",
                 [](const Engine::DescNode& block) { DescObstacle::Add(block); });
    for (const std::string& level : data.NamesLike("", ".lvl"))
    {
        // Alchemy levels and the level fail tutorial are left out of this board check;
        // CheckTutorialTexts still reads them with the other levels.
        if (LevelId::FromName(level).kind == LevelKind::Alchemy ||
            level == Tutorials::LevelFailTutorialSuffix)
        {
            continue;
        }
        // The reader keeps some keys from the level before, so each read starts afresh.
        for (const bool expert : {false, true})
        {
            // Each level is read twice, plain and expert, as the two can differ in what they name.
            // Resetting the whole description first keeps the keys of one read out of the next.
            TheLevelDesc = LevelDesc();
            TheLevelDesc.LoadText(level, data.Text(level, true), expert);
            CollectLevelLookups(expert ? level + " (expert)" : level, lookups);
        }
    }
    // The gathered names are plain strings, so the shared level, permutation and obstacles can be
    // put back before the comparison. This way the returns below leave nothing of the last level
    // behind.
    TheLevelDesc = LevelDesc();
    GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                        TheLevelDesc.Subset.size());
    DescObstacle::Clear();

    const std::set<std::string> pictures = RegisteredPictures(data);
    for (const auto& [picture, user] : lookups.pictures)
    {
        if (pictures.count(picture) == 0)
        {
            // The commas make the user an aside in the message: "picture a.png, the goal icon of
            // b.lvl, is missing from the data".
            return Missing(error, "picture " + picture + ", the " + user + ",");
        }
    }
    const std::set<std::string> listed = ListedSkeletons(data);
    for (const auto& [name, user] : lookups.animations)
    {
        if (!CheckSkeleton(data, listed, name.first, name.second, error))
        {
            // CheckSkeleton has already written what is missing; this puts the user in front of
            // it, as in "the chip of b.lvl looks up animation c of d.json is missing from the
            // data".
            error = "the " + user + " looks up " + error;
            return false;
        }
    }
    for (const auto& [name, user] : lookups.skins)
    {
        // The animations are checked first, and each tile skin was recorded together with an
        // animation of the same skeleton, so a skeleton in no list is reported above and not here
        // as a missing skin.
        if (!HasEntry(data, name.first, "skins", name.second))
        {
            return Missing(error, "skin " + name.second + " of " + name.first + ".json, the " +
                                      user + ",");
        }
    }
    return true;
}

bool DataCheck::CheckLevelPictures(const std::filesystem::path& dataDir, std::string& error)
{
    const DataFolder data(dataDir);
    const std::set<std::string> pictures = RegisteredPictures(data);
    // True for a registered picture; otherwise it sets the error, with the user named, and gives
    // false.
    const auto need = [&](const std::string& name, const std::string& user)
    { return pictures.count(name) != 0 || Missing(error, "picture " + name + " of " + user); };

    // The field decals as the game finds them: prefix + n + ".png" from 1 while registered.
    Engine::DescNode preload(data.Text("textures.preload", false));
    std::vector<std::string> prefixes;
    preload.GetStringList("FieldDecalPrefixes", prefixes);
    std::set<std::string> decals;
    for (const std::string& prefix : prefixes)
    {
        // Counting stops at the first gap: with pictures 1, 2 and 4 of a prefix only 1 and 2 are
        // known, and a decoration that uses 4 is refused below, as the game would not find it
        // either.
        for (int n = 1; pictures.count(prefix + std::to_string(n) + ".png") != 0; ++n)
        {
            decals.insert(prefix + std::to_string(n));
        }
        // A prefix without even a first picture is an error of the preload list itself, whether or
        // not a level uses it.
        if (decals.count(prefix + "1") == 0)
        {
            return Missing(error, "picture " + prefix + "1.png of FieldDecalPrefixes");
        }
    }
    std::vector<std::string> gradients;
    preload.GetStringList("FieldGradients", gradients);
    for (const std::string& gradient : gradients)
    {
        // Each gradient needs its landscape twin as well, and the || reports the plain one first
        // when both are absent.
        if (!need(gradient, "FieldGradients") || !need(LandscapeTwin(gradient), "FieldGradients"))
        {
            return false;
        }
    }

    for (const std::string& level : data.NamesLike("", ".lvl"))
    {
        bool ok = true;
        // A block without the key passes, since not every block names a background. Once one has
        // failed, the && skips the later ones and keeps the first message.
        const auto background = [&](const Engine::DescNode& block)
        {
            std::string name;
            ok = ok && (!block.GetString("Background", name) || need(name, level));
        };
        const Engine::DescNode document(data.Text(level, true));
        // The top level of the file is tested by itself first, because the walk after it visits
        // only the blocks inside.
        background(document);
        ForEachBlock(document,
                     [&](const std::string&, const Engine::DescNode& block) { background(block); });
        if (!ok)
        {
            return false;
        }
        // The decoration file is optional. Its name is the level's with "_d" added, so "x.lvl"
        // goes with "x.lvl_d".
        if (!data.Has(level + "_d"))
        {
            continue;
        }
        const std::string file = level + "_d";
        const Engine::DescNode decoration(data.Text(file, true));
        std::string gradient;
        // A decoration may leave the gradient out or empty; a named one needs both orientations.
        if (decoration.GetString(DecorationKeys::Gradient, gradient) && !gradient.empty() &&
            (!need(gradient, file) || !need(LandscapeTwin(gradient), file)))
        {
            return false;
        }
        ForEachBlock(decoration, DecorationKeys::Block,
                     [&](const Engine::DescNode& block)
                     {
                         std::string name;
                         block.GetString(DecorationKeys::Name, name);
                         // The decal is compared by stem, so the extension written in the
                         // decoration does not matter. It must belong to a listed prefix: a
                         // picture that merely lies in the folder is not enough.
                         ok = ok && (decals.count(Stem(name)) != 0 ||
                                     Missing(error, "field decal " + name + " of " + file));
                     });
        if (!ok)
        {
            return false;
        }
    }
    return true;
}

bool DataCheck::CheckDailyBonusCycle(const std::filesystem::path& dataDir, std::string& error)
{
    const DataFolder data(dataDir);
    const Engine::DescNode settings(data.Text("gameplay.desc", true));
    std::vector<int32_t> types;
    std::vector<int32_t> amounts;
    std::vector<int32_t> bigDays;
    std::vector<int32_t> bigTypes;
    std::vector<int32_t> bigAmounts;
    // The sequence lists are read in parallel, one entry per day, and so are the three big reward
    // lists, one entry per big day. The length of the type list sets the length of the cycle.
    settings.GetIntList("DailyBonusSequenceType", types);
    settings.GetIntList("DailyBonusSequenceNum", amounts);
    settings.GetIntList("DailyBonusBigRewardDay", bigDays);
    settings.GetIntList("DailyBonusBigRewardType", bigTypes);
    settings.GetIntList("DailyBonusBigRewardNum", bigAmounts);
    const std::set<std::string> controls = ControlNames(data, "dailybonus.desc");
    // Lives, diamonds or one of the in-game actions, and more than none of it.
    const auto grants =
        [](const std::vector<int32_t>& kinds, const std::vector<int32_t>& counts, size_t i)
    {
        // A list that is too short reads as 0, which is no reward kind and no amount, so a day
        // without its counterpart is reported and not read past the end.
        const int32_t kind = i < kinds.size() ? kinds[i] : 0;
        const int32_t count = i < counts.size() ? counts[i] : 0;
        return (kind == 1 || kind == 2 || (kind >= 4 && kind <= 8)) && count > 0;
    };
    for (size_t i = 0; i < types.size(); ++i)
    {
        // Days count from 1 while the lists count from 0: i = 0 is day 1 with the control
        // "rect_bonus1".
        const std::string day = std::to_string(i + 1);
        const std::string place = "rect_bonus" + day;
        if (controls.count(place) == 0)
        {
            return Missing(error, "control " + place + " of dailybonus.desc");
        }
        if (!grants(types, amounts, i))
        {
            error = "day " + day + " of the daily bonus cycle grants nothing";
            return false;
        }
        // The position found here, not the day, leads to the type and the amount: with big days 3
        // and 7, day 7 is at position 1 and uses the second entry of both lists. A day listed
        // twice takes the first.
        const auto big = std::find(bigDays.begin(), bigDays.end(), static_cast<int32_t>(i + 1));
        if (big == bigDays.end())
        {
            continue;
        }
        // A big day needs both controls, the plain one tested above and the "_big" one, and its
        // normal reward must hold too, as that test has already run.
        if (controls.count(place + "_big") == 0)
        {
            return Missing(error, "control " + place + "_big of dailybonus.desc");
        }
        if (!grants(bigTypes, bigAmounts, static_cast<size_t>(big - bigDays.begin())))
        {
            error = "the big reward of day " + day + " of the daily bonus cycle grants nothing";
            return false;
        }
    }
    return true;
}

} // namespace Content
