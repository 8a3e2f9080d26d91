#include "game/play/Tutorials.h"

void Tutorials::WriteCompleted(Engine::DescWriter& writer, std::string_view tag)
{
    Engine::DescWriter child;
    writer.BeginBlock(child, tag);
    child.WriteIntList("Complete", {});
    writer.EndBlock(child);
}

void Tutorials::ReadCompleted(const Engine::DescNode&) {}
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
