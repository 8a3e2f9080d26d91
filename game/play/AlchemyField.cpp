#include "game/play/AlchemyField.h"

bool AlchemyField::AllTasksDone() const
{
    return false;
}

void AlchemyField::GetTaskGoals(std::vector<int32_t>& finalElements, int32_t& completed) const
{
    finalElements.clear();
    completed = 0;
}

void AlchemyField::DrawBackground()
{
}

void AlchemyField::ShowCurrentTutorialText()
{
}

void AlchemyField::AddElementPiece(int32_t, int32_t, int32_t)
{
}

AlchemyField* GetAlchemyField()
{
    return dynamic_cast<AlchemyField*>(TheField);
}
