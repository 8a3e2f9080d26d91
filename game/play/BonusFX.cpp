/*
 * Puts the carried bonus on its target cell at landing; without a board it is dropped.
 */
#include "game/play/BonusFX.h"

#include "game/board/QSField.h"

void BonusFX::OnFinish()
{
    if (QSField* board = ChainBoard())
    {
        board->SetBonus(Target, Kind);
    }
}
