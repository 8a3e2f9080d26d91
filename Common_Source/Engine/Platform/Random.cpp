/*
 * One 32-bit state, 1 until seeded, advances at each draw; equal seeds repeat the sequence.
 */
#include "Engine/Platform/Random.h"

namespace Engine
{
namespace
{
uint32_t g_RandState = 1;
}

void GameSrand(uint32_t seed)
{
    g_RandState = seed;
}

int GameRand()
{
    g_RandState = g_RandState * 214013u + 2531011u;
    return static_cast<int>((g_RandState >> 16) & 0x7FFF);
}
} // namespace Engine
