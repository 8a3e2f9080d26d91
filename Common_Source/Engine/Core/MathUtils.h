#pragma once
// Math helpers: one angle's sine and cosine, k-element subsets, Bezier control points.

#include "Engine/Core/Geometry.h"

#include <vector>

namespace Engine
{

// Angle in radians.
void SinCos(float& sine, float& cosine, float angle);

// Every k-element subset of 0 .. n-1, ascending, in lexicographic order. Callers keep
// 0 <= k <= n.
void Combinations(int k, int n, std::vector<std::vector<int>>& out);
// Advances an ascending subset of 0 .. n-1 to the next in that order, for callers that take the
// subsets one at a time; false when no position can grow.
bool NextSubset(std::vector<int>& subset, int n);

// The control points of a chain of cubic segments through the input points; segment ends between
// inner segments are midpoints, so the path is smooth there.
void BuildBezierPoints(const std::vector<Point>& input, std::vector<Point>& control);

} // namespace Engine
