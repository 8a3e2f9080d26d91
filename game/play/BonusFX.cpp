#include "game/play/BonusFX.h"

#include "game/board/QSField.h"

void BonusFX::OnFinish()
{
    if (auto* board = dynamic_cast<QSField*>(TheField))
    {
        board->SetBonus(Target, Kind);
    }
}
