/*
 * Derives an element's size and alpha from the progress of its flight, and hands the piece to the
 * alchemy field at the end.
 */
#include "game/play/ReactionFX.h"

#include "game/play/AlchemyField.h"

float ReactionFX::GetCurrentScale()
{
    return 0.5f + 0.5f * Progress();
}

void ReactionFX::GetColor(Engine::Color& out)
{
    const float t = Progress();
    out = Engine::ColorWhite;
    if (t < 0.5f)
    {
        out.a = 2.0f * t;
    }
    else if (t >= 0.9f)
    {
        // Falls from 1 at t = 0.9 to 0 at t = 1; t = 0.95 gives 1 - 0.05 * 10 = 0.5.
        out.a = 1.0f - (t - 0.9f) * 10.0f;
    }
}

void ReactionFX::OnFinish()
{
    if (ElementId == 0)
    {
        return;
    }
    if (AlchemyField* field = GetAlchemyField())
    {
        field->AddElementPiece(ElementId, Value, 1);
    }
}
