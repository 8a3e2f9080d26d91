#include "game/play/Tutorials.h"

void Tutorials::Clear()
{
}
void Tutorials::Parse(const Engine::DescNode&)
{
}
bool Tutorials::IsStepActive()
{
    return false;
}
