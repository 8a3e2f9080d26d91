#pragma once

#include "Engine/Core/Geometry.h"

#include <cstdint>
#include <string>

class BaseScene;
namespace Engine
{
class SpineAnimation;
}

// The player's diamonds and lives (with the time to the next life) in two animated mounts of the
// skeleton "scene_resources" at the screen edges, shared by every scene that shows them.
class ResourceBar
{
public:
    static constexpr const char* kSkeleton = "scene_resources";
    // The counter's short pop while board diamonds fly to it, and its closing after the last.
    static constexpr const char* kActivateDiamondsField = "activate_diamonds_field";
    static constexpr const char* kDeactivateDiamondsField = "deactivate_diamonds_field";
    // The targets of the diamond flights on the diamonds part: the counter's icon, which no
    // animation moves, and where rewards land.
    static constexpr const char* kDiamondIconStatic = "rect_res_diamond_icon_static";
    static constexpr const char* kDiamondToInterface = "rect_diamond_to_interface";

    struct Progress
    {
        float Diamonds = 0.0f;
        float Lives = 0.0f;
    };

    // Starts the activate or deactivate animation of each part that changes.
    static void PlayAnimations(bool diamondsChange, BaseScene* scene, bool diamondsActivate,
                               bool livesChange, bool livesActivate);
    // A new mount for each non-empty name; the one it replaces is stopped.
    static void LoadMounts(const std::string& diamondsAnimation, const std::string& livesAnimation,
                           const Engine::Point& diamondsOffset, const Engine::Point& livesOffset);
    // Stops and forgets each part's mount and removes the animation-registry entries whose key
    // names the part ("diamonds", "live").
    static void ReleaseMounts(bool diamonds, bool lives);
    // Each mount's scale as LoadMounts gives it on the screen as it is now.
    static void FitMounts();
    static float MountScale();
    static Progress GetProgress();
    static void SetProgress(const Progress& progress);

    // Whether the part shows for the scene: with the flag, while its mount exists and plays and
    // the scene does not lie under the current scene; without, when unlocked and wanted (or
    // activating).
    static bool DiamondsShown(bool flag, const BaseScene& scene);
    static bool LivesShown(bool flag, const BaseScene& scene);
    static void Draw(bool diamonds, BaseScene* scene, bool lives);

    // The name of a part's animation: "activate" / "deactivate" + part, "_new" when it unlocks.
    static std::string AnimationName(bool activate, bool diamonds);

    // The progress the unlock levels are measured against.
    static int32_t LastPassedAlchemyLevel();

    static Engine::SpineAnimation* DiamondsMount;
    static Engine::SpineAnimation* LivesMount;
};
