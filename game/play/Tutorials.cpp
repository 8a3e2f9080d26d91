#include "game/play/Tutorials.h"

#include "game/play/Tutorial.h"

void Tutorials::WriteCompleted(Engine::DescWriter& writer, std::string_view tag)
{
    Engine::DescWriter child;
    writer.BeginBlock(child, tag);
    child.WriteIntList("Complete", {});
    writer.EndBlock(child);
}

void Tutorials::ReadCompleted(const Engine::DescNode&)
{
}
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

Tutorial* Tutorials::CurrentStep()
{
    return nullptr;
}
int32_t Tutorials::CurrentStepIndex()
{
    return -1;
}
int32_t Tutorials::FirstShownStep()
{
    return -1;
}
bool Tutorials::FadeField()
{
    return true;
}
void Tutorials::NextStep()
{
}
void Tutorials::NextStepIfActionStep()
{
    const Tutorial* step = CurrentStep();
    if (step != nullptr && (step->IsTouchActionStep() || step->IsApplyActionStep()))
    {
        NextStep();
    }
}
void Tutorials::ShowText(const std::string&)
{
}
void Tutorials::SetCenter(Engine::Point)
{
}
