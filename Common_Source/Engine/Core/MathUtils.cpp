/*
 * Enumerates subsets and builds Bezier control points, beside a sine and cosine helper.
 * Combinations starts from the lowest subset and has NextSubset advance it in place, with
 * SubsetCount limiting the passes.
 */
#include "Engine/Core/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine
{

namespace
{

Point Midpoint(const Point& a, const Point& b)
{
    return Point{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

// Binomial coefficient as the single-precision product, rounded up.
int SubsetCount(int k, int n)
{
    // For k = 2, n = 5 the factors 5/1 and 4/2 give 10. If rounding up ever adds a pass,
    // NextSubset returns false and nothing is appended.
    float count = 1.0f;
    for (int i = 0; i < std::min(n - k, k); ++i)
    {
        count *= static_cast<float>(n - i) / static_cast<float>(i + 1);
    }
    return static_cast<int>(std::ceil(count));
}

} // namespace

bool NextSubset(std::vector<int>& subset, int n)
{
    const int k = static_cast<int>(subset.size());
    for (int p = k - 1; p >= 0; --p)
    {
        // Position p stops at n - k + p to leave room for later ones. With n = 5, {0, 3, 4} can
        // only grow at its first position and becomes {1, 2, 3}.
        if (subset[p] < n - k + p)
        {
            ++subset[p];
            for (int later = p + 1; later < k; ++later)
            {
                subset[later] = subset[later - 1] + 1;
            }
            return true;
        }
    }
    return false;
}

void SinCos(float& sine, float& cosine, float angle)
{
    sine = std::sin(angle);
    cosine = std::cos(angle);
}

void Combinations(int k, int n, std::vector<std::vector<int>>& out)
{
    out.clear();
    if (k < 0)
    {
        return;
    }
    std::vector<int> subset(static_cast<size_t>(k));
    std::iota(subset.begin(), subset.end(), 0);
    out.push_back(subset);
    const int passes = SubsetCount(k, n) - 1;
    for (int pass = 0; pass < passes; ++pass)
    {
        if (NextSubset(subset, n))
        {
            out.push_back(subset);
        }
    }
}

void BuildBezierPoints(const std::vector<Point>& input, std::vector<Point>& control)
{
    control.clear();
    const size_t m = input.size();
    if (m < 2)
    {
        return;
    }
    if (m == 2)
    {
        control = {input[0], input[1]};
        return;
    }
    if (m == 3)
    {
        control = {input[0], input[1], input[1], input[2]};
        return;
    }
    if (m == 4)
    {
        control = input;
        return;
    }
    control = {input[0], input[1], input[2], Midpoint(input[2], input[3])};
    size_t a = 3;
    // Each pass uses two inputs and adds one segment, leaving two or three inputs for the last.
    // With seven points, a moves from 3 to 5 and two remain.
    while (m - a >= 4)
    {
        control.push_back(input[a]);
        control.push_back(input[a + 1]);
        control.push_back(Midpoint(input[a + 1], input[a + 2]));
        a += 2;
    }
    if (m - a == 2)
    {
        // Doubling the first remaining point supplies the third control point.
        control.insert(control.end(), {input[a], input[a], input[a + 1]});
    }
    else
    {
        control.insert(control.end(), {input[a], input[a + 1], input[a + 2]});
    }
}

} // namespace Engine
