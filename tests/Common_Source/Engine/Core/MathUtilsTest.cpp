/*
 * Checks the math helpers against values worked out by hand or by a plain reference loop. The
 * tests share no state: each builds its own input, calls the helper and compares the output.
 * Output containers are reused between calls, so leftovers from an earlier result would show up as
 * a failure. Matrix results are compared byte for byte where the arithmetic is exact, and with a
 * float tolerance where rounding can enter.
 */
#include "Engine/Core/MathUtils.h"
#include "Engine/Core/Matrix4.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Engine
{
namespace
{

// A size mismatch ends this helper before the loop can index past the shorter list, but the
// calling test goes on with its next case.
void ExpectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << "point " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "point " << i;
    }
}

TEST(Combinations, SubsetsInLexicographicOrder)
{
    std::vector<std::vector<int>> subsets;
    Combinations(2, 4, subsets);
    EXPECT_EQ(subsets,
              (std::vector<std::vector<int>>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));
    // Choosing nothing gives one empty subset, not an empty list, and it replaces the six subsets
    // of the call before.
    Combinations(0, 3, subsets);
    EXPECT_EQ(subsets, (std::vector<std::vector<int>>{{}}));
    Combinations(3, 3, subsets);
    EXPECT_EQ(subsets, (std::vector<std::vector<int>>{{0, 1, 2}}));
    // The float binomial rounds up; the extra pass finds nothing to grow.
    Combinations(5, 30, subsets);
    // 30 * 29 * 28 * 27 * 26 / 120 = 142506, so a subset lost or added by the rounded count shows
    // here.
    EXPECT_EQ(subsets.size(), 142506u);
    EXPECT_EQ(subsets.back(), (std::vector<int>{25, 26, 27, 28, 29}));
}

TEST(BuildBezierPoints, ControlPointsForEveryPointCount)
{
    std::vector<Point> in;
    for (int i = 0; i < 7; ++i)
    {
        // Points on a parabola keep midpoints distinct from the curve: mid(2, 3) is (2.5, 6.5),
        // while the curve has 6.25 there.
        in.push_back(Point{static_cast<float>(i), static_cast<float>(i * i)});
    }
    const auto first = [&](size_t count)
    { return std::vector<Point>(in.begin(), in.begin() + count); };
    const auto mid = [&](int a, int b) {
        return Point{(in[a].x + in[b].x) / 2, (in[a].y + in[b].y) / 2};
    };

    // The stale point proves that a single input point empties the output.
    std::vector<Point> control{Point{9, 9}};
    BuildBezierPoints(first(1), control);
    EXPECT_TRUE(control.empty());
    BuildBezierPoints(first(2), control);
    ExpectPoints(control, {in[0], in[1]});
    BuildBezierPoints(first(3), control);
    ExpectPoints(control, {in[0], in[1], in[1], in[2]});
    BuildBezierPoints(first(4), control);
    ExpectPoints(control, first(4));
    BuildBezierPoints(first(5), control);
    // From three points on, the output holds 3n + 1 points for n cubic segments sharing their
    // ends. Five points give two segments joined at mid(2, 3), and in[3] is doubled because the
    // last segment has only one inner point left.
    ExpectPoints(control, {in[0], in[1], in[2], mid(2, 3), in[3], in[3], in[4]});
    BuildBezierPoints(first(6), control);
    ExpectPoints(control, {in[0], in[1], in[2], mid(2, 3), in[3], in[4], in[5]});
    BuildBezierPoints(first(7), control);
    ExpectPoints(control,
                 {in[0], in[1], in[2], mid(2, 3), in[3], in[4], mid(4, 5), in[5], in[5], in[6]});
}

TEST(Matrix4, ProductIsColumnMajorAndMayAliasItsOperands)
{
    Matrix4 a;
    Matrix4 b;
    for (int i = 0; i < 16; ++i)
    {
        a.M[i] = static_cast<float>(i + 1);
        b.M[i] = static_cast<float>(16 - i);
    }
    Matrix4 expected;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            for (int k = 0; k < 4; ++k)
            {
                // The sum relies on a default Matrix4 being all zero. Element 0 is 1*16 + 5*15 +
                // 9*14 + 13*13 = 386; such small whole numbers are exact in float, which allows
                // memcmp.
                expected.M[i + 4 * j] += a.M[i + 4 * k] * b.M[k + 4 * j];
            }
        }
    }
    Matrix4 result;
    a.Product(result, Matrix4::Identity());
    EXPECT_EQ(0, std::memcmp(result.M, a.M, sizeof a.M));
    Matrix4 aliased = a;
    aliased.Product(aliased, b);
    EXPECT_EQ(0, std::memcmp(aliased.M, expected.M, sizeof a.M));
    Matrix4 right = b;
    // Here the output is the right operand, above it was the left one.
    a.Product(right, right);
    EXPECT_EQ(0, std::memcmp(right.M, expected.M, sizeof a.M));
    // Multiply overwrites a, so it has to follow the checks that still need the old values.
    a.Multiply(b);
    EXPECT_EQ(0, std::memcmp(a.M, expected.M, sizeof a.M));
}

TEST(Matrix4, InvertUndoesUniformScaleAndTranslation)
{
    Matrix4 view = Matrix4::Identity();
    for (int i = 0; i < 3; ++i)
    {
        view.At(i, i) = 2.0f;
    }
    view.At(0, 3) = 10.0f;
    view.At(1, 3) = -4.0f;
    Matrix4 inverse = view;
    EXPECT_TRUE(inverse.Invert());
    EXPECT_FLOAT_EQ(inverse.At(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(inverse.At(2, 2), 0.5f);
    // x' = 2x + 10 turns into x = 0.5x' - 5, and y' = 2y - 4 into y = 0.5y' + 2.
    EXPECT_FLOAT_EQ(inverse.At(0, 3), -5.0f);
    EXPECT_FLOAT_EQ(inverse.At(1, 3), 2.0f);
    Matrix4 product;
    view.Product(product, inverse);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ(product.M[i], Matrix4::Identity().M[i]) << i;
    }
}

TEST(Matrix4, AZeroScaleHasNoInverseAndStaysAsItWas)
{
    Matrix4 view = Matrix4::Identity();
    view.At(0, 0) = 0.0f;
    view.At(1, 1) = 0.0f;
    view.At(0, 3) = 512.0f;
    view.At(1, 3) = 384.0f;
    // The copy carries a translation too, so a partly written result would differ from view.
    Matrix4 inverse = view;
    EXPECT_FALSE(inverse.Invert());
    EXPECT_EQ(0, std::memcmp(inverse.M, view.M, sizeof view.M));
}

TEST(SinCos, BothOfOneAngle)
{
    float sine = 0.0f;
    float cosine = 0.0f;
    // The sine comes first in the output arguments. The float angle only approximates a quarter
    // turn, hence the tolerance below.
    SinCos(sine, cosine, 90.0f * 0.017453292f);
    EXPECT_NEAR(sine, 1.0f, 1e-6f);
    EXPECT_NEAR(cosine, 0.0f, 1e-6f);
}

} // namespace
} // namespace Engine
