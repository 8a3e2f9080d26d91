/*
 * Answers each request as if there were no animation: lengths are zero, queueing is refused and
 * stopping does nothing.
 */
#include "game/shell/GameAnimations.h"

float GameAnimations::Play(const std::string&, const std::string&, bool)
{
    return 0.0f;
}

bool GameAnimations::Queue(const std::string&, const std::string&, const std::string&)
{
    return false;
}

float GameAnimations::Length(const std::string&, const std::string&)
{
    return 0.0f;
}

void GameAnimations::Stop(const std::string&, const std::string&)
{
}
