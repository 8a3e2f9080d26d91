#pragma once

#include "game/profile/achievements/Achievement.h"

#include <map>
#include <memory>
#include <string>

// The achievements of "ad.desc", each under its Id, and their progress in "ap.txt".
class AchievementManager
{
public:
    using Registry = std::map<std::string, std::unique_ptr<Achievement>>;

    // Builds the empty registry; the signals need no construction.
    static void Init();
    static void Shutdown();
    // Destroys every achievement; their listeners go with them.
    static void Clear();

    // A section whose Id is taken already is dropped.
    static void LoadDescriptions();
    static void LoadProgress();
    static void SaveProgress();

    // Ordered by Id.
    static Registry& Achievements();
    static Achievement* Find(const std::string& id);
};
