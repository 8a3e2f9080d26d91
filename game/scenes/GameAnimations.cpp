/*
 * Starts skeletal animations on instances taken from the animation cache and records them in a map
 * by a text key, through which later calls find, rename, extend or forget them. The tutorial
 * character uses the same map under one fixed key. The rest serves the game modes: atlas and
 * colour lists are filled by LoadAnimationsDesc, and chip colours are then resolved through the
 * map that SetColorIndexMap builds for a level. Until both have run, the colour getters return
 * their defaults.
 */
#include "game/scenes/GameAnimations.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Animation/SpineAtlas.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameTextures.h"
#include "game/values/CellSize.h"

#include <algorithm>

using Engine::SpineAnimation;

std::map<std::string, SpineAnimation*> GameAnimations::Registry;
std::vector<Engine::Color> GameAnimations::ChipColors;
std::vector<Engine::Color> GameAnimations::ChipOutlineColors;
// Each value indexes both ChipColors and ChipOutlineColors, so those two lists must keep the same
// order.
std::vector<int> GameAnimations::ColorIndexMap;
std::vector<std::string> GameAnimations::Match3ModeAtlases;
std::vector<std::string> GameAnimations::AlchemyModeAtlases;
std::vector<std::string> GameAnimations::MapAtlases;

namespace
{

const char* const kTutorialKey = "tutorial";
// The skeleton's own name is not the registry key, so a lookup by this name does not find the
// tutorial character.
const char* const kTutorialSkeleton = "character_air";
// Board skeletons are authored for a 256-pixel cell, the others for a 1600-pixel screen side.
constexpr float kAuthoredCell = 256.0f;
constexpr float kAuthoredScreen = 1600.0f;
const Engine::Color kDefaultOutline{0.5f, 0.5f, 0.5f, 1.0f};

std::string Key(const std::string& skeleton, const std::string& animation)
{
    std::string key;
    GameAnimations::MakeKey(key, skeleton, animation);
    return key;
}

std::string TutorialKey()
{
    return Key(kTutorialKey, kTutorialKey);
}

bool HasAnimation(const SpineAnimation& instance, const std::string& name)
{
    return instance.GetSkeletonData() != nullptr &&
           instance.GetSkeletonData()->FindAnimation(name) != nullptr;
}

void BindAll(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        Engine::Graphics::BindTexture(Engine::TextureManager::GetTexture(name));
    }
}

// Entry e of the list for colour c, through the permutation and the colour-index map.
void LookUpColour(Engine::Color& out, int colour, const std::vector<Engine::Color>& list)
{
    // Two steps lead to the entry: if MapColor turns colour 2 into slot 1 and the map is {0, 3,
    // 4}, entry 3 of the list is taken. When either index is out of range the output stays
    // untouched, which is why callers fill in a default first.
    const int slot = GameTextures::MapColor(colour);
    const std::vector<int>& map = GameAnimations::ColorIndexMap;
    if (slot < 0 || slot >= static_cast<int>(map.size()))
    {
        return;
    }
    const int entry = map[static_cast<size_t>(slot)];
    // The entry can be negative, because SetColorIndexMap stores whatever the first character of a
    // name yields.
    if (entry >= 0 && entry < static_cast<int>(list.size()))
    {
        out = list[static_cast<size_t>(entry)];
    }
}

} // namespace

void GameAnimations::MakeKey(std::string& key, const std::string& skeleton,
                             const std::string& animation)
{
    key = skeleton + "_" + animation;
}

SpineAnimation* GameAnimations::Play(float duration, const std::string& skeleton,
                                     const std::string& animation, bool loop, float* length)
{
    if (length != nullptr)
    {
        *length = 0.0f;
    }
    SpineAnimation* instance = Engine::AnimationCache::Acquire(skeleton);
    if (instance == nullptr)
    {
        return nullptr;
    }
    instance->Play("", animation, loop);
    if (!instance->playing)
    {
        return instance;
    }
    // The key uses the instance's own name, which can differ from the requested one because the
    // cache adds an orientation suffix to "scene_" names. Find and Stop need that full name. An
    // entry already under the key is replaced, and its former instance is no longer tracked.
    Registry[Key(instance->name, animation)] = instance;
    if (duration > 0.0f)
    {
        // Fitting comes before the length is read, so that the caller receives the fitted duration
        // and not the authored one.
        instance->FitDuration(duration);
    }
    if (length != nullptr)
    {
        *length = instance->GetDuration();
    }
    return instance;
}

SpineAnimation* GameAnimations::Find(const std::string& skeleton, const std::string& animation)
{
    if (skeleton.empty())
    {
        return nullptr;
    }
    const auto it = Registry.find(Key(skeleton, animation));
    return it != Registry.end() ? it->second : nullptr;
}

void GameAnimations::Stop(const std::string& skeleton, const std::string& animation)
{
    if (!skeleton.empty())
    {
        Registry.erase(Key(skeleton, animation));
    }
}

void GameAnimations::Rename(const std::string& skeleton, const std::string& oldAnimation,
                            const std::string& newAnimation)
{
    if (skeleton.empty() || Registry.empty())
    {
        return;
    }
    const auto it = Registry.find(Key(skeleton, oldAnimation));
    if (it == Registry.end())
    {
        return;
    }
    SpineAnimation* instance = it->second;
    // The pointer is copied out before the erase invalidates the iterator. Erasing before
    // inserting also keeps the entry when the old and new names are equal; the other order would
    // lose it.
    Registry.erase(it);
    Registry[Key(skeleton, newAnimation)] = instance;
}

void GameAnimations::StopAllContaining(const std::string& text)
{
    // An empty text is contained in every key and would clear the whole registry.
    if (text.empty())
    {
        return;
    }
    std::erase_if(Registry, [&text](const auto& entry)
                  { return entry.first.find(text) != std::string::npos; });
}

void GameAnimations::Clear()
{
    Registry.clear();
}

// The registry entry keeps the key of the first animation even once the queued one runs; Rename is
// what moves it to the new name. False means that nothing was registered or that the instance did
// not queue the animation.
bool GameAnimations::Queue(const std::string& skeleton, const std::string& playing,
                           const std::string& next)
{
    SpineAnimation* instance = Find(skeleton, playing);
    return instance != nullptr && instance->QueueAnimation(next, false) != nullptr;
}

float GameAnimations::Length(const std::string& skeleton, const std::string& animation)
{
    return Engine::AnimationCache::GetDuration(skeleton, animation);
}

SpineAnimation* GameAnimations::PlayTutorialCharacter(bool activate, bool deactivate, bool withText,
                                                      const std::string& animation)
{
    SpineAnimation* instance = FindTutorialCharacter();
    const bool registered = instance != nullptr;
    if (!registered)
    {
        instance = Engine::AnimationCache::Acquire(kTutorialSkeleton);
    }
    if (instance == nullptr)
    {
        return nullptr;
    }
    // The flags select a transition, and without text a suffix is added, so a plain step without
    // text runs "next_tutorial_notext".
    std::string transition = activate     ? "activate_tutorial"
                             : deactivate ? "deactivate"
                                          : "next_tutorial";
    if (!withText)
    {
        transition += "_notext";
    }
    // A registered character changes animation on its own instance, so a step does not bring in a
    // second character. Only a newly acquired one has to be started and registered.
    if (registered)
    {
        instance->SetAnimation(transition, false);
    }
    else
    {
        instance->Play("", transition, false);
        Registry[TutorialKey()] = instance;
    }
    std::string voice = transition;
    if (deactivate)
    {
        // The entry must outlast the leaving animation, so it is removed by the completion
        // callback and not here. After that the next call acquires an instance again.
        instance->completionCallback = OnTutorialCharacterGone;
    }
    else
    {
        // After the transition the requested animation loops, or "active_tutorial" when the
        // skeleton lacks it. The voice follows the animation really chosen, so it then plays
        // "tutorial_active_tutorial.ogg"; a leaving character uses the transition's name instead.
        voice = HasAnimation(*instance, animation) ? animation : "active_tutorial";
        instance->QueueAnimation(voice, true);
    }
    GameSounds::PlayTutorialVoice(voice);
    return instance;
}

void GameAnimations::StopTutorialCharacter()
{
    Registry.erase(TutorialKey());
}

SpineAnimation* GameAnimations::FindTutorialCharacter()
{
    return Find(kTutorialKey, kTutorialKey);
}

void GameAnimations::OnTutorialCharacterGone(SpineAnimation&, void*)
{
    StopTutorialCharacter();
}

void GameAnimations::LevelGoalSceneAnimation(std::string& skeleton, std::string& animation)
{
    // The reverse of the suffix the cache adds to "scene_" names by itself.
    const bool portrait = Engine::Graphics::ScreenHeight > Engine::Graphics::ScreenWidth;
    // A screen of 1080 by 1920 gives "scene_levelgoal_h"; a square one counts as landscape and
    // gives "_v".
    skeleton = std::string("scene_levelgoal") + (portrait ? "_h" : "_v");
    animation = "activate";
}

void GameAnimations::LoadAni(const std::string& file)
{
    // Taking the shorter and longer side makes the scales independent of orientation: 1080 by 1920
    // gives 0.675 and 1.2 either way round, and a cell of 128 pixels gives 0.5. CellSize and the
    // screen size are read at this moment, so both must be set before the call.
    const float shorter = std::min(Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight);
    const float longer = std::max(Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight);
    Engine::AnimationCache::LoadList(CellSize / kAuthoredCell, shorter / kAuthoredScreen, file,
                                     longer / kAuthoredScreen);
}

void GameAnimations::RescaleCache()
{
    const float shorter = std::min(Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight);
    const float longer = std::max(Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight);
    // These factors have to stay equal to those in LoadAni, or skeletons loaded earlier and later
    // would differ in size.
    Engine::AnimationCache::Rescale(CellSize / kAuthoredCell, shorter / kAuthoredScreen,
                                    longer / kAuthoredScreen);
}

void GameAnimations::LoadAnimationsDesc(const Engine::DescNode& desc)
{
    desc.GetStringList("Match3ModeAtlases", Match3ModeAtlases);
    desc.GetStringList("AlchemyModeAtlases", AlchemyModeAtlases);
    desc.GetStringList("MapAtlases", MapAtlases);
    desc.GetColorList("ChipColors", ChipColors);
    desc.GetColorList("ChipOutlineColors", ChipOutlineColors);
}

void GameAnimations::BindMatch3Atlases()
{
    BindAll(Match3ModeAtlases);
}

void GameAnimations::BindAlchemyAtlases()
{
    BindAll(AlchemyModeAtlases);
}

void GameAnimations::ReleaseMapAtlases()
{
    for (const std::string& name : MapAtlases)
    {
        if (name.empty())
        {
            continue;
        }
        // An atlas the cache does not hold is skipped; one it holds stays there and only gives up
        // its textures.
        if (const Engine::SpineAtlas* atlas = Engine::AnimationCache::FindAtlas(name))
        {
            atlas->ReleaseTextures();
        }
    }
}

void GameAnimations::SetColorIndexMap(const std::vector<std::string>& subset)
{
    ColorIndexMap.clear();
    for (const std::string& name : subset)
    {
        // An empty name has no first character; it takes the code of its terminator.
        const char first = name.empty() ? '\0' : name[0];
        // Only the first character counts, and '1' stands for entry 0, so the names "1" and "4"
        // give {0, 3}. An empty name gives -49, which the lookup rejects, yet it still takes a
        // place so that later slots do not shift.
        ColorIndexMap.push_back(static_cast<int>(first) - static_cast<int>('1'));
    }
}

void GameAnimations::GetChipColor(Engine::Color& out, int colour)
{
    out = Engine::ColorWhite;
    LookUpColour(out, colour, ChipColors);
}

void GameAnimations::GetChipOutlineColor(Engine::Color& out, int colour)
{
    out = kDefaultOutline;
    LookUpColour(out, colour, ChipOutlineColors);
}

Engine::Texture* GameAnimations::GetElementTexture(const std::string& elementName, Engine::Rect& uv)
{
    const std::string region = "Alchemy_Field/elements/ae_" + elementName;
    for (const std::string& name : AlchemyModeAtlases)
    {
        const Engine::SpineAtlas* atlas =
            name.empty() ? nullptr : Engine::AnimationCache::FindAtlas(name);
        // An atlas that is not loaded does not end the search; the remaining ones are still tried.
        if (atlas == nullptr)
        {
            continue;
        }
        if (Engine::Texture* texture = atlas->FindRegion(region, uv))
        {
            return texture;
        }
    }
    return nullptr;
}
