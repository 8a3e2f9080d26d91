#pragma once

// Achievements and their progress in "ap.txt". Declared for exit; the achievements module
// fills it in.
class AchievementManager
{
public:
    static void SaveProgress();
};
