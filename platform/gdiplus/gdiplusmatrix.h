// Gdiplus::Matrix: an affine transform of the plane, the row vector
// (x, y, 1) times [[m11, m12], [m21, m22], [dx, dy]]. Prepending an
// operation applies it before the matrix, appending after it.
#pragma once

#include "platform/gdiplus/gdiplusimaging.h"

namespace Gdiplus {

class Matrix {
public:
    // The identity.
    Matrix() = default;
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);

    Status Reset();
    Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
    // InvalidParameter for a matrix without an inverse (it is then unchanged).
    Status Invert();
    // m11, m12, m21, m22, dx, dy.
    Status GetElements(REAL* elements) const;
    Status TransformPoints(PointF* points, INT count = 1) const;
    BOOL IsInvertible() const;

    // The elements in double precision, as drawing composes them.
    void Elements(double (&elements)[6]) const;

private:
    Status Combine(const double (&other)[6], MatrixOrder order);

    double m_[6] = {1, 0, 0, 1, 0, 0};
};

} // namespace Gdiplus
