#include "game/play/AutoTest.h"

void AutoTest::LoadAll(const std::string&)
{
}

bool AutoTestsEnabled()
{
    return false;
}
