#pragma once

#include "game/dialogs/ComicsPage.h"

#include <cstddef>
#include <string>
#include <vector>

// The comics: the pages read once at start-up from "comics.desc", and the player that shows them
// one after another, each for its time or its animation's length.
class Comics
{
public:
    static constexpr const char* AnimationList = "comics.ani";
    static constexpr const char* PageList = "comics.desc";

    // Appends every "<Page>" block of the file, in file order; other entries are ignored, and a
    // missing or empty file adds nothing.
    static void LoadDesc(const std::string& fileName);
    // Loads the pages' skeletons and plays the first page.
    static void Start();
    static void PlayPage();
    static void NextPage();
    static bool Finished() { return PageIndex >= Pages.size(); }

    static std::vector<ComicsPage> Pages;
    static size_t PageIndex;
    // Milliseconds left on the current page.
    static float TimeLeft;
};
