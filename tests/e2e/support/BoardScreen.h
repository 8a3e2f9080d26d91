#pragma once
// Header-only helpers of the end-to-end tests that look at a chain board level: where the board
// puts its cells on a screen, the way the game lays it out, and the tutorial's bubble beside
// the character for the levels whose tutorial stands at the board's centre moved by (-2.3, -2)
// cells.

#include "e2e/support/Screen.h"

#include <algorithm>
#include <cmath>

namespace e2e
{

// The board on a screen: 7 cells across the shorter side inside its margins, centred on the
// screen, each row slightly smaller than the one below it.
class BoardGeometry
{
public:
    struct Point
    {
        int x = 0;
        int y = 0;
    };

    BoardGeometry(float width, float height) : width_(width), height_(height)
    {
        const float shorter = std::min(width, height);
        const float longer = std::max(width, height);
        const float margin = shorter >= 1080.0f ? 8.0f : 4.0f;
        cell_ = std::floor((shorter - 2.0f * margin) / 7.0f);
        if (shorter / longer > 0.74f)
        {
            cell_ *= 0.9f;
        }
    }

    float Cell() const { return cell_; }

    Point CellCentre(int row, int column) const
    {
        float bottom = height_ / 2.0f + Height() / 2.0f;
        for (int r = 6; r > row; --r)
        {
            bottom -= cell_ * RowScale(r);
        }
        const float h = cell_ * RowScale(row);
        const float left = width_ / 2.0f - 3.5f * h;
        return {static_cast<int>(left + h / 2.0f + static_cast<float>(column) * h),
                static_cast<int>(bottom - h / 2.0f)};
    }

    // The tutorial character stands at the board's centre moved by (-2.3, -2) cells; its
    // bubble's middle lies 3.35 cells to its right, 4.6 cells wide.
    Point BubbleTop() const
    {
        return {static_cast<int>(width_ / 2.0f + (3.35f - 2.3f) * cell_),
                static_cast<int>(height_ / 2.0f - 2.0f * cell_ - 0.7f * cell_)};
    }

private:
    static float RowScale(int row) { return 1.0f - 0.0075f * static_cast<float>(6 - row); }
    float Height() const
    {
        float height = 0.0f;
        for (int r = 0; r < 7; ++r)
        {
            height += cell_ * RowScale(r);
        }
        return height;
    }

    float width_;
    float height_;
    float cell_ = 0.0f;
};

inline bool IsBubbleCream(const Screenshot::Pixel& p)
{
    return p.r > 225 && p.g > 215 && p.b > 190;
}

// The bubble's light panel spans a stretch of its top band.
inline bool ShowsBubble(const Screenshot& shot, const BoardGeometry& board)
{
    const BoardGeometry::Point top = board.BubbleTop();
    int cream = 0;
    int samples = 0;
    for (int dx = -static_cast<int>(board.Cell()); dx <= static_cast<int>(board.Cell()); dx += 8)
    {
        cream += IsBubbleCream(shot.At(top.x + dx, top.y)) ? 1 : 0;
        ++samples;
    }
    return cream * 10 > samples * 8;
}

} // namespace e2e
