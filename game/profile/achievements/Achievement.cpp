/*
 * Runs the stored disconnects on destruction, so the signals must outlive the achievement.
 */
#include "game/profile/achievements/Achievement.h"

Achievement::~Achievement()
{
    for (const std::function<void()>& disconnect : disconnects_)
    {
        disconnect();
    }
}

void Achievement::Load(const Engine::DescNode& node)
{
    node.GetString("Id", Id);
}
