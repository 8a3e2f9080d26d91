/*
 * Plays a list of animated pages in order. LoadDesc fills Pages, Start loads the animations and
 * begins at page 0, and NextPage stops the current page and plays the one after it.
 */
#include "game/dialogs/Comics.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Render/Graphics.h"
#include "game/scenes/GameAnimations.h"
#include "game/values/CellSize.h"
#include "game/values/DescFile.h"

#include <algorithm>

std::vector<ComicsPage> Comics::Pages;
size_t Comics::PageIndex = 0;
float Comics::TimeLeft = 0.0f;

namespace
{

constexpr float kAuthoredCell = 256.0f;
constexpr float kAuthoredScreen = 1600.0f;

} // namespace

// Pages are appended to those already there, so loading the same file twice lists its pages twice.
void Comics::LoadDesc(const std::string& fileName)
{
    const Engine::DescNode document(ReadScrambledText(fileName));
    Engine::ForEachBlock(document, "<Page>",
                         [](const Engine::DescNode& block)
                         {
                             ComicsPage page;
                             page.Read(block);
                             Pages.push_back(page);
                         });
}

void Comics::Start()
{
    const float width = Engine::Graphics::ScreenWidth;
    const float height = Engine::Graphics::ScreenHeight;
    // Scales are relative to the authored sizes: an 800 by 1200 screen gives 0.5 for the shorter
    // side and 0.75 for the longer.
    Engine::AnimationCache::LoadList(CellSize / kAuthoredCell,
                                     std::min(width, height) / kAuthoredScreen, AnimationList,
                                     std::max(width, height) / kAuthoredScreen);
    PageIndex = 0;
    PlayPage();
}

void Comics::PlayPage()
{
    if (Finished())
    {
        return;
    }
    const ComicsPage& page = Pages[PageIndex];
    TimeLeft = page.Time;
    float length = 0.0f;
    GameAnimations::Play(0.0f, page.Animation, page.Sequence, page.Looped, &length);
    // A page time of 0 means the page lasts as long as its animation, as reported by Play.
    if (page.Time == 0.0f)
    {
        TimeLeft = length;
    }
}

void Comics::NextPage()
{
    // The old page is stopped before the index moves on, since its names are read through that
    // index.
    if (!Finished())
    {
        const ComicsPage& page = Pages[PageIndex];
        GameAnimations::Stop(page.Animation, page.Sequence);
    }
    ++PageIndex;
    PlayPage();
}
