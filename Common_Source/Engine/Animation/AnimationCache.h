#pragma once
// Every skeleton instance of the program and the atlases they use. Instances are made from the
// animation lists, handed out by Acquire (cloned when all of a name are busy) and advanced once a
// frame while they play.

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class SpineAnimation;
class SpineAtlas;

class AnimationCache
{
public:
    // A list file ("Animations" and "Atlases", paired by position); a missing file adds nothing.
    // Scale a is for board skeletons, b and c for the shorter and longer screen side.
    static void LoadList(float scaleA, float scaleB, const std::string& file, float scaleC);
    static void CreateAll(float scaleA, const std::vector<std::string>& animations,
                          const std::vector<std::string>& atlases, float scaleB, float scaleC);
    // The instance named name + suffix, made from the plain-named one or from name + ".json".
    static SpineAnimation* GetOrCreate(float scale, const std::string& name,
                                       const std::string& atlasName, const std::string& suffix);
    // A free instance of the name, reset; null for an unknown or empty name. A "scene_" name
    // without orientation takes "_v" in portrait and "_h" in landscape.
    static SpineAnimation* Acquire(const std::string& name);
    static SpineAnimation* Clone(const SpineAnimation& instance);
    // Every instance taken to the scale its name takes from the three, as LoadList would make it
    // now, keeping its pose and animation state: an instance in use goes on at the new scale.
    static void Rescale(float scaleA, float scaleB, float scaleC);
    static void UpdateAll();
    // Milliseconds of the animation on the first instance of the name; 0 when either is missing.
    static float GetDuration(const std::string& instanceName, const std::string& animationName);
    static SpineAtlas* FindAtlas(const std::string& name);

    static void DeleteAll();
    static void DeleteAtlases();
    static void Shutdown();

    // Whether the name ends in the suffix, taken as its first occurrence.
    static bool EndsWithSuffix(const std::string& name, const std::string& suffix);

    // Sorted by name; clones share their name.
    static std::vector<std::unique_ptr<SpineAnimation>> Instances;
    static std::vector<std::unique_ptr<SpineAtlas>> Atlases;
    static std::string BasePath;

private:
    static SpineAnimation* Insert(std::unique_ptr<SpineAnimation> instance);
    static SpineAnimation* FindFirst(const std::string& name);
    static void CreateByScaleRule(float scaleA, const std::string& name,
                                  const std::string& atlasName, float scaleB, float scaleC);
    // Which of the three scales an instance of the name is made at.
    static float ScaleOf(const std::string& name, float scaleA, float scaleB, float scaleC);
};

} // namespace Engine
