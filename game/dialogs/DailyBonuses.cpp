#include "game/dialogs/DailyBonuses.h"

void DailyBonuses::CheckDue() {}
