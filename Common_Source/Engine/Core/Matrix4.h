#pragma once
// A 4 by 4 float matrix, column-major as OpenGL expects: row i, column j at index i + 4j.
// Points are column vectors (M times v).

namespace Engine
{

class Matrix4
{
public:
    Matrix4();

    static Matrix4 Identity();

    // this = this x other.
    void Multiply(const Matrix4& other);
    // result = this x right; result may be this or right.
    Matrix4& Product(Matrix4& result, const Matrix4& right) const;
    // Column-wise Gauss-Jordan without exchanges: a zero on the diagonal gives no inverse, and
    // then false with the matrix left as it was. Meant for view matrices of a uniform scale and a
    // translation.
    bool Invert();

    float& At(int row, int column) { return M[row + 4 * column]; }
    float At(int row, int column) const { return M[row + 4 * column]; }

    float M[16];
};

} // namespace Engine
