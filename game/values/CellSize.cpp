#include "game/values/CellSize.h"

#include "Engine/Platform/Window.h"

#include <algorithm>
#include <cmath>

constinit float CellSize = 120.0f;
constinit float CellMargin = 4.0f;

namespace
{
int LastWidth = 0;
int LastHeight = 0;
// While narrowed: the window's cell size and the narrowed one; 0 otherwise.
float UnnarrowedCellSize = 0.0f;
float NarrowedCellSize = 0.0f;
} // namespace

void ComputeCellSize()
{
    if (Engine::TheWindow == nullptr)
    {
        return;
    }
    ComputeCellSize(static_cast<float>(Engine::TheWindow->ClientWidth()),
                    static_cast<float>(Engine::TheWindow->ClientHeight()));
}

void ComputeCellSize(float drawableWidth, float drawableHeight)
{
    const int width = static_cast<int>(drawableWidth);
    const int height = static_cast<int>(drawableHeight);
    LastWidth = width;
    LastHeight = height;
    UnnarrowedCellSize = 0.0f;
    NarrowedCellSize = 0.0f;
    const int shorter = std::min(width, height);
    const int longer = std::max(width, height);
    CellMargin = shorter >= 1080 ? 8.0f : 4.0f;
    CellSize = std::floor((static_cast<float>(shorter) - 2.0f * CellMargin) / 7.0f);
    // A nearly square drawable leaves room for the panels beside the board.
    if (longer > 0 && static_cast<float>(shorter) / static_cast<float>(longer) > 0.74f)
    {
        CellSize *= 0.9f;
    }
}

bool IsLandscapeDrawable()
{
    return LastHeight <= LastWidth;
}

void NarrowCellSize(float size)
{
    if (!(size < CellSize))
    {
        return;
    }
    if (UnnarrowedCellSize <= 0.0f)
    {
        UnnarrowedCellSize = CellSize;
    }
    NarrowedCellSize = size;
    CellSize = size;
}

float WindowCellSize()
{
    return UnnarrowedCellSize > 0.0f ? UnnarrowedCellSize : CellSize;
}

void RestoreCellSize()
{
    // Something else that set CellSize since (a new window size, a test) has the last word.
    if (UnnarrowedCellSize > 0.0f && CellSize == NarrowedCellSize)
    {
        CellSize = UnnarrowedCellSize;
    }
    UnnarrowedCellSize = 0.0f;
    NarrowedCellSize = 0.0f;
}
