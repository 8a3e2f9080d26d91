#pragma once

#include <cstdint>

namespace Engine
{
// The game's only random generator: the classic linear congruential step with results in
// 0..GameRandMax. The game's formulas divide by 32767, so the C library's rand() is never used.
inline constexpr int GameRandMax = 32767;

void GameSrand(uint32_t seed);
int GameRand();
} // namespace Engine
