#include "game/dialogs/DailyBonuses.h"

void DailyBonuses::CheckDue()
{
}

void DailyBonuses::Schedule(bool, bool)
{
}

void DailyBonuses::Save(Engine::DescWriter& writer, std::string_view tag)
{
    Engine::DescWriter child;
    writer.BeginBlock(child, tag);
    child.WriteUInt("Number", 0);
    writer.EndBlock(child);
}

void DailyBonuses::Load(const Engine::DescNode&)
{
}
