#include "game/dialogs/Comics.h"

void Comics::LoadDesc(const std::string&)
{
}
