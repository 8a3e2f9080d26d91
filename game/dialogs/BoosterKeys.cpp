/*
 * Builds the name and description keys once at start-up by joining each stem with a suffix.
 */
#include "game/dialogs/BoosterKeys.h"

namespace
{

// The position is the booster id, so the order must be kept. A stem missing from the end would
// leave a null pointer, from which no std::string may be built.
constexpr const char* kStems[kBoosterKeyCount] = {
    "booster_2lightnings_at_start", "booster_5moves_at_start",     "booster_2wildcards_at_start",
    "ingame_action_shuffle_field",  "ingame_action_add_lightning", "ingame_action_swap_chips",
    "ingame_action_color_bomb",     "ingame_action_set_wildcard",  "ingame_action_next_move",
    "ingame_action_restart_level",  "start_booster_1_lightning",   "start_booster_2_lightnings",
    "start_booster_3_lightnings",
};

std::array<std::string, kBoosterKeyCount> Keys(const char* suffix)
{
    std::array<std::string, kBoosterKeyCount> keys;
    for (int id = 0; id < kBoosterKeyCount; ++id)
    {
        keys[static_cast<size_t>(id)] = std::string(kStems[id]) + suffix;
    }
    return keys;
}

} // namespace

const std::array<std::string, kBoosterKeyCount> BoosterNameKeys = Keys("_name");
const std::array<std::string, kBoosterKeyCount> BoosterDescKeys = Keys("_desc");
