#include "game/profile/achievements/Achievement.h"

Achievement::~Achievement()
{
    for (const std::function<void()>& disconnect : Disconnects)
    {
        disconnect();
    }
}

void Achievement::Load(const Engine::DescNode& node)
{
    node.GetString("Id", Id);
}
