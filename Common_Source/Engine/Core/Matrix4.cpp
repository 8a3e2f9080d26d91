/*
 * Multiplies and inverts 4 by 4 matrices in place. Multiply passes itself to Product as the
 * destination, so Product copies both operands before writing. Invert reduces the matrix to the
 * identity and applies the same column steps to a second matrix, which ends as the inverse.
 */
#include "Engine/Core/Matrix4.h"

namespace Engine
{

namespace
{

void DivideColumn(float* m, int column, float d)
{
    for (int row = 0; row < 4; ++row)
    {
        m[row + 4 * column] /= d;
    }
}

// column k -= e x column i
void SubtractColumn(float* m, int k, int i, float e)
{
    for (int row = 0; row < 4; ++row)
    {
        m[row + 4 * k] -= e * m[row + 4 * i];
    }
}

} // namespace

Matrix4::Matrix4() : M{}
{
}

Matrix4 Matrix4::Identity()
{
    Matrix4 identity;
    for (int i = 0; i < 4; ++i)
    {
        identity.At(i, i) = 1.0f;
    }
    return identity;
}

void Matrix4::Multiply(const Matrix4& other)
{
    Product(*this, other);
}

Matrix4& Matrix4::Product(Matrix4& result, const Matrix4& right) const
{
    const Matrix4 left = *this;
    const Matrix4 rightCopy = right;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                sum += left.At(i, k) * rightCopy.At(k, j);
            }
            result.At(i, j) = sum;
        }
    }
    return result;
}

bool Matrix4::Invert()
{
    const Matrix4 original = *this;
    Matrix4 result = Identity();
    for (int i = 0; i < 4; ++i)
    {
        // Read after earlier columns were subtracted, so a zero can also arise midway. A scale of
        // 2 with a translation of 6 on x inverts to 0.5 and -3.
        const float d = At(i, i);
        if (d == 0.0f)
        {
            *this = original;
            return false;
        }
        if (d != 1.0f)
        {
            DivideColumn(M, i, d);
            DivideColumn(result.M, i, d);
        }
        for (int k = 0; k < 4; ++k)
        {
            // Taken before the subtraction clears this entry, because both matrices need the same
            // factor.
            const float e = At(i, k);
            if (k != i && e != 0.0f)
            {
                SubtractColumn(M, k, i, e);
                SubtractColumn(result.M, k, i, e);
            }
        }
    }
    *this = result;
    return true;
}

} // namespace Engine
