#pragma once
// The text keys of the thirteen boosters, by booster id: the name key is the stem + "_name", the
// description key the stem + "_desc".

#include <array>
#include <string>

inline constexpr int kBoosterKeyCount = 13;

extern const std::array<std::string, kBoosterKeyCount> BoosterNameKeys;
extern const std::array<std::string, kBoosterKeyCount> BoosterDescKeys;
