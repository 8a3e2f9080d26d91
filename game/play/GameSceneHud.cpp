/*
 * Works out where the HUD is anchored and what its score digits, clock, plus marker and goal slots
 * should show. Most functions compute from the values passed in and keep no state, so they can be
 * called in any order; the anchors without arguments feed in the current screen size. The last
 * three ask the one game scene instead, and the goal slot lookup may make it lay out its goals
 * first.
 */
#include "game/play/GameSceneHud.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Render/Graphics.h"
#include "game/board/LevelDesc.h"
#include "game/play/GameScene.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int32_t kDigitSlots = 6;
constexpr int32_t kPlusMovesLeft = 5;
constexpr float kPlusSecondsLeft = 15.0f;
constexpr int32_t kAlchemySlots = 4;

// A square screen counts as landscape.
bool IsPortrait(float width, float height)
{
    return height > width;
}

} // namespace

Engine::Point GameSceneHud::TopAnchor(float width, float height)
{
    return IsPortrait(width, height) ? Engine::Point{width / 2.0f, 0.0f}
                                     : Engine::Point{0.0f, height / 2.0f};
}

// Portrait anchors the HUD to the top and bottom edges, landscape to the left and right. A 600 by
// 800 screen gives (300, 800) here, an 800 by 600 one (800, 300).
Engine::Point GameSceneHud::BottomAnchor(float width, float height)
{
    return IsPortrait(width, height) ? Engine::Point{width / 2.0f, height}
                                     : Engine::Point{width, height / 2.0f};
}

Engine::Point GameSceneHud::TopAnchor()
{
    return TopAnchor(Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight);
}

Engine::Point GameSceneHud::BottomAnchor()
{
    return BottomAnchor(Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight);
}

// Digits are aligned to the last slot: 1234 has four, so the names run from rect_score2 to
// rect_score5. Zero still takes one slot.
void GameSceneHud::ScoreDigitSlots(int32_t score, std::vector<std::string>& names)
{
    int32_t digits = 1;
    for (int64_t rest = score; rest >= 10; rest /= 10)
    {
        ++digits;
    }
    // Six slots exist; a longer score shows its last six digits.
    digits = std::min(digits, kDigitSlots);
    names.clear();
    for (int32_t slot = kDigitSlots - digits; slot < kDigitSlots; ++slot)
    {
        names.push_back("rect_score" + std::to_string(slot));
    }
}

// Rounds to the nearest second and stops at zero: 60 - 12.4 + 0.5 = 48.1 gives 48.
int32_t GameSceneHud::SecondsLeft(float fullTime, float elapsed)
{
    return std::max(0, static_cast<int32_t>(fullTime - elapsed + 0.5f));
}

std::u16string GameSceneHud::TimeText(float fullTime, float elapsed)
{
    std::u16string text;
    Engine::FormatSeconds(SecondsLeft(fullTime, elapsed), text);
    return text;
}

bool GameSceneHud::ShowsPlusMarker(const LevelDesc& level, int32_t lastPassedAlchemyLevel)
{
    if (lastPassedAlchemyLevel < GameplaySettings::DiamondsUnlockedLevel ||
        level.Mode == LevelMode::Alchemy)
    {
        return false;
    }
    // Both limits are inclusive: five moves or fifteen seconds left already show the marker.
    if (level.IsMovesLevel())
    {
        return level.MovesLeft() <= kPlusMovesLeft;
    }
    return level.TimeLeft() <= kPlusSecondsLeft;
}

// Shifts by one mount size for each unused slot, along x in portrait and y in landscape. Three
// tasks leave one slot, so the shift is one mount.
Engine::Point GameSceneHud::AlchemyOffset(int32_t tasks, const Engine::Rect& firstMount,
                                          bool portrait)
{
    // More than four tasks would need slots the mount does not have; it stays in place.
    const float hidden = static_cast<float>(std::max(0, kAlchemySlots - tasks));
    if (portrait)
    {
        return {hidden * std::fabs(firstMount.x1 - firstMount.x0), 0.0f};
    }
    return {0.0f, hidden * std::fabs(firstMount.y1 - firstMount.y0)};
}

int32_t GameSceneHud::GoalSlotCount(const LevelDesc& level)
{
    int32_t n = 0;
    if (level.Mode == LevelMode::Chips || level.Mode == LevelMode::Chains)
    {
        n = level.TasksToShow;
        // Any window state other than 0 and 1 takes one slot more than the tasks shown.
        if (level.TaskWindowState != 0 && level.TaskWindowState != 1)
        {
            ++n;
        }
    }
    else
    {
        n = static_cast<int32_t>(level.Goals.Items.size());
    }
    if (level.ScoreRequired)
    {
        ++n;
    }
    return n;
}

Engine::Rect GameSceneHud::GetGoalSlotRect(int32_t goalIndex)
{
    GameScene& scene = TheGameScene();
    // The icon rects are empty until the goals have been laid out, so that is done here on demand.
    if (scene.HudGoals.IconRects.empty())
    {
        scene.LayoutGoals();
    }
    std::vector<Engine::Rect> rects;
    scene.HudGoals.LayoutRects(TheLevelDesc.Goals.Items.size(), rects);
    if (goalIndex >= 0 && static_cast<size_t>(goalIndex) < rects.size())
    {
        return rects[static_cast<size_t>(goalIndex)];
    }
    // An index without a goal falls back to the first mount, so callers still get a place on the
    // HUD.
    return scene.FindGoalMount(0, true);
}

Engine::Point GameSceneHud::GetGoalPoint(int32_t dropKind)
{
    return TheGameScene().GetGoalPoint(dropKind);
}

Engine::Point GameSceneHud::GetStarPoint(int32_t star)
{
    return TheGameScene().GetStarPoint(star);
}
