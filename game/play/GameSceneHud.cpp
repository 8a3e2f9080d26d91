#include "game/play/GameSceneHud.h"

namespace
{

constexpr float kSlotSize = 80.0f;
constexpr float kSlotGap = 10.0f;

} // namespace

Engine::Rect GameSceneHud::GetGoalSlotRect(int32_t goalIndex)
{
    const float x0 = kSlotGap + static_cast<float>(goalIndex) * (kSlotSize + kSlotGap);
    return Engine::Rect{x0, kSlotGap, x0 + kSlotSize, kSlotGap + kSlotSize};
}

Engine::Point GameSceneHud::GetGoalPoint(int32_t)
{
    const Engine::Rect slot = GetGoalSlotRect(0);
    return Engine::Point{(slot.x0 + slot.x1) / 2.0f, (slot.y0 + slot.y1) / 2.0f};
}

Engine::Point GameSceneHud::GetStarPoint(int32_t star)
{
    if (star < 1 || star > 3)
    {
        return Engine::Point{};
    }
    return Engine::Point{400.0f + 40.0f * static_cast<float>(star), 50.0f};
}
