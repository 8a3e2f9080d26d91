#pragma once

#include "Engine/Core/Geometry.h"

#include <map>
#include <string>
#include <vector>

namespace Engine
{
class DescNode;
class SpineAnimation;
class Texture;
} // namespace Engine

// The game's registry of running skeletal animations, keyed skeleton + "_" + animation, with the
// loading of the animation lists, the atlases of each game mode and the chip colours. The
// registry never owns an instance: the animation cache does.
class GameAnimations
{
public:
    // Starts the animation on a free instance of the skeleton and registers it; a skeleton
    // without that animation is handed back unregistered. A duration above 0 fits the animation
    // to it; the length comes back in ms at the resulting speed.
    static Engine::SpineAnimation* Play(float duration, const std::string& skeleton,
                                        const std::string& animation, bool loop,
                                        float* length = nullptr);
    static Engine::SpineAnimation* Find(const std::string& skeleton, const std::string& animation);
    // Forgets the entry; the instance itself keeps playing.
    static void Stop(const std::string& skeleton, const std::string& animation);
    static void Rename(const std::string& skeleton, const std::string& oldAnimation,
                       const std::string& newAnimation);
    // Forgets every entry whose key contains the text; a text ending in a number does not match
    // a longer number ("stage3" keeps "stage31_decals").
    static void StopAllContaining(const std::string& text);
    static void Clear();
    static void MakeKey(std::string& key, const std::string& skeleton,
                        const std::string& animation);
    // Queues a further animation after the registered one, on the same instance.
    static bool Queue(const std::string& skeleton, const std::string& playing,
                      const std::string& next);
    // The animation's length in ms on the skeleton's first instance; 0 when there is none.
    static float Length(const std::string& skeleton, const std::string& animation);

    // The tutorial character, registered under "tutorial" / "tutorial".
    static Engine::SpineAnimation* PlayTutorialCharacter(bool activate, bool deactivate,
                                                         bool withText,
                                                         const std::string& animation);
    static void StopTutorialCharacter();
    static Engine::SpineAnimation* FindTutorialCharacter();
    // The character's box of the step's text, whose colour is the text's.
    static constexpr const char* TutorialTextSlot = "rect_tutorial_text";
    static void OnTutorialCharacterGone(Engine::SpineAnimation& animation, void* user);
    static void LevelGoalSceneAnimation(std::string& skeleton, std::string& animation);

    // The game's three skeleton scales: the board's, and the shorter and longer screen side's.
    static void LoadAni(const std::string& file);
    // Every skeleton of the cache taken to the scales LoadAni would make it at now, in use or
    // not: after a new window size, the skeletons of the scenes kept are drawn as made for it.
    static void RescaleCache();
    static void LoadAnimationsDesc(const Engine::DescNode& desc);
    static void BindMatch3Atlases();
    static void BindAlchemyAtlases();
    static void ReleaseMapAtlases();

    // Chip colours through the level's colour permutation and colour-index map; white (grey for
    // the outline) when a list has no such entry.
    static void SetColorIndexMap(const std::vector<std::string>& subset);
    static void GetChipColor(Engine::Color& out, int colour);
    static void GetChipOutlineColor(Engine::Color& out, int colour);
    // The picture of the element, "Alchemy_Field/elements/ae_" + its name, from the first atlas
    // of AlchemyModeAtlases that holds it, with its UV rect; none when no listed atlas has it.
    static Engine::Texture* GetElementTexture(const std::string& elementName, Engine::Rect& uv);

    static std::map<std::string, Engine::SpineAnimation*> Registry;
    static std::vector<Engine::Color> ChipColors;
    static std::vector<Engine::Color> ChipOutlineColors;
    static std::vector<int> ColorIndexMap;
    static std::vector<std::string> Match3ModeAtlases;
    static std::vector<std::string> AlchemyModeAtlases;
    static std::vector<std::string> MapAtlases;
};
